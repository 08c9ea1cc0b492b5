#pragma once

namespace quorla {

// What the user can do from the downloads list.
enum class DownloadAction {
    cancel,       // a running download
    open,         // a finished file, in its default application
    showInFiles,  // a finished file, in the file manager
    retry,        // a failed download, again into the same file
    clear,        // every download that has ended leaves the list
};

}  // namespace quorla

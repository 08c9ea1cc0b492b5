#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace quorla::FolderContents {

// The regular files inside the chosen folders, depth first in name order, for a folder file
// input: the engine's sandboxed page process cannot list the user's folders itself. Symbolic
// links are not followed (a link to a parent would never end) and at most limit files are
// returned. A path that is not a folder is returned as it is.
std::vector<std::string> files(const std::vector<std::string>& chosen, std::size_t limit = 10000);

}  // namespace quorla::FolderContents

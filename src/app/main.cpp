#include <string>
#include <vector>

#include "config/StudioConfig.h"
#include "core/CommandLine.h"
#include "core/PrivateStorage.h"
#include "core/Site.h"
#include "gtk/GtkFileModes.h"
#include "gtk/GtkFileTree.h"
#include "gtk/GtkLog.h"
#include "gtk/GtkRendering.h"
#include "gtk/GtkStudioApplication.h"

namespace {

// First of all: every thread and every engine process started later inherits the umask, and
// the engine opens its stores only once what an earlier version left open is closed.
void keepTheStudiosFilesPrivate() {
    using namespace quorla;
    gtk::GtkFileModes::keepPrivate();
    gtk::GtkFileTree tree;
    const auto narrowed = PrivateStorage::narrow(
        tree, gtk::GtkFileTree::studioFolders(std::string(config::applicationId)));
    if (const auto line = PrivateStorage::logLine(narrowed)) {
        gtk::GtkLog().log(*line);
    }
}

}  // namespace

int main(int argc, char** argv) {
    using namespace quorla;
    keepTheStudiosFilesPrivate();
    std::vector<std::string> arguments(argv, argv + argc);
    gtk::GtkRendering::chooseBeforeStartup();
    gtk::GtkStudioApplication application(std::string(config::applicationId),
                                          gtk::GtkStudioApplication::sessionBusAvailable(),
                                          Site::fromArguments(arguments));
    return application.run(CommandLine::forwardedArguments(arguments));
}

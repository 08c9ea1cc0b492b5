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

int main(int argc, char** argv) {
    using namespace quorla;
    gtk::GtkFileModes::keepPrivate();
    {
        gtk::GtkFileTree tree;
        const auto narrowed = PrivateStorage::narrow(
            tree, gtk::GtkFileTree::studioFolders(std::string(config::applicationId)));
        if (const auto line = PrivateStorage::logLine(narrowed)) {
            gtk::GtkLog().log(*line);
        }
    }
    std::vector<std::string> arguments(argv, argv + argc);
    gtk::GtkRendering::chooseBeforeStartup();
    gtk::GtkStudioApplication application(std::string(config::applicationId),
                                          gtk::GtkStudioApplication::sessionBusAvailable(),
                                          Site::fromArguments(arguments));
    return application.run(CommandLine::forwardedArguments(arguments));
}

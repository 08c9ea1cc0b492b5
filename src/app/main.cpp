/*
 * Uses the command line twice: whole, to select the site the application is built for, and through
 * forwardedArguments, for what run receives. Rendering is chosen before the application object
 * exists.
 */
#include <string>
#include <vector>

#include "config/StudioConfig.h"
#include "core/CommandLine.h"
#include "core/Site.h"
#include "gtk/GtkRendering.h"
#include "gtk/GtkStudioApplication.h"

int main(int argc, char** argv) {
    using namespace quorla;
    std::vector<std::string> arguments(argv, argv + argc);
    gtk::GtkRendering::chooseBeforeStartup();
    gtk::GtkStudioApplication application(std::string(config::applicationId),
                                          gtk::GtkStudioApplication::sessionBusAvailable(),
                                          Site::fromArguments(arguments));
    return application.run(CommandLine::forwardedArguments(arguments));
}

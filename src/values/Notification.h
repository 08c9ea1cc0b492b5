#pragma once

#include <map>
#include <string>

namespace quorla {

// A desktop notification: shown with the system's default sound, and handing its user
// information back to the application when clicked.
struct Notification {
    std::string identifier;
    std::string title;
    std::string body;
    std::map<std::string, std::string> userInfo;
};

}  // namespace quorla

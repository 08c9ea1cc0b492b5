#pragma once

#include <string>

namespace quorla::Bridge {

// The application version shown to the site: the version set at build time, or
// "dev" for a build without one.
std::string appVersion();

}  // namespace quorla::Bridge

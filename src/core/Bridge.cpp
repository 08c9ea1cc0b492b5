#include "core/Bridge.h"

#include "config/StudioConfig.h"

namespace quorla::Bridge {

std::string appVersion() {
    return config::version.empty() ? std::string("dev") : std::string(config::version);
}

}  // namespace quorla::Bridge

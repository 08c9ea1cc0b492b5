#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "values/Url.h"

// Which site the application shows for the whole run, and how every URL it meets is
// classified. The base URL is chosen once from the process arguments.
namespace quorla::StudioEnvironment {

enum class Route { app, home, web };

// The built-in production origin (deployment configuration).
const Url& production();

// Hands the raw process arguments (the executable's path first) to the environment.
// Must run before the first use of baseURL(); later calls are ignored, because the
// site cannot change during a run.
void setArguments(std::vector<std::string> arguments);

// The base URL that a given argument list selects: the value after the first
// "--url" when it parses and has a host, otherwise production().
Url chooseBaseURL(const std::vector<std::string>& arguments);

const Url& baseURL();
inline constexpr std::string_view startPath = "/books";
Url startURL();

bool isStudio(const std::optional<Url>& url);
const std::vector<std::string>& inAppHosts();
bool staysInApp(const std::optional<Url>& url);
const std::vector<std::string>& appPaths();
const std::set<std::string>& homePaths();
Route route(const Url& url);

}  // namespace quorla::StudioEnvironment

/*
 * Installs a GLib log writer that gathers the domain and message of each structured record and
 * keeps the "quorla-studio" messages in a list for substring searches. The writer runs on
 * whichever thread logs, so it and the search take the same mutex around the list.
 */
#include "StudioLog.h"

#include <glib.h>

#include <algorithm>
#include <mutex>

namespace quorla::e2e {
namespace {

std::mutex& linesMutex() {
    static std::mutex mutex;
    return mutex;
}

}  // namespace

// Does not lock by itself: the caller holds linesMutex() for as long as it uses the reference.
std::vector<std::string>& StudioLog::lines() {
    static std::vector<std::string> kept;
    return kept;
}

void StudioLog::record() {
    g_log_set_writer_func(
        [](GLogLevelFlags level, const GLogField* fields, gsize count,
           gpointer) -> GLogWriterOutput {
            std::string domain;
            std::string message;
            for (gsize i = 0; i < count; ++i) {
                // The fields' order is not relied on, so both values are gathered before the
                // domain is tested.
                const std::string key = fields[i].key;
                const auto* value = static_cast<const char*>(fields[i].value);
                if (key == "GLIB_DOMAIN" && value != nullptr) {
                    domain = value;
                } else if (key == "MESSAGE" && value != nullptr) {
                    message = value;
                }
            }
            if (domain == "quorla-studio") {
                const std::lock_guard lock(linesMutex());
                lines().push_back(message);
            }
            return g_log_writer_default(level, fields, count, nullptr);
        },
        nullptr, nullptr);
}

size_t StudioLog::linesContaining(const std::string& text) {
    const std::lock_guard lock(linesMutex());
    return static_cast<size_t>(std::count_if(
        lines().begin(), lines().end(),
        [&](const std::string& line) { return line.find(text) != std::string::npos; }));
}

}  // namespace quorla::e2e

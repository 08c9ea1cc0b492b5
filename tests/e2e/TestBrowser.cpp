// quorla-test-browser: stands in for the user's browser (and mail and phone handlers) in
// end-to-end tests. It records every address it is asked to open. For a provider
// sign-in it also does what the user's browser does: follows the site's redirects until
// the flow ends at an address of the application's scheme, and hands that to the
// desktop — here by launching the application with it, as the desktop would.
//
// Usage: quorla-test-browser --record FILE --studio PROGRAM URL
#include <libsoup/soup.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "glib/GObjectRef.h"
#include "glib/GUniquePtr.h"

namespace {

using quorla::glib::GObjectRef;
using quorla::glib::GUniquePtr;

void record(const std::string& file, const std::string& url) {
    if (FILE* out = std::fopen(file.c_str(), "a")) {
        std::fprintf(out, "%s\n", url.c_str());
        std::fclose(out);
    }
}

bool isSignInStart(const std::string& url) {
    const GUniquePtr<GUri> uri(g_uri_parse(url.c_str(), G_URI_FLAGS_ENCODED, nullptr));
    if (!uri) {
        return false;
    }
    const std::string path = g_uri_get_path(uri.get());
    const char* query = g_uri_get_query(uri.get());
    // "hold=1" keeps the flow waiting in the browser, as a user who has not finished.
    const bool hold = query != nullptr && std::strstr(query, "hold=1") != nullptr;
    return path.starts_with("/api/auth/") && !hold;
}

// The address the redirects end at, once it leaves the web.
std::string followToCallback(const std::string& start) {
    const auto session = GObjectRef<SoupSession>::adopt(soup_session_new());
    std::string url = start;
    std::string callback;
    for (int hop = 0; hop < 10 && callback.empty(); ++hop) {
        const auto message = GObjectRef<SoupMessage>::adopt(soup_message_new("GET", url.c_str()));
        if (!message) {
            break;
        }
        soup_message_add_flags(message.get(), SOUP_MESSAGE_NO_REDIRECT);
        const GUniquePtr<GBytes> body(
            soup_session_send_and_read(session.get(), message.get(), nullptr, nullptr));
        const char* header = soup_message_headers_get_one(
            soup_message_get_response_headers(message.get()), "Location");
        if (header == nullptr) {
            break;
        }
        const std::string location = header;
        const GUniquePtr<GUri> next(g_uri_parse_relative(
            soup_message_get_uri(message.get()), location.c_str(), G_URI_FLAGS_ENCODED, nullptr));
        if (!next) {
            break;
        }
        const bool web = std::strcmp(g_uri_get_scheme(next.get()), "http") == 0 ||
                         std::strcmp(g_uri_get_scheme(next.get()), "https") == 0;
        if (web) {
            const GUniquePtr<char> text(g_uri_to_string(next.get()));
            url = text.get();
        } else {
            callback = location;  // exactly as the site wrote it
        }
    }
    return callback;
}

}  // namespace

int main(int argc, char** argv) {
    std::string recordFile;
    std::string studio;
    std::string url;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--record" && i + 1 < argc) {
            recordFile = argv[++i];
        } else if (argument == "--studio" && i + 1 < argc) {
            studio = argv[++i];
        } else {
            url = argument;
        }
    }
    if (recordFile.empty() || url.empty()) {
        return 2;
    }
    record(recordFile, url);
    if (studio.empty() || !isSignInStart(url)) {
        return 0;
    }
    const std::string callback = followToCallback(url);
    record(recordFile, callback.empty() ? "(no callback)" : callback);
    if (callback.empty()) {
        return 1;
    }
    const char* command[] = {studio.c_str(), callback.c_str(), nullptr};
    int status = 0;
    g_spawn_sync(nullptr, const_cast<char**>(command), nullptr, G_SPAWN_DEFAULT, nullptr, nullptr,
                 nullptr, nullptr, &status, nullptr);
    return g_spawn_check_wait_status(status, nullptr) ? 0 : 1;
}

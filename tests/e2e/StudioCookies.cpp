/*
 * Reads the site's cookies from places that each answer differently: WebKit's cookie manager
 * replies through a callback, libsecret blocks until it has looked, and a recorded request is
 * parsed from its header. Nothing is kept between calls, so a caller gets the state of that moment
 * and has to ask again after a change.
 */
#include "StudioCookies.h"

#include <libsecret/secret.h>

#include <memory>

#include "MainLoop.h"
#include "config/StudioConfig.h"
#include "glib/GUniquePtr.h"

namespace quorla::e2e {
namespace {

const std::string applicationId(config::applicationId);

}  // namespace

std::map<std::string, std::string> StudioCookies::inEngine(StudioHarness& studio) {
    struct Look {
        bool done = false;
        std::map<std::string, std::string> cookies;
    };
    // Shared by this frame and the callback, which gets a heap copy of the pointer and deletes it
    // on its way out. Should the wait give up first, a late answer still has somewhere to write,
    // and the caller gets an empty map.
    auto look = std::make_shared<Look>();
    webkit_cookie_manager_get_all_cookies(
        webkit_network_session_get_cookie_manager(
            studio.application().windowSystem()->networkSession()),
        nullptr,
        [](GObject* manager, GAsyncResult* result, gpointer data) {
            const std::unique_ptr<std::shared_ptr<Look>> asked(
                static_cast<std::shared_ptr<Look>*>(data));
            GList* cookies = webkit_cookie_manager_get_all_cookies_finish(
                WEBKIT_COOKIE_MANAGER(manager), result, nullptr);
            for (GList* item = cookies; item != nullptr; item = item->next) {
                auto* cookie = static_cast<SoupCookie*>(item->data);
                (*asked)->cookies[soup_cookie_get_name(cookie)] = soup_cookie_get_value(cookie);
            }
            g_list_free_full(cookies, reinterpret_cast<GDestroyNotify>(soup_cookie_free));
            (*asked)->done = true;
        },
        new std::shared_ptr<Look>(look));
    waitUntil([&] { return look->done; });
    return look->cookies;
}

std::string StudioCookies::sealed() {
    // With SECRET_SCHEMA_NONE the schema's name takes part in the match, so an item stored under
    // another name is not found even if both attributes agree.
    SecretSchema* schema = secret_schema_new(
        (applicationId + ".Cookies").c_str(), SECRET_SCHEMA_NONE, "application",
        SECRET_SCHEMA_ATTRIBUTE_STRING, "origin", SECRET_SCHEMA_ATTRIBUTE_STRING, nullptr);
    const std::string origin = Url::parse(StudioHarness::siteUrl(""))->origin()->string();
    const glib::GUniquePtr<char> text(
        secret_password_lookup_sync(schema, nullptr, nullptr, "application", applicationId.c_str(),
                                    "origin", origin.c_str(), nullptr));
    secret_schema_unref(schema);
    return text ? text.get() : "";
}

bool StudioCookies::waitUntilSealed(const std::string& text) {
    // A look blocks on the keyring, so polls less than 200000 microseconds (0.2 s) after the last
    // one are turned away.
    gint64 lastLook = 0;
    return waitUntil([&] {
        if (g_get_monotonic_time() - lastLook < 200000) {
            return false;
        }
        lastLook = g_get_monotonic_time();
        return sealed().find(text) != std::string::npos;
    });
}

std::string StudioCookies::inRequest(const fixture::RecordedRequest& request,
                                     const std::string& name) {
    const auto header = request.headers.find("cookie");
    if (header == request.headers.end()) {
        return "";
    }
    const std::string& cookies = header->second;
    // Each cookie begins the header or follows "; ", so one name ending another is not it.
    const std::string wanted = name + "=";
    // For "sid" in "xsid=1; sid=2", the first round compares "xsid" with "sid=" and moves from the
    // ';' at 6 to the next non-space at 8. There it matches, end is the header's size, 13, and the
    // value is the 13 - 8 - 4 = 1 character at 12: "2".
    for (size_t at = 0; at < cookies.size();) {
        const size_t end = std::min(cookies.find(';', at), cookies.size());
        if (cookies.compare(at, wanted.size(), wanted) == 0) {
            return cookies.substr(at + wanted.size(), end - at - wanted.size());
        }
        at = cookies.find_first_not_of(' ', end + 1);
        if (at == std::string::npos) {
            break;
        }
    }
    return "";
}

std::string StudioCookies::privateFile() {
    const glib::GUniquePtr<char> path(g_build_filename(g_get_user_data_dir(), applicationId.c_str(),
                                                       "webkit", "cookies.sqlite", nullptr));
    return path.get();
}

}  // namespace quorla::e2e

/*
 * Moves cookies between WebKit's cookie manager, libsoup's SoupCookie and the core's Cookie
 * values. Reading and replacing are asynchronous: the caller's callback goes on the heap, travels
 * through the C call as user data, and is taken back when the engine answers. Both kinds of call
 * share one cancellable, which is cancelled when the jar is destroyed. keepInPrivateFile() makes
 * the private file the engine's storage, while reading or removing that file works on its path
 * without the engine.
 */
#include "gtk/GtkCookieJar.h"

#include <glib/gstdio.h>

#include <memory>

#include "glib/GOutPtr.h"
#include "glib/GUniquePtr.h"

namespace quorla::gtk {
namespace {

// Takes back the callback that was handed over with new, so it is freed on every way out of the C
// callback, early returns included. Call it once for each pointer.
template <typename Done>
std::unique_ptr<Done> taken(gpointer data) {
    return std::unique_ptr<Done>(static_cast<Done*>(data));
}

// Walks backwards because prepending reverses: a, b, c grows as c, then b c, then a b c, which
// keeps the order without walking to the end for each item. The caller owns the list and its
// cookies, and frees both with freeSoupList().
GList* soupList(const std::vector<Cookie>& cookies) {
    GList* list = nullptr;
    for (auto cookie = cookies.rbegin(); cookie != cookies.rend(); ++cookie) {
        list = g_list_prepend(list, GtkCookieJar::toSoup(*cookie));
    }
    return list;
}

void freeSoupList(GList* list) {
    g_list_free_full(list, reinterpret_cast<GDestroyNotify>(soup_cookie_free));
}

}  // namespace

GtkCookieJar::GtkCookieJar(WebKitNetworkSession* session, std::string privateFile)
    : manager_(webkit_network_session_get_cookie_manager(session)),
      privateFile_(std::move(privateFile)),
      cancellable_(glib::GObjectRef<GCancellable>::adopt(g_cancellable_new())),
      changed_(manager_, "changed", G_CALLBACK(onCookiesChanged), this) {}

// Cancelling does not stop the C callbacks from running: they still come later from the main loop,
// when the jar no longer exists.
GtkCookieJar::~GtkCookieJar() {
    g_cancellable_cancel(cancellable_.get());
}

void GtkCookieJar::onCookiesChanged(WebKitCookieManager*, gpointer self) {
    auto* jar = static_cast<GtkCookieJar*>(self);
    if (jar->onChanged) {
        jar->onChanged();
    }
}

Cookie GtkCookieJar::fromSoup(SoupCookie* soup) {
    Cookie cookie;
    cookie.name = soup_cookie_get_name(soup);
    cookie.value = soup_cookie_get_value(soup);
    cookie.domain = soup_cookie_get_domain(soup);
    const char* path = soup_cookie_get_path(soup);
    cookie.path = path != nullptr ? path : "/";
    // A session cookie has no expiry, and cookie.expires then stays unset; toSoup() relies on that
    // to make a session cookie again.
    if (GDateTime* expires = soup_cookie_get_expires(soup)) {
        cookie.expires = g_date_time_to_unix(expires);
    }
    cookie.secure = soup_cookie_get_secure(soup);
    cookie.httpOnly = soup_cookie_get_http_only(soup);
    switch (soup_cookie_get_same_site_policy(soup)) {
        case SOUP_SAME_SITE_POLICY_NONE:
            cookie.sameSite = Cookie::SameSite::none;
            break;
        case SOUP_SAME_SITE_POLICY_STRICT:
            cookie.sameSite = Cookie::SameSite::strict;
            break;
        // Lax itself also arrives here, along with any policy value not named above.
        default:
            cookie.sameSite = Cookie::SameSite::lax;
            break;
    }
    return cookie;
}

SoupCookie* GtkCookieJar::toSoup(const Cookie& cookie) {
    // The age of -1 makes a session cookie. It stays one when cookie.expires is unset, or when the
    // time is outside what GDateTime can hold and the conversion below gives null.
    SoupCookie* soup = soup_cookie_new(cookie.name.c_str(), cookie.value.c_str(),
                                       cookie.domain.c_str(), cookie.path.c_str(), -1);
    if (cookie.expires) {
        GDateTime* expires = g_date_time_new_from_unix_utc(*cookie.expires);
        if (expires != nullptr) {
            soup_cookie_set_expires(soup, expires);
            g_date_time_unref(expires);
        }
    }
    soup_cookie_set_secure(soup, cookie.secure);
    soup_cookie_set_http_only(soup, cookie.httpOnly);
    // Indexed by the number of the Cookie::SameSite value, so this order has to follow that enum:
    // 0 is none, 1 lax, 2 strict.
    constexpr SoupSameSitePolicy policies[] = {
        SOUP_SAME_SITE_POLICY_NONE, SOUP_SAME_SITE_POLICY_LAX, SOUP_SAME_SITE_POLICY_STRICT};
    soup_cookie_set_same_site_policy(soup, policies[static_cast<size_t>(cookie.sameSite)]);
    return soup;
}

// The callback gets nullopt when the engine reports an error and an empty vector when there are no
// cookies. If the jar is destroyed first, the callback is freed without being called.
void GtkCookieJar::all(std::function<void(std::optional<std::vector<Cookie>>)> done) {
    using Done = std::function<void(std::optional<std::vector<Cookie>>)>;
    webkit_cookie_manager_get_all_cookies(
        manager_, cancellable_.get(),
        [](GObject* manager, GAsyncResult* result, gpointer data) {
            const auto finished = taken<Done>(data);
            glib::GUniquePtr<GError> error;
            GList* list = webkit_cookie_manager_get_all_cookies_finish(
                WEBKIT_COOKIE_MANAGER(manager), result, glib::GOutPtr(error));
            // Cancelled as the jar went: nobody is left to tell.
            if (g_error_matches(error.get(), G_IO_ERROR, G_IO_ERROR_CANCELLED)) {
                return;
            }
            if (error) {
                (*finished)(std::nullopt);
                return;
            }
            std::vector<Cookie> cookies;
            for (GList* item = list; item != nullptr; item = item->next) {
                cookies.push_back(fromSoup(static_cast<SoupCookie*>(item->data)));
            }
            freeSoupList(list);
            (*finished)(std::move(cookies));
        },
        new Done(std::move(done)));
}

// With an empty list the callback runs before this returns; otherwise it runs later, from the main
// loop.
void GtkCookieJar::replace(const std::vector<Cookie>& cookies, std::function<void()> done) {
    using Done = std::function<void()>;
    // The engine takes no empty list. Nothing is ever replaced by nothing but an empty jar:
    // what the jar holds is merged into what it is given.
    if (cookies.empty()) {
        done();
        return;
    }
    GList* list = soupList(cookies);
    webkit_cookie_manager_replace_cookies(
        manager_, list, cancellable_.get(),
        [](GObject* manager, GAsyncResult* result, gpointer data) {
            const auto finished = taken<Done>(data);
            webkit_cookie_manager_replace_cookies_finish(WEBKIT_COOKIE_MANAGER(manager), result,
                                                         nullptr);
            (*finished)();
        },
        new Done(std::move(done)));
    freeSoupList(list);
}

// Without carryOver the storage is switched before this returns. With it, the switch waits for
// all() to answer, and does not happen if the jar is destroyed first.
void GtkCookieJar::keepInPrivateFile(bool carryOver) {
    if (!carryOver) {
        webkit_cookie_manager_set_persistent_storage(manager_, privateFile_.c_str(),
                                                     WEBKIT_COOKIE_PERSISTENT_STORAGE_SQLITE);
        return;
    }
    // The engine's file takes the place of the jar in memory: what was set meanwhile is
    // added to it, over the file's cookies of the same name.
    all([this](std::optional<std::vector<Cookie>> meanwhile) {
        webkit_cookie_manager_set_persistent_storage(manager_, privateFile_.c_str(),
                                                     WEBKIT_COOKIE_PERSISTENT_STORAGE_SQLITE);
        // When reading the jar failed, this loop has nothing to add, but the storage has been
        // switched all the same.
        for (const Cookie& cookie : meanwhile.value_or(std::vector<Cookie>{})) {
            SoupCookie* soup = toSoup(cookie);
            webkit_cookie_manager_add_cookie(manager_, soup, nullptr, nullptr, nullptr);
            soup_cookie_free(soup);
        }
    });
}

// Gives nullopt when there is no regular file at the path, and an empty vector when the file holds
// no cookies.
std::optional<std::vector<Cookie>> GtkCookieJar::readPrivateFile() {
    if (!g_file_test(privateFile_.c_str(), G_FILE_TEST_IS_REGULAR)) {
        return std::nullopt;
    }
    // The engine's own format, which libsoup reads; read only, it is left as it was.
    const auto file =
        glib::GObjectRef<SoupCookieJar>::adopt(soup_cookie_jar_db_new(privateFile_.c_str(), TRUE));
    GSList* list = soup_cookie_jar_all_cookies(file.get());
    std::vector<Cookie> cookies;
    for (GSList* item = list; item != nullptr; item = item->next) {
        cookies.push_back(fromSoup(static_cast<SoupCookie*>(item->data)));
    }
    // libsoup returns copies of its cookies, so both the list and its items are freed here.
    g_slist_free_full(list, reinterpret_cast<GDestroyNotify>(soup_cookie_free));
    return cookies;
}

void GtkCookieJar::removePrivateFile() {
    g_remove(privateFile_.c_str());
    // SQLite keeps its rollback journal beside the database under this name; one left behind could
    // still hold cookie data.
    g_remove((privateFile_ + "-journal").c_str());
}

}  // namespace quorla::gtk

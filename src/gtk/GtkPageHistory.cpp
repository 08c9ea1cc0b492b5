/*
 * Turns a view's history into plain values and loads a view from them again. Saving yields both a
 * list of page addresses and the engine's serialised state; restoring needs only that state, with
 * the expected current page as a check on it.
 */
#include "gtk/GtkPageHistory.h"

#include "glib/GUniquePtr.h"
#include "gtk/WebKitPtrDeleter.h"

namespace quorla::gtk {
namespace {

void addPages(GList* items, PageHistory& history) {
    for (GList* item = items; item != nullptr; item = item->next) {
        const char* uri =
            webkit_back_forward_list_item_get_uri(WEBKIT_BACK_FORWARD_LIST_ITEM(item->data));
        // An item without an address still gets an entry, so the count of pages matches the
        // engine's list.
        history.pages.emplace_back(uri != nullptr ? uri : "");
    }
}

}  // namespace

// Gives nothing for a view that has no current item yet. Otherwise the pages are the back items,
// the current one, then the forward items, each group in the order the engine hands it over.
std::optional<PageHistory> GtkPageHistory::of(WebKitWebView* view) {
    WebKitBackForwardList* list = webkit_web_view_get_back_forward_list(view);
    WebKitBackForwardListItem* current = webkit_back_forward_list_get_current_item(list);
    if (current == nullptr) {
        return std::nullopt;
    }
    PageHistory history;
    GList* back = webkit_back_forward_list_get_back_list(list);
    addPages(back, history);
    // Frees only the list's cells; the items stay the engine's.
    g_list_free(back);
    const char* uri = webkit_back_forward_list_item_get_uri(current);
    history.pages.emplace_back(uri != nullptr ? uri : "");
    GList* forward = webkit_back_forward_list_get_forward_list(list);
    addPages(forward, history);
    g_list_free(forward);

    const glib::GUniquePtr<WebKitWebViewSessionState> state(
        webkit_web_view_get_session_state(view));
    const glib::GUniquePtr<GBytes> bytes(webkit_web_view_session_state_serialize(state.get()));
    gsize size = 0;
    const auto* data = static_cast<const char*>(g_bytes_get_data(bytes.get(), &size));
    // The state is binary and may hold zero bytes, so its length is passed along instead of being
    // found from a terminator.
    history.state.assign(data != nullptr ? data : "", data != nullptr ? size : 0);
    return history;
}

// True means the current page is being loaded. False can come before or after the view's list was
// replaced: if the state's current page is B and the caller expects A, the list is already
// restored but no load is started here.
bool GtkPageHistory::restore(WebKitWebView* view, const std::string& state,
                             const std::string& page) {
    const glib::GUniquePtr<GBytes> bytes(g_bytes_new(state.data(), state.size()));
    const glib::GUniquePtr<WebKitWebViewSessionState> restored(
        webkit_web_view_session_state_new(bytes.get()));
    if (!restored) {
        return false;
    }
    webkit_web_view_restore_session_state(view, restored.get());
    WebKitBackForwardList* list = webkit_web_view_get_back_forward_list(view);
    WebKitBackForwardListItem* current = webkit_back_forward_list_get_current_item(list);
    const char* uri = current != nullptr ? webkit_back_forward_list_item_get_uri(current) : nullptr;
    // The addresses must match exactly, character for character.
    if (uri == nullptr || page != uri) {
        return false;
    }
    // Loaded as the list's own item, so the list stays as it was rather than gaining a copy.
    webkit_web_view_go_to_back_forward_list_item(view, current);
    return true;
}

}  // namespace quorla::gtk

/*
 * When the page's context menu is about to open, the signal handler describes the engine's items
 * to the delegate in menu order, gets back the positions to keep, and takes the others out of the
 * same menu. The exchange is synchronous: the delegate answers while the signal is still being
 * handled, so the menu is already trimmed when the engine goes on to show it.
 */
#include "gtk/GtkPageContextMenu.h"

#include <algorithm>
#include <map>
#include <vector>

namespace quorla::gtk {

GtkPageContextMenu::GtkPageContextMenu(WebKitWebView* view, PageUIDelegate& ui)
    : ui_(ui), contextMenu_(view, "context-menu", G_CALLBACK(onContextMenu), this) {}

gboolean GtkPageContextMenu::onContextMenu(WebKitWebView*, WebKitContextMenu* menu,
                                           WebKitHitTestResult*, gpointer self) {
    // The engine's names for its items, as the rest of the application knows them.
    static const std::map<WebKitContextMenuAction, const char*> identifiers = {
        {WEBKIT_CONTEXT_MENU_ACTION_GO_BACK, "WKMenuItemIdentifierGoBack"},
        {WEBKIT_CONTEXT_MENU_ACTION_GO_FORWARD, "WKMenuItemIdentifierGoForward"},
        {WEBKIT_CONTEXT_MENU_ACTION_STOP, "WKMenuItemIdentifierStop"},
        {WEBKIT_CONTEXT_MENU_ACTION_RELOAD, "WKMenuItemIdentifierReload"},
        {WEBKIT_CONTEXT_MENU_ACTION_OPEN_LINK, "WKMenuItemIdentifierOpenLink"},
        {WEBKIT_CONTEXT_MENU_ACTION_OPEN_LINK_IN_NEW_WINDOW,
         "WKMenuItemIdentifierOpenLinkInNewWindow"},
        {WEBKIT_CONTEXT_MENU_ACTION_DOWNLOAD_LINK_TO_DISK,
         "WKMenuItemIdentifierDownloadLinkedFile"},
        {WEBKIT_CONTEXT_MENU_ACTION_OPEN_IMAGE_IN_NEW_WINDOW,
         "WKMenuItemIdentifierOpenImageInNewWindow"},
        {WEBKIT_CONTEXT_MENU_ACTION_OPEN_FRAME_IN_NEW_WINDOW,
         "WKMenuItemIdentifierOpenFrameInNewWindow"},
        {WEBKIT_CONTEXT_MENU_ACTION_OPEN_VIDEO_IN_NEW_WINDOW,
         "WKMenuItemIdentifierOpenMediaInNewWindow"},
        {WEBKIT_CONTEXT_MENU_ACTION_OPEN_AUDIO_IN_NEW_WINDOW,
         "WKMenuItemIdentifierOpenMediaInNewWindow"},
    };
    // These two run in parallel: position n in both is the same menu item, which is what lets the
    // delegate answer with positions alone. An item may be skipped in neither.
    std::vector<WebKitContextMenuItem*> items;
    std::vector<ContextMenuEntry> entries;
    for (GList* link = webkit_context_menu_get_items(menu); link != nullptr; link = link->next) {
        auto* item = static_cast<WebKitContextMenuItem*>(link->data);
        // An action without an entry in the map goes out with an empty name rather than being
        // dropped, so the positions still match.
        const auto identifier = identifiers.find(webkit_context_menu_item_get_stock_action(item));
        items.push_back(item);
        entries.push_back({identifier != identifiers.end() ? identifier->second : "",
                           webkit_context_menu_item_is_separator(item) != FALSE});
    }
    const std::vector<size_t> kept =
        static_cast<GtkPageContextMenu*>(self)->ui_.webViewWillOpenContextMenu(entries);
    // Removal waits until the walk over the engine's list is over, as it changes that list. With
    // four items and 0 and 2 kept, 3 goes first, then 1; an empty answer removes everything.
    for (size_t index = items.size(); index-- > 0;) {
        if (std::find(kept.begin(), kept.end(), index) == kept.end()) {
            webkit_context_menu_remove(menu, items[index]);
        }
    }
    return FALSE;  // show what is left
}

}  // namespace quorla::gtk

/*
 * Turns a menu tree into a list of shortcuts and shows that list in a window. collect() walks the
 * menus and joins each item's own key with the keys the application has registered for its action;
 * show() only lays out the groups it is given. As the registered keys are read at the moment of
 * the call, the menu bar must have applied its accelerators before collect() runs. Nothing is kept
 * between calls.
 */
#include "gtk/GtkKeyboardShortcuts.h"

#include <adwaita.h>

#include <algorithm>

#include "glib/GUniquePtr.h"
#include "gtk/GtkMenuBar.h"

namespace quorla::gtk {
namespace {

// Goes from GTK's accelerator text to the text a user reads: "<Control>z" becomes "Ctrl+Z". Text
// GTK cannot parse gives an empty string, which collectMenu() drops.
std::string keyLabel(const std::string& accelerator) {
    guint key = 0;
    GdkModifierType modifiers{};
    if (!gtk_accelerator_parse(accelerator.c_str(), &key, &modifiers)) {
        return {};
    }
    const glib::GUniquePtr<char> label(gtk_accelerator_get_label(key, modifiers));
    return label ? label.get() : std::string();
}

// Appends to the caller's list, so the items of nested submenus land in the group of their
// top-level menu, at the place where the submenu stands.
void collectMenu(GtkApplication* application, const NativeMenu& menu,
                 std::vector<GtkKeyboardShortcuts::Shortcut>& shortcuts) {
    for (const auto& item : menu.items) {
        if (item.submenu) {
            collectMenu(application, *item.submenu, shortcuts);
            continue;
        }
        std::vector<std::string> accelerators;
        // The item's own key is worked out here and not just asked of the application, because the
        // editing keys are never registered there and would be missing. An absent modifier mask
        // counts as no modifiers.
        const std::string own =
            GtkMenuBar::accelerator(item.keyEquivalent, item.modifierMask.value_or(0));
        if (!own.empty()) {
            accelerators.push_back(own);
        }
        // The application's other keys for the same action (F5 for Reload).
        if (const auto action = GtkMenuBar::detailedAction(item)) {
            const glib::GUniquePtr<char*> accels(
                gtk_application_get_accels_for_action(application, action->c_str()));
            for (char** accel = accels.get(); accel != nullptr && *accel != nullptr; ++accel) {
                // The own key is usually registered too and would appear twice. With "<Control>r"
                // as own key and "<Control>r" and "F5" registered, the list becomes "<Control>r",
                // "F5", own key first.
                if (std::find(accelerators.begin(), accelerators.end(), *accel) ==
                    accelerators.end()) {
                    accelerators.emplace_back(*accel);
                }
            }
        }
        GtkKeyboardShortcuts::Shortcut shortcut{item.title, {}};
        for (const auto& accelerator : accelerators) {
            if (auto label = keyLabel(accelerator); !label.empty()) {
                shortcut.keys.push_back(std::move(label));
            }
        }
        // Items without a readable key, separators and headers among them, leave no row.
        if (!shortcut.keys.empty()) {
            shortcuts.push_back(std::move(shortcut));
        }
    }
}

}  // namespace

// Each top-level submenu becomes one group, in menu order. Entries without a submenu are skipped,
// and so are menus in which no item has a key, which would show as bare headings.
std::vector<GtkKeyboardShortcuts::Group> GtkKeyboardShortcuts::collect(GtkApplication* application,
                                                                       const NativeMenu& menuBar) {
    std::vector<Group> groups;
    for (const auto& entry : menuBar.items) {
        if (!entry.submenu) {
            continue;
        }
        Group group{entry.title, {}};
        collectMenu(application, *entry.submenu, group.shortcuts);
        if (!group.shortcuts.empty()) {
            groups.push_back(std::move(group));
        }
    }
    return groups;
}

// The window is presented before this returns. GTK owns it, so the returned pointer holds only
// until the window is closed or, with a parent, until the parent is destroyed.
GtkWindow* GtkKeyboardShortcuts::show(GtkWindow* parent, const std::vector<Group>& groups) {
    GtkWidget* window = gtk_window_new();
    gtk_window_set_title(GTK_WINDOW(window), "Keyboard Shortcuts");
    gtk_window_set_default_size(GTK_WINDOW(window), 560, 640);
    gtk_window_set_modal(GTK_WINDOW(window), TRUE);
    if (parent != nullptr) {
        gtk_window_set_transient_for(GTK_WINDOW(window), parent);
        gtk_window_set_destroy_with_parent(GTK_WINDOW(window), TRUE);
    }
    gtk_window_set_titlebar(GTK_WINDOW(window), adw_header_bar_new());

    GtkWidget* list = gtk_box_new(GTK_ORIENTATION_VERTICAL, 24);
    gtk_widget_set_margin_top(list, 24);
    gtk_widget_set_margin_bottom(list, 24);
    gtk_widget_set_margin_start(list, 12);
    gtk_widget_set_margin_end(list, 12);
    for (const auto& group : groups) {
        GtkWidget* section = adw_preferences_group_new();
        adw_preferences_group_set_title(ADW_PREFERENCES_GROUP(section), group.title.c_str());
        for (const auto& shortcut : group.shortcuts) {
            GtkWidget* row = adw_action_row_new();
            adw_preferences_row_set_title(ADW_PREFERENCES_ROW(row), shortcut.title.c_str());
            // Titles are the menus' own words, never markup.
            adw_preferences_row_set_use_markup(ADW_PREFERENCES_ROW(row), FALSE);
            std::string keys;
            for (const auto& key : shortcut.keys) {
                // The separator goes before every key but the first: "Ctrl+R" and "F5" become
                // "Ctrl+R  or  F5".
                keys += (keys.empty() ? "" : "  or  ") + key;
            }
            GtkWidget* label = gtk_label_new(keys.c_str());
            adw_action_row_add_suffix(ADW_ACTION_ROW(row), label);
            adw_preferences_group_add(ADW_PREFERENCES_GROUP(section), row);
        }
        gtk_box_append(GTK_BOX(list), section);
    }
    // The clamp limits the width of the rows when the window is made wide.
    GtkWidget* clamp = adw_clamp_new();
    adw_clamp_set_child(ADW_CLAMP(clamp), list);
    GtkWidget* scrolled = gtk_scrolled_window_new();
    // Without horizontal scrolling the content has to fit the window's width; only the height may
    // overflow.
    gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(scrolled), GTK_POLICY_NEVER,
                                   GTK_POLICY_AUTOMATIC);
    gtk_scrolled_window_set_child(GTK_SCROLLED_WINDOW(scrolled), clamp);
    gtk_window_set_child(GTK_WINDOW(window), scrolled);

    // Escape closes it, as it does the desktop's dialogs.
    GtkEventController* keys = gtk_shortcut_controller_new();
    // The controller takes over the shortcut, and the window then takes over the controller, so
    // neither is released here. "window.close" is an action every GtkWindow has built in.
    gtk_shortcut_controller_add_shortcut(
        GTK_SHORTCUT_CONTROLLER(keys),
        gtk_shortcut_new(gtk_keyval_trigger_new(GDK_KEY_Escape, GdkModifierType{}),
                         gtk_named_action_new("window.close")));
    gtk_widget_add_controller(window, keys);
    gtk_window_present(GTK_WINDOW(window));
    return GTK_WINDOW(window);
}

}  // namespace quorla::gtk

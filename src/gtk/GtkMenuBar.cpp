#include "gtk/GtkMenuBar.h"

#include <map>

#include "glib/GUniquePtr.h"
#include "values/KeyEquivalent.h"

namespace quorla::gtk {
namespace {

struct ActionName {
    const char* scope;
    const char* name;
};

// What each menu command is on GTK. Services and Hide Others have no counterpart on a
// Linux desktop: their actions exist but stay disabled.
const std::map<std::string, ActionName>& actionNames() {
    static const std::map<std::string, ActionName> names = {
        {"orderFrontStandardAboutPanel:", {"app", "about"}},
        {"hide:", {"app", "hide"}},
        {"hideOtherApplications:", {"app", "hide-others"}},
        {"unhideAllApplications:", {"app", "show-all"}},
        {"terminate:", {"app", "quit"}},
        {"newWindow:", {"app", "new-window"}},
        {"arrangeInFront:", {"app", "bring-all-to-front"}},
        {"performClose:", {"win", "close"}},
        {"openInBrowser:", {"win", "open-in-browser"}},
        {"copyPageURL:", {"win", "copy-page-link"}},
        {"undo:", {"win", "undo"}},
        {"redo:", {"win", "redo"}},
        {"cut:", {"win", "cut"}},
        {"copy:", {"win", "copy"}},
        {"paste:", {"win", "paste"}},
        {"pasteAsPlainText:", {"win", "paste-plain"}},
        {"selectAll:", {"win", "select-all"}},
        {"performTextFinderAction:", {"win", "find"}},
        {"goBack:", {"win", "back"}},
        {"goForward:", {"win", "forward"}},
        {"goHome:", {"win", "home"}},
        {"reloadPage:", {"win", "reload"}},
        {"actualSize:", {"win", "actual-size"}},
        {"zoomIn:", {"win", "zoom-in"}},
        {"zoomOut:", {"win", "zoom-out"}},
        {"toggleFullScreen:", {"win", "fullscreen"}},
        {"performMiniaturize:", {"win", "minimize"}},
        {"performZoom:", {"win", "zoom"}},
    };
    return names;
}

// Keys the focused page or text field handles on its own; as application accelerators
// they would be taken before the page could see them.
bool isEditingKey(const std::string& action) {
    return action == "win.undo" || action == "win.redo" || action == "win.cut" ||
           action == "win.copy" || action == "win.paste" || action == "win.select-all";
}

// Linux conventions on top of the menu's own shortcuts.
const std::map<std::string, std::vector<std::string>>& extraAccelerators() {
    static const std::map<std::string, std::vector<std::string>> extra = {
        {"win.fullscreen", {"F11"}},
        {"win.zoom-in", {"<Control>equal", "<Control>KP_Add"}},
        {"win.zoom-out", {"<Control>KP_Subtract"}},
        {"win.actual-size", {"<Control>KP_0"}},
        {"win.reload", {"F5"}},
        {"win.back", {"<Alt>Left"}},
        {"win.forward", {"<Alt>Right"}},
    };
    return extra;
}

}  // namespace

GtkMenuBar::GtkMenuBar(GtkApplication* application, WindowList windows)
    : application_(application),
      windows_(std::move(windows)),
      root_(glib::GObjectRef<GMenu>::adopt(g_menu_new())) {
    gtk_application_set_menubar(application_, G_MENU_MODEL(root_.get()));
}

GtkMenuBar::~GtkMenuBar() {
    if (redrawSource_ != 0) {
        g_source_remove(redrawSource_);
    }
}

std::string GtkMenuBar::accelerator(const std::string& key, unsigned modifiers) {
    if (key.empty() || !g_utf8_validate(key.c_str(), -1, nullptr)) {
        return {};
    }
    const guint keyval = gdk_unicode_to_keyval(g_utf8_get_char(key.c_str()));
    unsigned mask = 0;
    if ((modifiers & KeyEquivalent::command) != 0) {
        mask |= GDK_CONTROL_MASK;  // the primary modifier on Linux
    }
    if ((modifiers & KeyEquivalent::shift) != 0) {
        mask |= GDK_SHIFT_MASK;
    }
    if ((modifiers & KeyEquivalent::option) != 0) {
        mask |= GDK_ALT_MASK;
    }
    if ((modifiers & KeyEquivalent::control) != 0) {
        mask |= GDK_SUPER_MASK;
    }
    const glib::GUniquePtr<char> name(
        gtk_accelerator_name(keyval, static_cast<GdkModifierType>(mask)));
    return name.get();
}

std::vector<std::pair<std::string, std::string>> GtkMenuBar::windowActions() {
    std::vector<std::pair<std::string, std::string>> actions;
    for (const auto& [selector, name] : actionNames()) {
        if (std::string(name.scope) == "win") {
            actions.emplace_back(name.name, selector);
        }
    }
    return actions;
}

std::optional<std::string> GtkMenuBar::detailedAction(const NativeMenuItem& item) {
    auto detailed = [](const char* name, GVariant* parameter) {
        const glib::GUniquePtr<char> text(g_action_print_detailed_name(name, parameter));
        return std::string(text.get());
    };
    if (item.action == "runStudioCommand:") {
        if (!item.enabled || !item.target || !item.representedObject) {
            return std::string("app.studio-command-disabled");
        }
        return detailed("app.studio-command", g_variant_new("(ss)", item.target->c_str(),
                                                            item.representedObject->c_str()));
    }
    if (item.action == "studioUndo:" || item.action == "studioRedo:") {
        if (!item.target) {
            return std::nullopt;
        }
        return detailed(item.action == "studioUndo:" ? "app.studio-undo" : "app.studio-redo",
                        g_variant_new_string(item.target->c_str()));
    }
    const auto found = actionNames().find(item.action);
    if (found == actionNames().end()) {
        return std::nullopt;
    }
    return std::string(found->second.scope) + "." + found->second.name;
}

void GtkMenuBar::show(const NativeMenu& menuBar) {
    menu_ = menuBar;
    render();
}

void GtkMenuBar::windowsChanged() {
    if (redrawSource_ == 0 && menu_) {
        redrawSource_ = g_idle_add(onRedraw, this);
    }
}

gboolean GtkMenuBar::onRedraw(gpointer self) {
    auto* bar = static_cast<GtkMenuBar*>(self);
    bar->redrawSource_ = 0;
    bar->render();
    return G_SOURCE_REMOVE;
}

void GtkMenuBar::render() {
    if (!menu_) {
        return;
    }
    std::vector<std::pair<std::string, std::string>> accels;
    g_menu_remove_all(root_.get());
    for (const auto& entry : menu_->items) {
        if (!entry.submenu) {
            continue;
        }
        const auto submenu = renderMenu(*entry.submenu, entry.submenu->title == "Window", accels);
        g_menu_append_submenu(root_.get(), entry.title.c_str(), G_MENU_MODEL(submenu.get()));
    }

    std::map<std::string, std::vector<std::string>> byAction;
    for (const auto& [action, accel] : accels) {
        byAction[action].push_back(accel);
    }
    for (const auto& [action, extra] : extraAccelerators()) {
        if (byAction.contains(action)) {
            byAction[action].insert(byAction[action].end(), extra.begin(), extra.end());
        }
    }
    // Shortcuts of menus that are gone (another page's) must stop working.
    for (const auto& old : acceleratedActions_) {
        if (!byAction.contains(old)) {
            const char* none[] = {nullptr};
            gtk_application_set_accels_for_action(application_, old.c_str(), none);
        }
    }
    acceleratedActions_.clear();
    for (const auto& [action, list] : byAction) {
        std::vector<const char*> names;
        for (const auto& accel : list) {
            names.push_back(accel.c_str());
        }
        names.push_back(nullptr);
        gtk_application_set_accels_for_action(application_, action.c_str(), names.data());
        acceleratedActions_.insert(action);
    }
}

glib::GObjectRef<GMenu> GtkMenuBar::renderMenu(
    const NativeMenu& menu, bool windowMenu,
    std::vector<std::pair<std::string, std::string>>& accels) {
    auto result = glib::GObjectRef<GMenu>::adopt(g_menu_new());
    auto section = glib::GObjectRef<GMenu>::adopt(g_menu_new());
    // A plain string rather than an optional: GCC 12 reports a false
    // maybe-uninitialized on optional<string> assignment here at -O2.
    std::string sectionLabel;
    auto closeSection = [&] {
        if (g_menu_model_get_n_items(G_MENU_MODEL(section.get())) > 0) {
            g_menu_append_section(result.get(),
                                  sectionLabel.empty() ? nullptr : sectionLabel.c_str(),
                                  G_MENU_MODEL(section.get()));
        }
        section = glib::GObjectRef<GMenu>::adopt(g_menu_new());
        sectionLabel.clear();
    };
    for (const auto& item : menu.items) {
        switch (item.kind) {
            case NativeMenuItem::Kind::separator:
                closeSection();
                continue;
            case NativeMenuItem::Kind::sectionHeader:
                closeSection();
                sectionLabel = item.title;
                continue;
            case NativeMenuItem::Kind::command:
                break;
        }
        if (item.submenu && item.action.empty() && item.title != "Services") {
            const auto submenu = renderMenu(*item.submenu, false, accels);
            g_menu_append_submenu(section.get(), item.title.c_str(), G_MENU_MODEL(submenu.get()));
            continue;
        }
        const auto action = item.title == "Services" ? std::optional<std::string>("app.services")
                                                     : detailedAction(item);
        const auto entry =
            glib::GObjectRef<GMenuItem>::adopt(g_menu_item_new(item.title.c_str(), nullptr));
        if (action) {
            g_menu_item_set_detailed_action(entry.get(), action->c_str());
            const std::string accel =
                accelerator(item.keyEquivalent, item.modifierMask.value_or(0));
            if (!accel.empty()) {
                g_menu_item_set_attribute(entry.get(), "accel", "s", accel.c_str());
                if (!isEditingKey(*action) &&
                    action->rfind("app.studio-command-disabled", 0) != 0) {
                    accels.emplace_back(*action, accel);
                }
            }
        }
        g_menu_append_item(section.get(), entry.get());
    }
    closeSection();
    if (windowMenu) {
        // The open windows, as the desktop's window list would show them.
        const auto list = glib::GObjectRef<GMenu>::adopt(g_menu_new());
        for (const auto& window : windows_()) {
            const auto entry =
                glib::GObjectRef<GMenuItem>::adopt(g_menu_item_new(window.title.c_str(), nullptr));
            g_menu_item_set_action_and_target_value(entry.get(), "app.present-window",
                                                    g_variant_new_int32(window.number));
            g_menu_append_item(list.get(), entry.get());
        }
        if (g_menu_model_get_n_items(G_MENU_MODEL(list.get())) > 0) {
            g_menu_append_section(result.get(), nullptr, G_MENU_MODEL(list.get()));
        }
    }
    return result;
}

}  // namespace quorla::gtk

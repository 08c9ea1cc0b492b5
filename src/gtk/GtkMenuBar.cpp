#include "gtk/GtkMenuBar.h"

#include <map>

#include "glib/GUniquePtr.h"
#include "gtk/GtkMenuCommands.h"
#include "values/KeyEquivalent.h"

namespace quorla::gtk {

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

std::optional<std::string> GtkMenuBar::detailedAction(const NativeMenuItem& item) {
    auto detailed = [](const std::string& name, GVariant* parameter) {
        const glib::GUniquePtr<char> text(g_action_print_detailed_name(name.c_str(), parameter));
        return std::string(text.get());
    };
    switch (item.kind) {
        case NativeMenuItem::Kind::pageCommand:
            if (!item.enabled || !item.target) {
                return std::string("app.") + GtkMenuCommands::disabledPageCommand;
            }
            return detailed(
                std::string("app.") + GtkMenuCommands::pageCommand,
                g_variant_new("(ss)", item.target->c_str(), item.pageCommandId.c_str()));
        case NativeMenuItem::Kind::command:
            break;
        case NativeMenuItem::Kind::submenu:
        case NativeMenuItem::Kind::separator:
        case NativeMenuItem::Kind::sectionHeader:
            return std::nullopt;
    }
    const GtkMenuCommands::Action* action = GtkMenuCommands::of(item.command);
    if (action == nullptr) {
        return std::nullopt;
    }
    switch (action->scope) {
        case GtkMenuCommands::Scope::application:
            return std::string("app.") + action->name;
        case GtkMenuCommands::Scope::window:
            return std::string("win.") + action->name;
        case GtkMenuCommands::Scope::targeted:
            if (!item.target) {
                return std::nullopt;
            }
            return detailed(std::string("app.") + action->name,
                            g_variant_new_string(item.target->c_str()));
    }
    return std::nullopt;
}

void GtkMenuBar::addAccelerators(const NativeMenuItem& item, const std::string& action,
                                 const std::string& accel,
                                 std::vector<std::pair<std::string, std::string>>& accels) {
    if (item.kind == NativeMenuItem::Kind::pageCommand) {
        if (item.enabled && item.target) {
            accels.emplace_back(action, accel);
        }
        return;
    }
    const GtkMenuCommands::Action* command = GtkMenuCommands::of(item.command);
    if (item.kind != NativeMenuItem::Kind::command || command == nullptr ||
        command->keyForThePage) {
        return;
    }
    accels.emplace_back(action, accel);
    for (const char* extra : command->extraAccelerators) {
        accels.emplace_back(action, extra);
    }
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
        const auto submenu = renderMenu(*entry.submenu, accels);
        g_menu_append_submenu(root_.get(), entry.title.c_str(), G_MENU_MODEL(submenu.get()));
    }

    std::map<std::string, std::vector<std::string>> byAction;
    for (const auto& [action, accel] : accels) {
        byAction[action].push_back(accel);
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
    const NativeMenu& menu, std::vector<std::pair<std::string, std::string>>& accels) {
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
            case NativeMenuItem::Kind::submenu:
                if (item.submenu && item.submenu->role != NativeMenu::Role::services) {
                    const auto submenu = renderMenu(*item.submenu, accels);
                    g_menu_append_submenu(section.get(), item.title.c_str(),
                                          G_MENU_MODEL(submenu.get()));
                    continue;
                }
                break;
            case NativeMenuItem::Kind::command:
            case NativeMenuItem::Kind::pageCommand:
                break;
        }
        // The desktop has no services to list: the item stands in for the menu, disabled.
        const bool services = item.kind == NativeMenuItem::Kind::submenu && item.submenu;
        const auto action =
            services ? std::string("app.") + GtkMenuCommands::services : detailedAction(item);
        const auto entry =
            glib::GObjectRef<GMenuItem>::adopt(g_menu_item_new(item.title.c_str(), nullptr));
        if (action) {
            g_menu_item_set_detailed_action(entry.get(), action->c_str());
            const std::string accel =
                accelerator(item.keyEquivalent, item.modifierMask.value_or(0));
            if (!accel.empty()) {
                g_menu_item_set_attribute(entry.get(), "accel", "s", accel.c_str());
                addAccelerators(item, *action, accel, accels);
            }
        }
        g_menu_append_item(section.get(), entry.get());
    }
    closeSection();
    if (menu.role == NativeMenu::Role::windows) {
        // The open windows, as the desktop's window list would show them.
        const auto list = glib::GObjectRef<GMenu>::adopt(g_menu_new());
        for (const auto& window : windows_()) {
            const auto entry =
                glib::GObjectRef<GMenuItem>::adopt(g_menu_item_new(window.title.c_str(), nullptr));
            const std::string present = std::string("app.") + GtkMenuCommands::presentWindow;
            g_menu_item_set_action_and_target_value(entry.get(), present.c_str(),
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

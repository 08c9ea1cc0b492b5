#include "gtk/GtkMenuBar.h"

#include "glib/GUniquePtr.h"
#include "gtk/GtkMenuCommands.h"
#include "values/KeyEquivalent.h"

namespace quorla::gtk {

GtkMenuBar::GtkMenuBar(GtkApplication* application, WindowList windows)
    : application_(application), windows_(std::move(windows)) {
    gtk_application_set_menubar(application_, tree_.model());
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

// Like the desktop's menus, a shortcut belongs to the first item in menu order that has
// it: the studio's own File, Edit and View come before a page's menus and keep theirs,
// and a page's menus come before Window. An item that lost its shortcut shows none.
bool GtkMenuBar::claimShortcut(const NativeMenuItem& item, const std::string& action,
                               const std::string& accel, Shortcuts& shortcuts) {
    const GtkMenuCommands::Action* command = GtkMenuCommands::of(item.command);
    const bool pageCommand = item.kind == NativeMenuItem::Kind::pageCommand;
    if (pageCommand ? !(item.enabled && item.target)
                    : item.kind != NativeMenuItem::Kind::command || command == nullptr) {
        return true;  // shown as written; an item that cannot run answers no key
    }
    if (!shortcuts.claimed.insert(accel).second) {
        return false;
    }
    // Editing keys stay the focused page's or field's to answer (their keydown included).
    if (!pageCommand && command->keyForThePage) {
        return true;
    }
    auto& list = shortcuts.byAction[action];
    list.push_back(accel);
    if (!pageCommand) {
        for (const char* extra : command->extraAccelerators) {
            if (shortcuts.claimed.insert(extra).second) {
                list.emplace_back(extra);
            }
        }
    }
    return true;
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
    Shortcuts shortcuts;
    std::vector<GtkMenuTree::Entry> entries;
    for (const auto& entry : menu_->items) {
        if (entry.submenu) {
            entries.push_back(
                GtkMenuTree::Entry::submenu(entry.title, renderMenu(*entry.submenu, shortcuts)));
        }
    }
    tree_.update(std::move(entries));
    applyAccelerators(std::move(shortcuts.byAction));
}

void GtkMenuBar::applyAccelerators(Accelerators accels) {
    // Only actions whose shortcuts changed are told: GTK recomputes every window's shortcut
    // controllers on each call. Shortcuts of menus that are gone (another page's) stop.
    for (const auto& [action, list] : accelerators_) {
        if (!accels.contains(action)) {
            const char* none[] = {nullptr};
            gtk_application_set_accels_for_action(application_, action.c_str(), none);
        }
    }
    for (const auto& [action, list] : accels) {
        const auto old = accelerators_.find(action);
        if (old != accelerators_.end() && old->second == list) {
            continue;
        }
        std::vector<const char*> names;
        for (const auto& accel : list) {
            names.push_back(accel.c_str());
        }
        names.push_back(nullptr);
        gtk_application_set_accels_for_action(application_, action.c_str(), names.data());
    }
    accelerators_ = std::move(accels);
}

std::vector<GtkMenuTree::Entry> GtkMenuBar::renderMenu(const NativeMenu& menu,
                                                       Shortcuts& shortcuts) {
    std::vector<GtkMenuTree::Entry> sections;
    std::vector<GtkMenuTree::Entry> section;
    std::string sectionLabel;
    auto closeSection = [&] {
        if (!section.empty()) {
            sections.push_back(GtkMenuTree::Entry::section(sectionLabel, std::move(section)));
        }
        section.clear();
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
                    section.push_back(GtkMenuTree::Entry::submenu(
                        item.title, renderMenu(*item.submenu, shortcuts)));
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
        if (!action) {
            section.push_back(GtkMenuTree::Entry::item(item.title));
            continue;
        }
        std::string accel = accelerator(item.keyEquivalent, item.modifierMask.value_or(0));
        if (!accel.empty() && !claimShortcut(item, *action, accel, shortcuts)) {
            accel.clear();
        }
        section.push_back(GtkMenuTree::Entry::item(item.title, *action, accel));
    }
    closeSection();
    if (menu.role == NativeMenu::Role::windows) {
        // The open windows, as the desktop's window list would show them.
        std::vector<GtkMenuTree::Entry> list;
        for (const auto& window : windows_()) {
            const glib::GUniquePtr<char> action(g_action_print_detailed_name(
                (std::string("app.") + GtkMenuCommands::presentWindow).c_str(),
                g_variant_new_int32(window.number)));
            list.push_back(GtkMenuTree::Entry::item(window.title, action.get()));
        }
        if (!list.empty()) {
            sections.push_back(GtkMenuTree::Entry::section({}, std::move(list)));
        }
    }
    return sections;
}

}  // namespace quorla::gtk

/*
 * Turns the core's menu descriptions into GtkMenuTree entries and registers the application's
 * shortcuts with GTK. The last menus shown are kept, so a change of windows or spelling entries
 * can redraw them from an idle callback without asking the core again. A render walks each bar
 * from its menus down to their items, finding an item's action first and then its shortcut, which
 * an earlier item may already hold. Just the application's own bar registers accelerators; the
 * windows' bars go through the same steps for display.
 */
#include "gtk/GtkMenuBar.h"

#include "glib/GUniquePtr.h"
#include "gtk/GtkMenuCommands.h"
#include "values/KeyEquivalent.h"

namespace quorla::gtk {

GtkMenuBar::GtkMenuBar(GtkApplication* application, WindowList windows)
    : application_(application), windows_(std::move(windows)) {
    // Set once: later updates change this same model in place.
    gtk_application_set_menubar(application_, tree_.model());
}

GtkMenuBar::~GtkMenuBar() {
    // The idle callback holds a bare pointer to this object, so a redraw still waiting must not
    // outlive it. onRedraw zeroes the id when it runs, so a nonzero id is a source that has yet to
    // fire.
    if (redrawSource_ != 0) {
        g_source_remove(redrawSource_);
    }
}

std::string GtkMenuBar::accelerator(const std::string& key, unsigned modifiers) {
    // The Super key belongs to the desktop's shell: a shortcut that needs it gets none.
    if (key.empty() || !g_utf8_validate(key.c_str(), -1, nullptr) ||
        (modifiers & KeyEquivalent::control) != 0) {
        return {};
    }
    // One character, or the name of a key that has none (F11, Escape, Left).
    const guint keyval = g_utf8_strlen(key.c_str(), -1) == 1
                             ? gdk_unicode_to_keyval(g_utf8_get_char(key.c_str()))
                             : gdk_keyval_from_name(key.c_str());
    // gdk_keyval_from_name answers GDK_KEY_VoidSymbol for a name it does not know; such an item
    // gets no shortcut.
    if (keyval == GDK_KEY_VoidSymbol || keyval == 0) {
        return {};
    }
    // Command with shift gives GDK_CONTROL_MASK | GDK_SHIFT_MASK. Bits other than the three tested
    // here are ignored.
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
            // claimShortcut makes the same test, so an item sent to the disabled action never
            // takes a key from a later one.
            if (!item.enabled || !item.target) {
                return std::string("app.") + GtkMenuCommands::disabledPageCommand;
            }
            // For target "3" and page command "save" the text is app.studio-command(('3',
            // 'save')).
            return detailed(
                std::string("app.") + GtkMenuCommands::pageCommand,
                g_variant_new("(ss)", item.target->c_str(), item.pageCommandId.c_str()));
        case NativeMenuItem::Kind::command:
            break;
        case NativeMenuItem::Kind::submenu:
        case NativeMenuItem::Kind::separator:
        case NativeMenuItem::Kind::sectionHeader:
            // renderMenu handles separators and headers before it asks for an action, so from
            // there just a submenu item without a submenu gets here, and is shown as a bare label.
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
            // Without a window to aim at there is nothing to put in the parameter, so the item
            // keeps its label and loses its action.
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
    // For a page command only the first half counts and the looked-up command is ignored. For the
    // others this rules out null, which is why `command` may be dereferenced below whenever
    // pageCommand is false.
    if (pageCommand ? !(item.enabled && item.target)
                    : item.kind != NativeMenuItem::Kind::command || command == nullptr) {
        return true;  // shown as written; an item that cannot run answers no key
    }
    // The claim comes before the test for the page's own keys: a later item with the same
    // accelerator must not take it, even though nothing is registered for this one.
    if (!shortcuts.claimed.insert(accel).second) {
        return false;
    }
    // Editing keys stay the focused page's or field's to answer (their keydown included).
    if (!pageCommand && command->keyForThePage) {
        return true;
    }
    // Keyed by detailed action, so two items that trigger the same action with different shortcuts
    // add to one list.
    auto& list = shortcuts.byAction[action];
    list.push_back(accel);
    if (!pageCommand) {
        // Extras come just with a shortcut of the item's own that was granted, since renderMenu
        // does not call this for an empty one. An extra already taken is skipped without costing
        // the item its main shortcut.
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

void GtkMenuBar::windowsChanged(int front) {
    // The list's choices are the windows; the one in front is marked.
    GAction* present =
        g_action_map_lookup_action(G_ACTION_MAP(application_), GtkMenuCommands::presentWindow);
    // Also false for null, so nothing is marked while the application lacks the action. The state
    // is an int32 like the targets windowList() writes; the mark depends on the two matching.
    if (G_IS_SIMPLE_ACTION(present)) {
        g_simple_action_set_state(G_SIMPLE_ACTION(present), g_variant_new_int32(front));
    }
    // Several changes before the loop is idle again share one redraw.
    if (redrawSource_ == 0) {
        redrawSource_ = g_idle_add(onRedraw, this);
    }
}

void GtkMenuBar::setSpellingEntries(SpellingEntries entries) {
    spelling_ = std::move(entries);
    if (redrawSource_ == 0) {
        redrawSource_ = g_idle_add(onRedraw, this);
    }
}

// Asking for an unknown window creates its entry with an empty menu, so the model can be handed
// out before showForWindow() fills it. Map entries do not move when others come or go.
GMenuModel* GtkMenuBar::windowModel(int window) {
    return windowMenus_[window].tree.model();
}

void GtkMenuBar::showForWindow(int window, const NativeMenu& menus) {
    WindowMenus& own = windowMenus_[window];
    own.menu = menus;
    // Shortcuts are the application's, from its own menus: here they are only shown.
    Shortcuts shown;
    // The claims are thrown away afterwards, but they still make a repeated shortcut show on its
    // first item alone.
    own.tree.update(renderBar(menus, shown));
}

void GtkMenuBar::forgetWindow(int window) {
    windowMenus_.erase(window);
}

gboolean GtkMenuBar::onRedraw(gpointer self) {
    auto* bar = static_cast<GtkMenuBar*>(self);
    // Cleared before rendering: the source ends with this call, and a stale id would keep later
    // changes from scheduling a redraw.
    bar->redrawSource_ = 0;
    bar->render();
    return G_SOURCE_REMOVE;
}

void GtkMenuBar::render() {
    for (auto& [window, own] : windowMenus_) {
        // A window whose model was asked for may have no menus yet.
        if (own.menu) {
            Shortcuts shown;
            own.tree.update(renderBar(*own.menu, shown));
        }
    }
    // The windows' own bars are already up to date here; they do not depend on the application's
    // menu.
    if (!menu_) {
        return;
    }
    Shortcuts shortcuts;
    tree_.update(renderBar(*menu_, shortcuts));
    applyAccelerators(std::move(shortcuts.byAction));
}

std::vector<GtkMenuTree::Entry> GtkMenuBar::renderBar(const NativeMenu& menuBar,
                                                      Shortcuts& shortcuts) {
    std::vector<GtkMenuTree::Entry> entries;
    for (const auto& entry : menuBar.items) {
        // A top-level entry without a submenu is left out of the bar.
        if (entry.submenu) {
            entries.push_back(
                GtkMenuTree::Entry::submenu(entry.title, renderMenu(*entry.submenu, shortcuts)));
        }
    }
    return entries;
}

std::vector<GtkMenuTree::Entry> GtkMenuBar::windowList() {
    // As the desktop's window list would show them; windows of the same title are told
    // apart by their place among them.
    std::vector<GtkMenuTree::Entry> list;
    std::map<std::string, int> seen;
    for (const auto& window : windows_()) {
        // Three windows titled "Home" become "Home", "Home (2)" and "Home (3)", in the order
        // windows_() lists them.
        const int count = ++seen[window.title];
        const std::string label =
            count == 1 ? window.title : window.title + " (" + std::to_string(count) + ")";
        const glib::GUniquePtr<char> action(g_action_print_detailed_name(
            (std::string("app.") + GtkMenuCommands::presentWindow).c_str(),
            g_variant_new_int32(window.number)));
        list.push_back(GtkMenuTree::Entry::item(label, action.get()));
    }
    return list;
}

void GtkMenuBar::applyAccelerators(Accelerators accels) {
    // Only actions whose shortcuts changed are told: GTK recomputes every window's shortcut
    // controllers on each call. Shortcuts of menus that are gone (another page's) stop.
    for (const auto& [action, list] : accelerators_) {
        if (!accels.contains(action)) {
            // A list holding just the terminator takes the action's accelerators away.
            const char* none[] = {nullptr};
            gtk_application_set_accels_for_action(application_, action.c_str(), none);
        }
    }
    for (const auto& [action, list] : accels) {
        const auto old = accelerators_.find(action);
        if (old != accelerators_.end() && old->second == list) {
            continue;
        }
        // These pointers borrow from the strings in `accels`, which must stay unchanged until the
        // call below is done.
        std::vector<const char*> names;
        for (const auto& accel : list) {
            names.push_back(accel.c_str());
        }
        names.push_back(nullptr);
        gtk_application_set_accels_for_action(application_, action.c_str(), names.data());
    }
    // Replaced last, because both loops compare against what was registered before.
    accelerators_ = std::move(accels);
}

std::vector<GtkMenuTree::Entry> GtkMenuBar::renderMenu(const NativeMenu& menu,
                                                       Shortcuts& shortcuts) {
    std::vector<GtkMenuTree::Entry> sections;
    std::vector<GtkMenuTree::Entry> section;
    std::string sectionLabel;
    auto closeSection = [&] {
        // A leading or doubled separator makes no empty section, and a header with no items under
        // it disappears with its label.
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
                if (item.submenu) {
                    // The nested menu shares the same claims, so its items take their shortcuts at
                    // the submenu's place in menu order.
                    section.push_back(GtkMenuTree::Entry::submenu(
                        item.title, renderMenu(*item.submenu, shortcuts)));
                    continue;
                }
                break;
            case NativeMenuItem::Kind::command:
            case NativeMenuItem::Kind::pageCommand:
                break;
        }
        const auto action = detailedAction(item);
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
    // The last section has no separator after it to close it.
    closeSection();
    // Asked for afresh at each render, and placed after the menu's own sections.
    if (menu.role == NativeMenu::Role::spelling && spelling_) {
        auto entries = spelling_();
        sections.insert(sections.end(), entries.begin(), entries.end());
    }
    if (menu.role == NativeMenu::Role::windows) {
        if (auto list = windowList(); !list.empty()) {
            sections.push_back(GtkMenuTree::Entry::section({}, std::move(list)));
        }
    }
    return sections;
}

}  // namespace quorla::gtk

#pragma once

#include <gtk/gtk.h>

#include <memory>
#include <string>
#include <vector>

#include "core/SpellingChoices.h"
#include "gtk/GtkMenuTree.h"
#include "gtk/GtkSessionStore.h"
#include "gtk/SignalConnection.h"

namespace quorla::gtk {

// Spelling in editable text, in the languages the writer ticked in Edit ▸ Spelling (at
// first the desktop's). Loading the dictionaries costs the application several MiB and its
// page process more for each page, so it waits until the user first goes into an editable
// field of any page. One per application: the engine's spelling is the default context's.
class GtkSpellChecking final {
public:
    // Reads the installed dictionaries and the kept choices, and adds the menu's actions.
    GtkSpellChecking(GtkApplication* application, std::string keptPath);
    ~GtkSpellChecking();
    GtkSpellChecking(const GtkSpellChecking&) = delete;
    GtkSpellChecking& operator=(const GtkSpellChecking&) = delete;

    // Where the choices are kept unless a test says otherwise.
    static std::string defaultPath();
    // Folders holding the hunspell dictionaries the engine's Enchant reads, the user's first.
    static std::vector<std::string> dictionaryFolders();

    // The Spelling submenu's entries, made once: the menus are drawn again on every change
    // of a page's undo labels, which may come with each keystroke.
    const std::vector<GtkMenuTree::Entry>& menuEntries() const { return entries_; }
    const SpellingChoices& choices() const { return choices_; }

    // Turns spell checking on for every page, once, if the writer checks while typing.
    static void editingBegan();

    static constexpr const char* whileTypingAction = "spelling-while-typing";
    static constexpr const char* languageActionPrefix = "spelling-language-";

private:
    static void onToggled(GSimpleAction* action, GVariant* parameter, gpointer self);
    void toggled(GSimpleAction* action);
    std::vector<GtkMenuTree::Entry> makeMenuEntries() const;
    void apply();
    void keep();

    GtkApplication* application_;
    GtkSessionStore store_;
    SpellingChoices choices_;
    bool editing_ = false;
    std::vector<std::string> actionNames_;
    std::vector<GtkMenuTree::Entry> entries_;
    std::vector<SignalConnection> connections_;
};

}  // namespace quorla::gtk

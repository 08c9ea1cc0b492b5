#pragma once

namespace quorla::gtk {

// Spelling in editable text, in the languages of the user's locale. Loading the
// dictionaries costs the application several MiB and its page process more for each page,
// so it waits until the user first goes into an editable field of any page.
class GtkSpellChecking final {
public:
    // Turns spell checking on for every page, once.
    static void editingBegan();
};

}  // namespace quorla::gtk

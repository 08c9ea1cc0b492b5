/*
 * Turns on spell checking in the default web context, with languages derived from the locale names
 * GLib reports.
 */
#include "gtk/GtkSpellChecking.h"

#include <webkit/webkit.h>

#include <string>
#include <vector>

#include "core/SpellCheckLanguages.h"

namespace quorla::gtk {

void GtkSpellChecking::editingBegan() {
    WebKitWebContext* context = webkit_web_context_get_default();
    // The context's own setting serves as the mark that this has run, so later calls return before
    // building any list.
    if (webkit_web_context_get_spell_checking_enabled(context)) {
        return;
    }
    std::vector<std::string> names;
    for (const char* const* name = g_get_language_names(); *name != nullptr; ++name) {
        names.emplace_back(*name);
    }
    const auto languages = SpellCheckLanguages::fromLocaleNames(names);
    std::vector<const char*> list;
    // The list borrows its pointers from languages, which must stay unchanged until WebKit has
    // been called.
    for (const auto& language : languages) {
        list.push_back(language.c_str());
    }
    // WebKit takes a null-terminated array and no length.
    list.push_back(nullptr);
    webkit_web_context_set_spell_checking_enabled(context, TRUE);
    webkit_web_context_set_spell_checking_languages(context, list.data());
}

}  // namespace quorla::gtk

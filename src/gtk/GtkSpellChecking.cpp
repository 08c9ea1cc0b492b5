/*
 * Offers a menu toggle for spell checking and one for each language, and carries the choices to
 * the web engine and to a small file. The constructor reads the file and the installed
 * dictionaries, then adds one stateful action to the application for each toggle. A toggle runs
 * from onToggled to toggled, which changes the choices, stores them and applies them. Until
 * editingBegan has been called, applying does nothing, so choices made earlier are only stored.
 */
#include "gtk/GtkSpellChecking.h"

#include <glib/gi18n.h>
#include <webkit/webkit.h>

#include <algorithm>

#include "core/LanguageNames.h"
#include "core/SpellCheckLanguages.h"
#include "glib/GUniquePtr.h"

namespace quorla::gtk {
namespace {

// The object that the static editingBegan reaches, which is the one constructed last; null before
// the first and after its destruction.
GtkSpellChecking* current = nullptr;

std::vector<std::string> desktopLanguages() {
    std::vector<std::string> names;
    // GLib lists the names by preference and ends the list with null, for example de_DE.UTF-8,
    // de_DE, de, C.
    for (const char* const* name = g_get_language_names(); *name != nullptr; ++name) {
        names.emplace_back(*name);
    }
    return SpellCheckLanguages::fromLocaleNames(names);
}

std::vector<std::string> installedDictionaries() {
    std::vector<std::string> codes;
    for (const auto& folder : GtkSpellChecking::dictionaryFolders()) {
        GDir* dir = g_dir_open(folder.c_str(), 0, nullptr);
        // Most systems lack some of these folders, so one that cannot be opened is passed over
        // silently.
        if (dir == nullptr) {
            continue;
        }
        // A folder of thousands of files is no dictionary folder worth reading on.
        for (int seen = 0; seen < 4096; ++seen) {
            const char* name = g_dir_read_name(dir);
            if (name == nullptr) {
                break;
            }
            const auto code = SpellingChoices::dictionaryCode(name);
            if (!code) {
                continue;
            }
            // Hunspell needs the affix file beside the word list.
            const std::string affix = folder + "/" + *code + ".aff";
            if (g_file_test(affix.c_str(), G_FILE_TEST_IS_REGULAR)) {
                codes.push_back(*code);
            }
        }
        g_dir_close(dir);
    }
    return codes;
}

std::string translated(LanguageNames::Kind kind, const std::string& english) {
    // The ISO code lists' own translations, installed with iso-codes.
    const char* domain = kind == LanguageNames::Kind::language ? "iso_639-3" : "iso_3166-1";
    // Where no translation is installed, gettext gives the English text back, so a title is never
    // empty for that reason.
    return g_dgettext(domain, english.c_str());
}

SpellingChoices readChoices(GtkSessionStore& store) {
    const auto reading = store.read(SpellingChoices::largestKeptText);
    // An unreadable file is logged and does not stop the launch; the choices are then built
    // without any kept text.
    if (!reading.problem.empty()) {
        g_message("Spelling choices: %s", reading.problem.c_str());
    }
    return SpellingChoices(installedDictionaries(), desktopLanguages(), reading.text);
}

}  // namespace

// The store has to be declared before the choices in the class, as members are initialised in that
// order and readChoices already uses it.
GtkSpellChecking::GtkSpellChecking(GtkApplication* application, std::string keptPath)
    : application_(application), store_(std::move(keptPath)), choices_(readChoices(store_)) {
    for (const char* domain : {"iso_639-3", "iso_3166-1"}) {
        // GTK takes text in UTF-8 only, whatever encoding the user's locale has.
        bind_textdomain_codeset(domain, "UTF-8");
    }
    auto add = [&](const std::string& name, bool state) {
        const auto action = glib::GObjectRef<GSimpleAction>::adopt(
            g_simple_action_new_stateful(name.c_str(), nullptr, g_variant_new_boolean(state)));
        // With a change-state handler connected, GSimpleAction no longer changes its state by
        // itself; onToggled has to do it.
        connections_.emplace_back(action.get(), "change-state", G_CALLBACK(onToggled), this);
        g_action_map_add_action(G_ACTION_MAP(application_), G_ACTION(action.get()));
        actionNames_.push_back(name);
    };
    add(whileTypingAction, choices_.checksWhileTyping());
    const auto& languages = choices_.languages();
    for (std::size_t index = 0; index < languages.size(); ++index) {
        // The number in the name is the language's position in choices_.languages(), which toggled
        // looks up again. That order must therefore not change while the actions exist.
        add(languageActionPrefix + std::to_string(index), languages[index].ticked);
    }
    entries_ = makeMenuEntries();
    current = this;
}

GtkSpellChecking::~GtkSpellChecking() {
    // A second object may have taken the place since, and then keeps it.
    if (current == this) {
        current = nullptr;
    }
    // Disconnected before the actions are removed, since something else may still hold an action
    // and the handlers point to this object.
    connections_.clear();
    for (const auto& name : actionNames_) {
        g_action_map_remove_action(G_ACTION_MAP(application_), name.c_str());
    }
}

std::string GtkSpellChecking::defaultPath() {
    const glib::GUniquePtr<char> path(
        g_build_filename(g_get_user_config_dir(), "quorla-studio", "spelling.json", nullptr));
    return path.get();
}

std::vector<std::string> GtkSpellChecking::dictionaryFolders() {
    const glib::GUniquePtr<char> user(
        g_build_filename(g_get_user_config_dir(), "enchant", "hunspell", nullptr));
    std::vector<std::string> folders{user.get()};
    for (const char* const* data = g_get_system_data_dirs(); *data != nullptr; ++data) {
        const glib::GUniquePtr<char> folder(g_build_filename(*data, "hunspell", nullptr));
        // The system data directories may name a folder twice; it is searched only once.
        if (std::find(folders.begin(), folders.end(), folder.get()) == folders.end()) {
            folders.emplace_back(folder.get());
        }
    }
    return folders;
}

std::vector<GtkMenuTree::Entry> GtkSpellChecking::makeMenuEntries() const {
    using Entry = GtkMenuTree::Entry;
    std::vector<Entry> entries{Entry::section(
        {}, {Entry::item("Check Spelling While Typing", std::string("app.") + whileTypingAction)})};
    std::vector<std::pair<std::string, std::string>> titled;
    const auto& languages = choices_.languages();
    for (std::size_t index = 0; index < languages.size(); ++index) {
        // The action is paired with its title before sorting, so the menu order does not disturb
        // the numbering: the third language stays app.spelling-language-2 wherever its title
        // lands.
        titled.emplace_back(LanguageNames::title(languages[index].code, translated),
                            std::string("app.") + languageActionPrefix + std::to_string(index));
    }
    // By name, as the writer reads them, not by code.
    std::sort(titled.begin(), titled.end(), [](const auto& a, const auto& b) {
        // Collation keys compare bytewise in the order of the user's locale, so accented names
        // fall where the reader expects them and not after z.
        const glib::GUniquePtr<char> left(g_utf8_collate_key(a.first.c_str(), -1));
        const glib::GUniquePtr<char> right(g_utf8_collate_key(b.first.c_str(), -1));
        return std::string(left.get()) < std::string(right.get());
    });
    std::vector<Entry> items;
    for (auto& [title, action] : titled) {
        items.push_back(Entry::item(std::move(title), std::move(action)));
    }
    // Without dictionaries the menu has just the one toggle and no empty section.
    if (!items.empty()) {
        entries.push_back(Entry::section({}, std::move(items)));
    }
    return entries;
}

void GtkSpellChecking::editingBegan() {
    // The flag makes every call after the first return at once, so this may be called for each
    // field entered.
    if (current != nullptr && !current->editing_) {
        current->editing_ = true;
        current->apply();
    }
}

void GtkSpellChecking::onToggled(GSimpleAction* action, GVariant* value, gpointer self) {
    // The state is set first because toggled reads it back from the action.
    g_simple_action_set_state(action, value);
    static_cast<GtkSpellChecking*>(self)->toggled(action);
}

void GtkSpellChecking::toggled(GSimpleAction* action) {
    const std::string name = g_action_get_name(G_ACTION(action));
    const glib::GUniquePtr<GVariant> state(g_action_get_state(G_ACTION(action)));
    const bool on = g_variant_get_boolean(state.get());
    if (name == whileTypingAction) {
        choices_.setChecksWhileTyping(on);
    } else {
        // "spelling-language-12" gives 12. Only names made in the constructor arrive here, so the
        // rest is a number and within the list.
        const std::size_t index = std::stoul(name.substr(std::string(languageActionPrefix).size()));
        choices_.setTicked(choices_.languages().at(index).code, on);
    }
    // Stored before applying and regardless of editing_, so a choice made before any field is
    // entered is not lost.
    keep();
    apply();
}

void GtkSpellChecking::apply() {
    if (!editing_) {
        return;
    }
    WebKitWebContext* context = webkit_web_context_get_default();
    const auto languages = choices_.engineLanguages();
    // The pointers borrow from languages, which must live until the engine has been given the
    // list; the closing null marks its end.
    std::vector<const char*> list;
    for (const auto& language : languages) {
        list.push_back(language.c_str());
    }
    list.push_back(nullptr);
    webkit_web_context_set_spell_checking_languages(context, list.data());
    webkit_web_context_set_spell_checking_enabled(context, choices_.checksWhileTyping());
}

void GtkSpellChecking::keep() {
    // A failed write is only logged: the choice still holds for this run.
    if (const auto problem = store_.write(choices_.keptText())) {
        g_message("Spelling choices not kept: %s", problem->c_str());
    }
}

}  // namespace quorla::gtk

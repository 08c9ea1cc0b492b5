// Spelling on the real engine with two dictionaries installed (English and French): the
// Edit menu lists them by name, the writer's ticks reach the engine, whose suggestions then
// come from every ticked language, and the ticks are kept for the next run (a run of this
// program of its own, as in the kept windows' tests).
#include <glib/gstdio.h>
#include <gtest/gtest.h>
#include <webkit/webkit.h>

#include <algorithm>
#include <set>

#include "MainLoop.h"
#include "StudioHarness.h"
#include "Subprocess.h"
#include "glib/GObjectRef.h"
#include "glib/GUniquePtr.h"
#include "gtk/GtkSpellChecking.h"
#include "gtk/SignalConnection.h"

namespace quorla::e2e {
namespace {

struct Entry {
    std::string label;
    std::string action;  // without "app."
};

using MenuRef = glib::GObjectRef<GMenuModel>;

MenuRef link(GMenuModel* menu, int index, const char* name) {
    return MenuRef::adopt(g_menu_model_get_item_link(menu, index, name));
}

std::string attribute(GMenuModel* menu, int index, const char* name) {
    char* text = nullptr;
    g_menu_model_get_item_attribute(menu, index, name, "s", &text);
    const glib::GUniquePtr<char> owned(text);
    return owned ? owned.get() : "";
}

// The submenu titled so, looked for through sections.
MenuRef submenu(GMenuModel* menu, const std::string& title) {
    for (int i = 0; menu != nullptr && i < g_menu_model_get_n_items(menu); ++i) {
        if (auto section = link(menu, i, G_MENU_LINK_SECTION)) {
            if (auto found = submenu(section.get(), title)) {
                return found;
            }
        }
        if (attribute(menu, i, G_MENU_ATTRIBUTE_LABEL) == title) {
            return link(menu, i, G_MENU_LINK_SUBMENU);
        }
    }
    return {};
}

void collect(GMenuModel* menu, std::vector<Entry>& entries) {
    for (int i = 0; i < g_menu_model_get_n_items(menu); ++i) {
        if (auto section = link(menu, i, G_MENU_LINK_SECTION)) {
            collect(section.get(), entries);
            continue;
        }
        std::string action = attribute(menu, i, G_MENU_ATTRIBUTE_ACTION);
        if (action.starts_with("app.")) {
            action = action.substr(4);
        }
        entries.push_back({attribute(menu, i, G_MENU_ATTRIBUTE_LABEL), action});
    }
}

std::vector<Entry> spellingMenu(GtkApplication* application) {
    std::vector<Entry> entries;
    const auto edit = submenu(gtk_application_get_menubar(application), "Edit");
    if (const auto spelling = edit ? submenu(edit.get(), "Spelling") : MenuRef{}) {
        collect(spelling.get(), entries);
    }
    return entries;
}

std::string actionOf(GtkApplication* application, const std::string& label) {
    for (const auto& entry : spellingMenu(application)) {
        if (entry.label == label) {
            return entry.action;
        }
    }
    return {};
}

bool isTicked(GtkApplication* application, const std::string& action) {
    const glib::GUniquePtr<GVariant> state(
        g_action_group_get_action_state(G_ACTION_GROUP(application), action.c_str()));
    return state && g_variant_is_of_type(state.get(), G_VARIANT_TYPE_BOOLEAN) &&
           g_variant_get_boolean(state.get());
}

std::vector<std::string> engineLanguages() {
    std::vector<std::string> languages;
    const char* const* list =
        webkit_web_context_get_spell_checking_languages(webkit_web_context_get_default());
    for (; list != nullptr && *list != nullptr; ++list) {
        languages.emplace_back(*list);
    }
    return languages;
}

constexpr const char* english = "English (United States)";
constexpr const char* french = "French (France)";

class SpellingTest : public testing::Test {
protected:
    // The desktop speaks American English; French is installed beside it.
    SpellingTest() { g_setenv("LANGUAGE", "en_US", TRUE); }
    void SetUp() override { studio.startWithoutWindows(); }

    GtkApplication* application() { return studio.application().application(); }

    // Goes into a field of the page holding the word alone, as the writer would.
    StudioWindowController& pageWithWord(const std::string& word) {
        auto& window = studio.openWindow("/books");
        EXPECT_TRUE(StudioHarness::waitForPage(window, "/books"));
        StudioHarness::evaluate(
            window,
            "(() => { const field = document.createElement('div');"
            "field.contentEditable = 'true'; field.spellcheck = true;"
            "field.style = 'position:fixed;left:40px;top:120px;font-size:32px;"
            "z-index:99999;background:white';"
            "field.innerHTML = '<span id=\"word\">" +
                word +
                "</span>'; document.body.append(field); field.focus();"
                "const range = document.createRange();"
                "range.selectNodeContents(document.getElementById('word'));"
                "getSelection().removeAllRanges(); getSelection().addRange(range);"
                "return 1; })()");
        return window;
    }

    StudioHarness studio;
};

// Every dictionary is listed by its language's name, after "Check Spelling While Typing",
// and the desktop's language is ticked from the start.
TEST_F(SpellingTest, TheMenuListsTheInstalledDictionariesByName) {
    const auto entries = spellingMenu(application());
    ASSERT_FALSE(entries.empty());
    EXPECT_EQ(entries.front().label, "Check Spelling While Typing");
    EXPECT_TRUE(isTicked(application(), entries.front().action));
    std::set<std::string> labels;
    for (const auto& entry : entries) {
        labels.insert(entry.label);
        EXPECT_FALSE(entry.action.empty()) << entry.label;
        EXPECT_EQ(entry.label.find('_'), std::string::npos) << "a code, not a name";
    }
    ASSERT_TRUE(labels.contains(english));
    ASSERT_TRUE(labels.contains(french));
    EXPECT_TRUE(isTicked(application(), actionOf(application(), english)));
    EXPECT_FALSE(isTicked(application(), actionOf(application(), french)));
}

// On a French desktop the dictionaries are named in French, by the system's own ISO
// translations, and French alone is ticked from the start.
class FrenchDesktopSpellingTest : public testing::Test {
protected:
    FrenchDesktopSpellingTest() { g_setenv("LANGUAGE", "fr_FR:fr", TRUE); }
    void SetUp() override { studio.startWithoutWindows(); }

    StudioHarness studio;
};

TEST_F(FrenchDesktopSpellingTest, NamesTheDictionariesInTheUsersLanguage) {
    // The C locale of a test system may ignore LANGUAGE (as Debian 13's C library does):
    // there the names stay English, as they would for a writer without a French locale.
    if (std::string(g_dgettext("iso_639-3", "French")) == "French") {
        GTEST_SKIP() << "the system gives no French translation without a French locale";
    }
    GtkApplication* application = studio.application().application();
    const auto frenchAction = actionOf(application, "fran\u00e7ais (France)");
    const auto englishAction = actionOf(application, "anglais (\u00c9tats-Unis)");
    ASSERT_FALSE(frenchAction.empty());
    ASSERT_FALSE(englishAction.empty());
    EXPECT_TRUE(isTicked(application, frenchAction));
    EXPECT_FALSE(isTicked(application, englishAction));
    EXPECT_FALSE(isTicked(application, actionOf(application, "fran\u00e7ais (Canada)")));
}

// Whether the engine takes the page's selected word for misspelled: right-clicked, its
// context menu then offers the word's guesses (or says it has none) and to learn it.
bool isMisspelled(StudioWindowController& window) {
    struct Seen {
        bool shown = false;
        bool misspelled = false;
    } result;
    const gtk::SignalConnection contextMenu(
        StudioHarness::webView(window).view(), "context-menu",
        G_CALLBACK(+[](WebKitWebView*, WebKitContextMenu* menu, WebKitHitTestResult*,
                       gpointer data) -> gboolean {
            auto* seen = static_cast<Seen*>(data);
            for (GList* item = webkit_context_menu_get_items(menu); item != nullptr;
                 item = item->next) {
                switch (webkit_context_menu_item_get_stock_action(
                    static_cast<WebKitContextMenuItem*>(item->data))) {
                    case WEBKIT_CONTEXT_MENU_ACTION_SPELLING_GUESS:
                    case WEBKIT_CONTEXT_MENU_ACTION_NO_GUESSES_FOUND:
                    case WEBKIT_CONTEXT_MENU_ACTION_LEARN_SPELLING:
                        seen->misspelled = true;
                        break;
                    default:
                        break;
                }
            }
            seen->shown = true;
            // Not shown: the test only reads it.
            return TRUE;
        }),
        &result);
    StudioHarness::pointerClick(window, "word", 3);
    EXPECT_TRUE(waitUntil([&] { return result.shown; }));
    return result.misspelled;
}

// Ticking French adds its dictionary to English: a French word then passes, an English
// one is still checked, and the engine is given both.
TEST_F(SpellingTest, TickedLanguagesAllCheckTheText) {
    QUORLA_SKIP_WITHOUT_X11("the word is right-clicked with the real pointer");
    WebKitWebContext* context = webkit_web_context_get_default();
    auto& window = pageWithWord("bonjour");
    ASSERT_TRUE(waitUntil([&] { return webkit_web_context_get_spell_checking_enabled(context); }));
    EXPECT_EQ(engineLanguages(), (std::vector<std::string>{"en_US"}));
    EXPECT_TRUE(isMisspelled(window));

    g_action_group_activate_action(G_ACTION_GROUP(application()),
                                   actionOf(application(), french).c_str(), nullptr);
    EXPECT_TRUE(isTicked(application(), actionOf(application(), french)));
    EXPECT_EQ(engineLanguages(), (std::vector<std::string>{"en_US", "fr_FR"}));
    EXPECT_FALSE(isMisspelled(window));

    StudioHarness::evaluate(window,
                            "(() => { const word = document.getElementById('word');"
                            "word.textContent = 'writting';"
                            "getSelection().selectAllChildren(word); return 1; })()");
    EXPECT_TRUE(isMisspelled(window));
}

// Checking while typing turned off stops the engine's spelling, and on again starts it.
TEST_F(SpellingTest, CheckingWhileTypingCanBeTurnedOff) {
    WebKitWebContext* context = webkit_web_context_get_default();
    pageWithWord("bonjour");
    ASSERT_TRUE(waitUntil([&] { return webkit_web_context_get_spell_checking_enabled(context); }));
    const auto whileTyping = actionOf(application(), "Check Spelling While Typing");
    g_action_group_activate_action(G_ACTION_GROUP(application()), whileTyping.c_str(), nullptr);
    EXPECT_FALSE(isTicked(application(), whileTyping));
    EXPECT_FALSE(webkit_web_context_get_spell_checking_enabled(context));
    g_action_group_activate_action(G_ACTION_GROUP(application()), whileTyping.c_str(), nullptr);
    EXPECT_TRUE(webkit_web_context_get_spell_checking_enabled(context));
}

// Runs one of the launches below in a process of its own; its exit status.
int launch(const std::string& test) {
    const glib::GUniquePtr<char> program(g_file_read_link("/proc/self/exe", nullptr));
    Subprocess run({program.get(), "--gtest_also_run_disabled_tests",
                    "--gtest_filter=SpellingTest.DISABLED_" + test},
                   {});
    return run.wait(120000).value_or(-1);
}

TEST_F(SpellingTest, DISABLED_TickFrenchUntickEnglishAndQuit) {
    for (const char* label : {french, english}) {
        g_action_group_activate_action(G_ACTION_GROUP(application()),
                                       actionOf(application(), label).c_str(), nullptr);
    }
    ASSERT_TRUE(isTicked(application(), actionOf(application(), french)));
    ASSERT_FALSE(isTicked(application(), actionOf(application(), english)));
    studio.quit();
}

TEST_F(SpellingTest, DISABLED_FindFrenchAloneTicked) {
    EXPECT_TRUE(isTicked(application(), actionOf(application(), french)));
    EXPECT_FALSE(isTicked(application(), actionOf(application(), english)));
    pageWithWord("bonjour");
    EXPECT_TRUE(waitUntil([] { return engineLanguages() == std::vector<std::string>{"fr_FR"}; }));
}

// The writer's choice outlives the run, whatever the desktop's language.
TEST(SpellingKept, TheChoiceIsKeptForTheNextRun) {
    ASSERT_EQ(launch("TickFrenchUntickEnglishAndQuit"), 0);
    const glib::GUniquePtr<char> kept(
        g_build_filename(g_get_user_config_dir(), "quorla-studio", "spelling.json", nullptr));
    GStatBuf status{};
    ASSERT_EQ(g_stat(kept.get(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    EXPECT_EQ(launch("FindFrenchAloneTicked"), 0);
}

}  // namespace
}  // namespace quorla::e2e

/*
 * Turns a session into JSON text and back, treating the text it reads as untrusted. Reading goes
 * through gates in order: size, nesting depth, JSON syntax, version, then shape, and a text that
 * fails one yields a problem instead of a session. Past the gates damage is handled piecemeal: a
 * bad window is dropped and counted, a bad history costs only the history, and a bad number or
 * flag falls back to a default. Writing and reading share the same history limit and the same site
 * key, so a change to either must suit both directions.
 */
#include "core/SessionFile.h"

#include <glib.h>
#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "glib/GUniquePtr.h"
#include "values/ClassifiedUrl.h"
#include "values/Zoom.h"

namespace quorla {
namespace {

using nlohmann::json;

// A size saved by hand or by a broken build must not make a window vanish or swamp the
// screen; outside these the window takes the size new windows get.
constexpr int smallestSide = 100;
constexpr int largestSide = 32767;

// Reads one member without ever throwing: a missing member or one of the wrong JSON type gives the
// fallback. The type of the fallback picks the rule, so passing 0 instead of 0.0 would apply the
// window size limits to the value.
template <typename T>
T field(const json& object, const char* name, T fallback) {
    const auto found = object.find(name);
    if (found == object.end()) {
        return fallback;
    }
    if constexpr (std::is_same_v<T, bool>) {
        return found->is_boolean() ? found->get<bool>() : fallback;
    } else if constexpr (std::is_same_v<T, int>) {
        if (!found->is_number_integer()) {
            return fallback;
        }
        // Compared as 64 bits before narrowing, so a huge number cannot wrap into the range. With
        // a fallback of 0, a width of 99 gives 0 and a width of 100 is kept.
        const auto value = found->get<std::int64_t>();
        return value >= smallestSide && value <= largestSide ? static_cast<int>(value) : fallback;
    } else {
        // Whole numbers count too, so a zoom saved as 1 reads as 1.0.
        return found->is_number() ? found->get<double>() : fallback;
    }
}

// The length is passed along because the bytes are binary and may hold zeros. GLib allocates the
// result, which is freed once it has been copied into the returned string.
std::string base64(const std::string& bytes) {
    const glib::GUniquePtr<char> encoded(
        g_base64_encode(reinterpret_cast<const guchar*>(bytes.data()), bytes.size()));
    return encoded.get();
}

// Only what base64 of a list the studio could have kept decodes to: GLib's decoder skips
// what is not base64 instead of refusing it.
std::optional<std::string> fromBase64(const std::string& text) {
    // Four characters for each three bytes begun: 262144 bytes give 87382 groups, so 349528
    // characters. Longer text is refused before anything is decoded.
    constexpr std::size_t longest = (SessionFile::largestHistory + 2) / 3 * 4;
    if (text.empty() || text.size() % 4 != 0 || text.size() > longest) {
        return std::nullopt;
    }
    // Padding is accepted only at the very end. In "QQ==" the first two characters are checked and
    // the text passes; in "a=b=" one padding sign is set aside and the other fails the loop.
    const std::size_t padding = text.ends_with("==") ? 2 : text.ends_with('=') ? 1 : 0;
    for (std::size_t index = 0; index < text.size() - padding; ++index) {
        const char c = text[index];
        if (!g_ascii_isalnum(c) && c != '+' && c != '/') {
            return std::nullopt;
        }
    }
    gsize size = 0;
    const glib::GUniquePtr<guchar> bytes(g_base64_decode(text.c_str(), &size));
    // The length check above rounds up to whole groups, so text of the greatest length could still
    // decode to 262146 bytes, two too many.
    if (!bytes || size == 0 || size > SessionFile::largestHistory) {
        return std::nullopt;
    }
    return std::string(reinterpret_cast<const char*>(bytes.get()), size);
}

// Gives none when the entry has no address that may be shown again, and the caller counts it as
// dropped. Damage to anything else in the entry still brings the window back.
std::optional<SavedWindow> readWindow(const json& entry, const Site& site,
                                      std::size_t& historiesDropped) {
    if (!entry.is_object()) {
        return std::nullopt;
    }
    const auto url = entry.find("url");
    if (url == entry.end() || !url->is_string()) {
        return std::nullopt;
    }
    const auto parsed = Url::parse(url->get<std::string>());
    if (!parsed || !SessionFile::keepable(site, *parsed)) {
        return std::nullopt;
    }
    SavedWindow window;
    // The parsed form is kept, not the text of the file, so what was checked is also what gets
    // opened.
    window.url = parsed->string();
    window.frame.width = field(entry, "width", 0);
    window.frame.height = field(entry, "height", 0);
    // A size counts only as a pair: 1200 by 50 reads as 1200 and 0, and then both become 0, which
    // stands for no saved size.
    if (window.frame.width == 0 || window.frame.height == 0) {
        window.frame.width = window.frame.height = 0;
    }
    window.frame.maximized = field(entry, "maximized", false);
    window.frame.fullscreen = field(entry, "fullscreen", false);
    const double zoom = field(entry, "zoom", 1.0);
    window.zoom = Zoom::clamped(zoom);
    if (const auto history = entry.find("history"); history != entry.end()) {
        auto state = history->is_string() ? fromBase64(history->get<std::string>()) : std::nullopt;
        if (state) {
            window.history = std::move(*state);
        } else {
            // Counted only when a history was there but unusable; a window saved without one is
            // not a loss to report.
            ++historiesDropped;
        }
    }
    return window;
}

// A first pass over the text that builds nothing and stops at the first level too deep, so
// a file of brackets costs no more than its first few.
class NestingCheck final : public nlohmann::json_sax<json> {
public:
    enum class Outcome { fine, tooDeep, notJson };

    // The parser returns false both for broken JSON and when a callback stops it, so the flag
    // tells the two apart.
    static Outcome of(const std::string& text) {
        NestingCheck check;
        if (json::sax_parse(text, &check)) {
            return Outcome::fine;
        }
        return check.tooDeep_ ? Outcome::tooDeep : Outcome::notJson;
    }

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return deeper(); }
    bool key(string_t&) override { return true; }
    bool end_object() override { return shallower(); }
    bool start_array(std::size_t) override { return deeper(); }
    bool end_array() override { return shallower(); }
    bool parse_error(std::size_t, const std::string&, const json::exception&) override {
        return false;
    }

private:
    // Returning false ends the parse at once. Sixteen open levels pass and the seventeenth bracket
    // stops it.
    bool deeper() {
        tooDeep_ = ++depth_ > SessionFile::deepestNesting;
        return !tooDeep_;
    }
    bool shallower() {
        --depth_;
        return true;
    }

    std::size_t depth_ = 0;
    bool tooDeep_ = false;
};

// Only a whole size: a window is never given one side from here and the other by default.
std::optional<WindowFrame> readNewWindow(const json& file) {
    const auto entry = file.find("newWindow");
    if (entry == file.end() || !entry->is_object()) {
        return std::nullopt;
    }
    WindowFrame frame;
    frame.width = field(*entry, "width", 0);
    frame.height = field(*entry, "height", 0);
    if (frame.width == 0 || frame.height == 0) {
        return std::nullopt;
    }
    frame.maximized = field(*entry, "maximized", false);
    return frame;
}

}  // namespace

std::string SessionFile::siteKey(const Site& site) {
    return site.baseURL().string();
}

// Used when reading, so an address put into the file by hand meets the same rule. The API test
// matches whole path segments: "/api" and "/api/x" are refused, while "/apiary" is not.
bool SessionFile::keepable(const Site& site, const Url& url) {
    if (url.scheme() != "http" && url.scheme() != "https") {
        return false;
    }
    const ClassifiedUrl page = site.classify(url);
    if (page.kind != ClassifiedUrl::Kind::app) {
        return false;
    }
    return page.path != "/api" && !page.path.starts_with("/api/");
}

std::string SessionFile::write(const SavedSession& session,
                               const std::optional<WindowFrame>& newWindow) {
    json windows = json::array();
    for (const SavedWindow& window : session.windows) {
        json entry = {{"url", window.url},
                      {"maximized", window.frame.maximized},
                      {"fullscreen", window.frame.fullscreen},
                      {"zoom", window.zoom}};
        // Without a full size both members are left out, which reads back as 0 by 0.
        if (window.frame.width > 0 && window.frame.height > 0) {
            entry["width"] = window.frame.width;
            entry["height"] = window.frame.height;
        }
        // A history over the limit is left out here because the reader would refuse it and report
        // the window as damaged.
        if (!window.history.empty() && window.history.size() <= SessionFile::largestHistory) {
            entry["history"] = base64(window.history);
        }
        windows.push_back(std::move(entry));
    }
    json file = {{"version", version}, {"site", session.site}, {"windows", std::move(windows)}};
    if (session.front) {
        file["front"] = *session.front;
    }
    // A new window never opens in full screen.
    if (newWindow && newWindow->width > 0 && newWindow->height > 0) {
        file["newWindow"] = {{"width", newWindow->width},
                             {"height", newWindow->height},
                             {"maximized", newWindow->maximized}};
    }
    // Page addresses are ASCII once parsed, so nothing here can fail to encode.
    return file.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

// A filled problem means that nothing of the file was used. The session can also be missing
// without a problem, when the file belongs to another site.
SessionFile::Reading SessionFile::read(const std::string& text, const Site& site) {
    Reading reading;
    if (text.size() > largestFile) {
        reading.problem = "the file is larger than any the studio writes";
        return reading;
    }
    const NestingCheck::Outcome nesting = NestingCheck::of(text);
    if (nesting == NestingCheck::Outcome::tooDeep) {
        reading.problem = "the file nests deeper than any the studio writes";
        return reading;
    }
    // Parsed without exceptions, and only after the nesting check passed: a text that failed it
    // becomes a discarded value directly, so both kinds of bad JSON end in the same branch below.
    const json file = nesting == NestingCheck::Outcome::fine ? json::parse(text, nullptr, false)
                                                             : json(json::value_t::discarded);
    if (file.is_discarded()) {
        reading.problem = text.empty() ? "the file is empty" : "the file is not JSON";
        return reading;
    }
    if (!file.is_object()) {
        reading.problem = "the file holds no session";
        return reading;
    }
    const auto fileVersion = file.find("version");
    if (fileVersion == file.end() || !fileVersion->is_number_integer()) {
        reading.problem = "the file has no version";
        return reading;
    }
    // Checked before the other members are looked at, so a newer file with another layout is
    // reported as newer and not as one that holds no session.
    if (fileVersion->get<std::int64_t>() != version) {
        reading.problem = fileVersion->get<std::int64_t>() > version
                              ? "the file was written by a newer version"
                              : "the file has an unknown version";
        return reading;
    }
    const auto savedSite = file.find("site");
    const auto windows = file.find("windows");
    if (savedSite == file.end() || !savedSite->is_string() || windows == file.end() ||
        !windows->is_array()) {
        reading.problem = "the file holds no session";
        return reading;
    }
    // Read before the site is compared, so the size for new windows survives a switch to another
    // site.
    reading.newWindow = readNewWindow(file);
    if (savedSite->get<std::string>() != siteKey(site)) {
        reading.otherSite = true;
        return reading;
    }
    SavedSession session;
    session.site = siteKey(site);
    std::optional<std::size_t> front;
    // The parser stores whole numbers from zero up as unsigned, so a negative or fractional index
    // is ignored and no window is marked as the front one.
    if (const auto saved = file.find("front"); saved != file.end() && saved->is_number_unsigned()) {
        front = saved->get<std::size_t>();
    }
    for (std::size_t index = 0; index < windows->size(); ++index) {
        if (auto window = readWindow((*windows)[index], site, reading.historiesDropped)) {
            // The saved index counts entries in the file, but dropped windows shift the ones after
            // them. If front is 2 and entry 0 was dropped, the front window is now at 1. If the
            // front entry itself is dropped, front stays unset.
            if (front == index) {
                session.front = session.windows.size();
            }
            session.windows.push_back(std::move(*window));
        } else {
            ++reading.windowsDropped;
        }
    }
    reading.session = std::move(session);
    return reading;
}

}  // namespace quorla

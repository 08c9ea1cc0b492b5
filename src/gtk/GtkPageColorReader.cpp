#include "gtk/GtkPageColorReader.h"

#include <gtk/gtk.h>

#include "glib/GOutPtr.h"
#include "glib/GUniquePtr.h"

namespace quorla::gtk {
namespace {

Color toColor(const GdkRGBA& rgba) {
    return Color{rgba.red, rgba.green, rgba.blue, rgba.alpha};
}

// The page's colour as the window shows it: its theme colour, else its body's background.
// The engine reports the theme colour only when it composites with the GPU, so it is read here
// too: the first theme-color whose media matches, made a colour by a canvas, which leaves the
// page's document alone. Runs in a world of its own, so page scripts cannot fake the answer. A
// transparent body lets the root element's colour, and then the engine's white, show through.
constexpr const char* pageColorScript = R"JS(
(() => {
  const opaque = (color) => color && color !== "transparent" && !/^rgba\(.*,\s*0\)$/.test(color);
  const paint = document.createElement("canvas").getContext("2d");
  for (const meta of document.querySelectorAll("meta[name='theme-color' i]")) {
    const media = meta.getAttribute("media");
    if (media && !matchMedia(media).matches) continue;
    const content = (meta.getAttribute("content") || "").trim();
    if (!content || !CSS.supports("color", content)) continue;
    paint.fillStyle = "#000000";
    paint.fillStyle = content;
    if (opaque(paint.fillStyle)) return paint.fillStyle;
  }
  for (const element of [document.body, document.documentElement]) {
    if (!element) continue;
    const color = getComputedStyle(element).backgroundColor;
    if (opaque(color)) return color;
  }
  return "rgb(255, 255, 255)";
})()
)JS";

}  // namespace

GtkPageColorReader::GtkPageColorReader(WebKitWebView* view, PageLoadObserver& observer,
                                       const char* world)
    : view_(view),
      observer_(observer),
      world_(world),
      cancellable_(glib::GObjectRef<GCancellable>::adopt(g_cancellable_new())),
      themeColor_(view, "notify::theme-color", G_CALLBACK(onThemeColor), this) {}

GtkPageColorReader::~GtkPageColorReader() {
    g_cancellable_cancel(cancellable_.get());
}

std::optional<Color> GtkPageColorReader::color() const {
    GdkRGBA theme{};
    if (webkit_web_view_get_theme_color(view_, &theme) && theme.alpha > 0) {
        return toColor(theme);
    }
    return scriptedColor_;
}

void GtkPageColorReader::loadStarted() {
    scriptedColor_.reset();
}

void GtkPageColorReader::loadFinished() {
    webkit_web_view_evaluate_javascript(view_, pageColorScript, -1, world_, nullptr,
                                        cancellable_.get(), onPageColor, this);
}

void GtkPageColorReader::onThemeColor(WebKitWebView*, GParamSpec*, gpointer self) {
    static_cast<GtkPageColorReader*>(self)->observer_.webViewPageBackgroundChanged();
}

void GtkPageColorReader::onPageColor(GObject* view, GAsyncResult* result, gpointer self) {
    glib::GUniquePtr<GError> error;
    const auto value = glib::GObjectRef<JSCValue>::adopt(webkit_web_view_evaluate_javascript_finish(
        WEBKIT_WEB_VIEW(view), result, glib::GOutPtr(error)));
    if (!value) {
        // Cancelled means the reader is gone: do not touch it.
        return;
    }
    auto* reader = static_cast<GtkPageColorReader*>(self);
    const glib::GUniquePtr<char> text(
        jsc_value_is_string(value.get()) ? jsc_value_to_string(value.get()) : nullptr);
    GdkRGBA rgba{};
    if (text && gdk_rgba_parse(&rgba, text.get())) {
        reader->scriptedColor_ = toColor(rgba);
        reader->observer_.webViewPageBackgroundChanged();
    }
}

}  // namespace quorla::gtk

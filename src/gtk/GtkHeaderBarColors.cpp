#include "gtk/GtkHeaderBarColors.h"

#include <cstdio>

#include "values/Contrast.h"

namespace quorla::gtk {
namespace {

std::string cssColor(const Color& color) {
    char text[64];
    std::snprintf(text, sizeof text, "rgba(%d,%d,%d,%.3f)", static_cast<int>(color.red * 255 + 0.5),
                  static_cast<int>(color.green * 255 + 0.5),
                  static_cast<int>(color.blue * 255 + 0.5), color.alpha);
    return text;
}

}  // namespace

GtkHeaderBarColors::GtkHeaderBarColors(GtkWidget* window, int number)
    : window_(window),
      cssClass_("studio-window-" + std::to_string(number)),
      css_(glib::GObjectRef<GtkCssProvider>::adopt(gtk_css_provider_new())) {
    gtk_widget_add_css_class(window_, cssClass_.c_str());
    gtk_style_context_add_provider_for_display(gtk_widget_get_display(window_),
                                               GTK_STYLE_PROVIDER(css_.get()),
                                               GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
}

GtkHeaderBarColors::~GtkHeaderBarColors() {
    gtk_style_context_remove_provider_for_display(gtk_widget_get_display(window_),
                                                  GTK_STYLE_PROVIDER(css_.get()));
}

void GtkHeaderBarColors::paint(const Color& color) {
    color_ = color;
    // The header bar takes the page's colour; its text, menus and window controls take
    // whichever colour reads on it, in front and behind (the theme's dimming of a window
    // behind would take them below what reads). Everything else keeps the theme's colours;
    // the sign-in bar's padding rides along in the window's one style sheet.
    const std::string background = cssColor(color);
    const std::string foreground = cssColor(Contrast::readableOn(color));
    const std::string window = "window." + cssClass_;
    const std::string css =
        window + " { background-color: " + background + "; }\n" + window + " headerbar, " + window +
        " headerbar:backdrop { background-color: " + background + "; color: " + foreground +
        "; box-shadow: none; }\n" + window + " headerbar menubar { box-shadow: none; }\n" + window +
        " headerbar > windowhandle, " + window +
        " headerbar:backdrop > windowhandle { filter: none; }\n" + window + " .studio-floating, " +
        window + " .studio-floating:backdrop { color: " + foreground + "; }\n" + window +
        " .studio-bar { padding: 6px 12px; background-color: alpha(currentColor, 0.06); }\n";
#if GTK_CHECK_VERSION(4, 12, 0)
    gtk_css_provider_load_from_string(css_.get(), css.c_str());
#else
    gtk_css_provider_load_from_data(css_.get(), css.c_str(), static_cast<gssize>(css.size()));
#endif
}

}  // namespace quorla::gtk

// quorla-render-icon: renders the application's SVG icon to a PNG of the given size, for
// the desktops and software centres that look for an icon at a fixed size rather than
// the scalable one. Usage: quorla-render-icon SVG SIZE PNG
#include <gdk-pixbuf/gdk-pixbuf.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "Usage: quorla-render-icon SVG SIZE PNG\n");
        return 2;
    }
    const long size = std::strtol(argv[2], nullptr, 10);
    if (size < 8 || size > 1024) {
        std::fprintf(stderr, "quorla-render-icon: a size from 8 to 1024, not %s\n", argv[2]);
        return 2;
    }
    GError* error = nullptr;
    GdkPixbuf* icon = gdk_pixbuf_new_from_file_at_size(argv[1], static_cast<int>(size),
                                                       static_cast<int>(size), &error);
    if (icon == nullptr || !gdk_pixbuf_save(icon, argv[3], "png", &error, nullptr)) {
        std::fprintf(stderr, "quorla-render-icon: %s\n", error != nullptr ? error->message : "?");
        g_clear_error(&error);
        if (icon != nullptr) {
            g_object_unref(icon);
        }
        return 1;
    }
    g_object_unref(icon);
    return 0;
}

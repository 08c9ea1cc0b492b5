/*
 * Draws a widget into a texture with its window's own renderer, then either saves that as a PNG or
 * copies its pixels into memory for measuring. The measurements work on this copy: one finds the
 * most frequent opaque colour, the other the highest contrast within an inner widget's rectangle.
 * That rectangle is read from the live widgets at the time of the call, so the rendered widget
 * must still exist and its layout must be the one that was captured.
 */
#include "WidgetPixels.h"

#include <algorithm>
#include <map>

#include "glib/GObjectRef.h"
#include "values/Contrast.h"

namespace quorla::e2e {

namespace {

// The widget as its window's renderer draws it now, `scale` times its size.
glib::GObjectRef<GdkTexture> render(GtkWidget* widget, int scale) {
    const int width = gtk_widget_get_width(widget);
    const int height = gtk_widget_get_height(widget);
    GtkNative* native = gtk_widget_get_native(widget);
    GskRenderer* renderer = native != nullptr ? gtk_native_get_renderer(native) : nullptr;
    if (width <= 0 || height <= 0 || renderer == nullptr) {
        return {};
    }
    const auto paintable = glib::GObjectRef<GdkPaintable>::adopt(gtk_widget_paintable_new(widget));
    GtkSnapshot* snapshot = gtk_snapshot_new();
    // Scaling comes before the drawing, so glyphs are rendered at the larger size instead of
    // having finished pixels stretched.
    gtk_snapshot_scale(snapshot, static_cast<float>(scale), static_cast<float>(scale));
    gdk_paintable_snapshot(paintable.get(), snapshot, width, height);
    // This call also frees the snapshot, and gives null when nothing was drawn.
    GskRenderNode* node = gtk_snapshot_free_to_node(snapshot);
    if (node == nullptr) {
        return {};
    }
    // The fixed area makes the texture exactly the widget's size times the scale, whatever the
    // node's own bounds, so widget coordinates times the scale are pixel coordinates.
    const graphene_rect_t area = GRAPHENE_RECT_INIT(0, 0, static_cast<float>(width * scale),
                                                    static_cast<float>(height * scale));
    auto texture =
        glib::GObjectRef<GdkTexture>::adopt(gsk_renderer_render_texture(renderer, node, &area));
    gsk_render_node_unref(node);
    return texture;
}

}  // namespace

std::optional<WidgetPixels> WidgetPixels::of(GtkWidget* widget, int scale) {
    const auto texture = render(widget, scale);
    if (!texture) {
        return std::nullopt;
    }
    const int textureWidth = gdk_texture_get_width(texture.get());
    const int textureHeight = gdk_texture_get_height(texture.get());
    // Four bytes a pixel and no padding between rows; at() relies on this. In a texture 10 wide,
    // the pixel at x 3, y 2 starts at byte (2 * 10 + 3) * 4 = 92.
    std::vector<uint8_t> pixels(static_cast<size_t>(textureWidth) * textureHeight * 4);
    gdk_texture_download(texture.get(), pixels.data(), static_cast<size_t>(textureWidth) * 4);
    return WidgetPixels(widget, scale, textureWidth, textureHeight, std::move(pixels));
}

bool WidgetPixels::save(GtkWidget* widget, const std::string& path) {
    const auto texture = render(widget, 1);
    return texture && gdk_texture_save_to_png(texture.get(), path.c_str());
}

WidgetPixels::WidgetPixels(GtkWidget* widget, int scale, int width, int height,
                           std::vector<uint8_t> pixels)
    : widget_(widget), scale_(scale), width_(width), height_(height), pixels_(std::move(pixels)) {}

Color WidgetPixels::at(int x, int y) const {
    // Cairo's ARGB32 in the machine's byte order: blue, green, red, alpha on little-endian;
    // premultiplied, so an opaque pixel reads as it is.
    const uint8_t* pixel = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    return Color{pixel[2] / 255.0, pixel[1] / 255.0, pixel[0] / 255.0, pixel[3] / 255.0};
}

Color WidgetPixels::background() const {
    std::map<uint32_t, int> counts;
    for (size_t i = 0; i + 3 < pixels_.size(); i += 4) {
        // Only what is painted: a popover's shadow margin is see-through, and no fill.
        if (pixels_[i + 3] == 0xff) {
            // The key holds blue in its high byte and red in its low one, so pure red is 0x0000ff;
            // the unpacking below follows the same order.
            ++counts[(uint32_t{pixels_[i]} << 16) | (uint32_t{pixels_[i + 1]} << 8) |
                     pixels_[i + 2]];
        }
    }
    if (counts.empty()) {
        return Color{0, 0, 0, 0};
    }
    // On a tie the smallest key wins, as the map is sorted and the first maximum is returned.
    const auto most = std::max_element(counts.begin(), counts.end(),
                                       [](auto& a, auto& b) { return a.second < b.second; });
    const uint32_t bgr = most->first;
    return Color{(bgr & 0xff) / 255.0, ((bgr >> 8) & 0xff) / 255.0, ((bgr >> 16) & 0xff) / 255.0,
                 1};
}

double WidgetPixels::strongestContrast(GtkWidget* inner, const Color& against) const {
    graphene_rect_t bounds;
    if (!gtk_widget_compute_bounds(inner, widget_, &bounds)) {
        // 1 is the ratio of a colour to itself, so an inner widget that cannot be placed counts as
        // not standing out at all.
        return 1;
    }
    const auto scale = static_cast<float>(scale_);
    // Keeps the rectangle inside the pixels: at scale 2 in a widget 100 wide, an inner one from 60
    // to 110 covers columns 120 to 199. With no overlap the loops do not run and the result stays
    // 1.
    const int left = std::clamp(static_cast<int>(bounds.origin.x * scale), 0, width_);
    const int top = std::clamp(static_cast<int>(bounds.origin.y * scale), 0, height_);
    const int right =
        std::clamp(static_cast<int>((bounds.origin.x + bounds.size.width) * scale), 0, width_);
    const int bottom =
        std::clamp(static_cast<int>((bounds.origin.y + bounds.size.height) * scale), 0, height_);
    double strongest = 1;
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            strongest = std::max(strongest, Contrast::ratio(at(x, y), against));
        }
    }
    return strongest;
}

}  // namespace quorla::e2e

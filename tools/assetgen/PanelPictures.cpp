#include "PanelPictures.h"
#include "Canvas.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

namespace {}  // namespace

// Pixel by pixel: the rim is two pixels wide, and the mask and its invert add up to opaque.
Picture DrawCircleMask(int size, int radius, bool invert) {
    Picture picture(size, size);
    const double centre = size / 2.0;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const double distance = std::hypot(x + 0.5 - centre, y + 0.5 - centre);
            const double open = std::clamp((radius + 1.0 - distance) / 2.0, 0.0, 1.0);
            const double alpha = invert ? open : 1.0 - open;
            // Deep water for the mask, a pale glow for the invert (the mask dialog draws both in
            // its backdrop's black; the gallery shows the invert faintly as it is).
            uint8_t* pixel = picture.Pixel(x, y);
            pixel[0] = invert ? 200 : 8;
            pixel[1] = invert ? 235 : 16;
            pixel[2] = invert ? 255 : 32;
            pixel[3] = uint8_t(std::lround(alpha * 255));
        }
    }
    return picture;
}

Picture DrawWindowFrame(int width, int height, int border) {
    Canvas canvas(width, height);
    cairo_t* cr = canvas.Cr();
    const double innerWidth = width - 2.0 * border, innerHeight = height - 2.0 * border;
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    RoundedRectPath(cr, 0.5, 0.5, width - 1, height - 1, border);
    RoundedRectPath(cr, border, border, innerWidth, innerHeight, border * 0.6);
    cairo_pattern_t* wood = cairo_pattern_create_linear(0, 0, width, height);
    cairo_pattern_add_color_stop_rgb(wood, 0, 0.62, 0.4, 0.2);
    cairo_pattern_add_color_stop_rgb(wood, 1, 0.35, 0.2, 0.08);
    cairo_set_source(cr, wood);
    cairo_fill(cr);
    // The cross that splits the window into panes.
    const double bar = std::max(4.0, border * 0.4);
    cairo_rectangle(cr, width / 2.0 - bar / 2, border, bar, innerHeight);
    cairo_rectangle(cr, border, height / 2.0 - bar / 2, innerWidth, bar);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_set_source(cr, wood);
    cairo_fill(cr);
    cairo_pattern_destroy(wood);
    // Grain: thin darker lines along the frame.
    for (int i = 1; i < 4; ++i) {
        const double inset = border * i / 4.0;
        RoundedRectPath(cr, inset, inset, width - 2 * inset, height - 2 * inset, border * 0.8);
        cairo_set_source_rgba(cr, 0.2, 0.1, 0.02, 0.25);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    }
    return canvas.ToPicture();
}

Picture DrawDialogCard(int width, int height, bool titleBand) {
    Canvas canvas(width, height);
    cairo_t* cr = canvas.Cr();
    RoundedRectPath(cr, 2, 2, width - 4, height - 4, 16);
    cairo_pattern_t* sea = cairo_pattern_create_linear(0, 0, 0, height);
    cairo_pattern_add_color_stop_rgb(sea, 0, 0.12, 0.32, 0.48);
    cairo_pattern_add_color_stop_rgb(sea, 1, 0.04, 0.14, 0.24);
    cairo_set_source(cr, sea);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(sea);
    cairo_set_source_rgb(cr, 0.85, 0.7, 0.35);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    if (!titleBand) return canvas.ToPicture();
    // The title band across the top.
    cairo_rectangle(cr, 14, 14, width - 28, 40);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.12);
    cairo_fill(cr);
    return canvas.ToPicture();
}

}  // namespace assetgen

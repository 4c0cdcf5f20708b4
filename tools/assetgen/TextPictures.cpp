/*
 * Draws the coin that stands inline in text: a dark disc, a gold radial fill inset by two pixels
 * so the dark edge shows as a rim, and a thin ring stamped in the middle.
 */
#include "TextPictures.h"
#include "Canvas.h"

namespace assetgen {

namespace {}  // namespace

Picture DrawCoinIcon(int size) {
    Canvas canvas(size, size);
    cairo_t* cr = canvas.Cr();
    const double c = size / 2.0;
    cairo_arc(cr, c, c, c - 0.5, 0, 2 * kPi);
    cairo_set_source_rgb(cr, 0.55, 0.38, 0.05);
    cairo_fill(cr);
    cairo_arc(cr, c, c, c - 2, 0, 2 * kPi);
    // The gradient's inner circle sits up and left of the centre, so the palest stop makes a
    // highlight there.
    cairo_pattern_t* gold = cairo_pattern_create_radial(c * 0.7, c * 0.6, 0.5, c, c, c);
    cairo_pattern_add_color_stop_rgb(gold, 0, 1.0, 0.96, 0.7);
    cairo_pattern_add_color_stop_rgb(gold, 0.5, 0.98, 0.8, 0.2);
    cairo_pattern_add_color_stop_rgb(gold, 1, 0.8, 0.58, 0.1);
    cairo_set_source(cr, gold);
    cairo_fill(cr);
    cairo_pattern_destroy(gold);
    // The stamp in the middle: a small ring.
    cairo_arc(cr, c, c, c * 0.45, 0, 2 * kPi);
    cairo_set_source_rgba(cr, 0.6, 0.42, 0.05, 0.8);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
    return canvas.ToPicture();
}

}  // namespace assetgen

/*
 * Draws the help and hint panels' pictures with cairo, one Canvas per call, returned through
 * ToPicture. StarPath, CardFill and CardRim are shared helpers. The two hint pieces use the same
 * card fill and rim so their edges match where they meet.
 */
#include "HelpPictures.h"
#include "Canvas.h"

#include <cairo.h>
#include <cmath>

namespace assetgen {

namespace {

// Ten vertices 36 degrees apart, starting at the top, alternating between the outer and inner
// radius. For size 32, the outer radius is 14.5 and the inner is 6.72.
void StarPath(cairo_t* cr, double c, double outer, double inner) {
    for (int i = 0; i < 10; ++i) {
        const double angle = -kPi / 2 + i * kPi / 5;
        const double r = i % 2 == 0 ? outer : inner;
        if (i == 0)
            cairo_move_to(cr, c + std::cos(angle) * r, c + std::sin(angle) * r);
        else
            cairo_line_to(cr, c + std::cos(angle) * r, c + std::sin(angle) * r);
    }
    cairo_close_path(cr);
}

// The card colour of the hint's two pieces, so they join without a seam.
void CardFill(cairo_t* cr) { cairo_set_source_rgba(cr, 0.98, 0.94, 0.80, 0.96); }
void CardRim(cairo_t* cr) {
    cairo_set_source_rgb(cr, 0.55, 0.38, 0.12);
    cairo_set_line_width(cr, 3);
}

}  // namespace

Picture DrawTooltipFrame(int size, int border) {
    Canvas canvas(size, size);
    cairo_t* cr = canvas.Cr();
    const double half = border / 2.0;
    // The rim line is centred half a border in, so it stays on the canvas. For size 64 and border
    // 12, the rectangle spans 6 to 58, with a corner radius of 7.2 and a line width of 5.4.
    RoundedRectPath(cr, half, half, size - border, size - border, border * 0.6);
    cairo_set_source_rgba(cr, 0.05, 0.12, 0.22, 0.88);
    FillAndOutline(cr, 0.92, 0.76, 0.36, border * 0.45);
    return canvas.ToPicture();
}

Picture DrawDescriptionPanel(int width, int height) {
    Canvas canvas(width, height);
    cairo_t* cr = canvas.Cr();
    RoundedRectPath(cr, 3, 3, width - 6, height - 6, 14);
    cairo_pattern_t* sand = cairo_pattern_create_linear(0, 0, 0, height);
    cairo_pattern_add_color_stop_rgba(sand, 0, 0.96, 0.90, 0.72, 0.97);
    cairo_pattern_add_color_stop_rgba(sand, 1, 0.86, 0.76, 0.55, 0.97);
    cairo_set_source(cr, sand);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(sand);
    cairo_set_source_rgb(cr, 0.45, 0.30, 0.10);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    return canvas.ToPicture();
}

Picture DrawInfoLine(int width, int height) {
    Canvas canvas(width, height);
    cairo_t* cr = canvas.Cr();
    cairo_pattern_t* gold = cairo_pattern_create_linear(0, 0, width, 0);
    cairo_pattern_add_color_stop_rgba(gold, 0, 0.85, 0.60, 0.15, 0);
    cairo_pattern_add_color_stop_rgba(gold, 0.5, 0.75, 0.50, 0.10, 1);
    cairo_pattern_add_color_stop_rgba(gold, 1, 0.85, 0.60, 0.15, 0);
    // The band covers the middle half of the height. Its alpha rises from 0 at the sides to 1 at
    // the centre.
    cairo_rectangle(cr, 0, height * 0.25, width, height * 0.5);
    cairo_set_source(cr, gold);
    cairo_fill(cr);
    cairo_pattern_destroy(gold);
    return canvas.ToPicture();
}

Picture DrawRatingStar(int size, bool lit) {
    Canvas canvas(size, size);
    cairo_t* cr = canvas.Cr();
    const double c = size / 2.0;
    StarPath(cr, c, c - 1.5, c * 0.42);
    if (lit) {
        // The glow's centre is raised to 0.8c, so the star is brightest above its middle.
        cairo_pattern_t* glow = cairo_pattern_create_radial(c, c * 0.8, 0, c, c, c);
        cairo_pattern_add_color_stop_rgb(glow, 0, 1.0, 0.95, 0.55);
        cairo_pattern_add_color_stop_rgb(glow, 1, 0.95, 0.62, 0.08);
        cairo_set_source(cr, glow);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(glow);
        cairo_set_source_rgb(cr, 0.55, 0.32, 0.02);
    } else {
        // An unlit star gets a faint translucent fill and a grey outline.
        cairo_set_source_rgba(cr, 0.4, 0.4, 0.45, 0.35);
        cairo_fill_preserve(cr);
        cairo_set_source_rgb(cr, 0.35, 0.35, 0.4);
    }
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    return canvas.ToPicture();
}

// Rows run from the top here: the top piece's rounded corners are in its first rows.
Picture DrawHintTop(int width, int height) {
    Canvas canvas(width, height);
    cairo_t* cr = canvas.Cr();
    const double r = 16;
    // The outline stays open along the bottom edge. The fill closes it implicitly, but the stroke
    // draws no line there, so the card continues into the stretched middle. The 1.5-pixel inset
    // keeps the 3-pixel rim inside the canvas.
    cairo_move_to(cr, 1.5, height);
    cairo_line_to(cr, 1.5, r + 1.5);
    cairo_arc(cr, r + 1.5, r + 1.5, r, kPi, 3 * kPi / 2);
    cairo_line_to(cr, width - r - 1.5, 1.5);
    cairo_arc(cr, width - r - 1.5, r + 1.5, r, 3 * kPi / 2, 2 * kPi);
    cairo_line_to(cr, width - 1.5, height);
    CardFill(cr);
    cairo_fill_preserve(cr);
    CardRim(cr);
    cairo_stroke(cr);
    return canvas.ToPicture();
}

Picture DrawHintBottom(int width, int height) {
    Canvas canvas(width, height);
    cairo_t* cr = canvas.Cr();
    const double r = 16;
    cairo_move_to(cr, 1.5, 0);
    cairo_line_to(cr, 1.5, height - r - 1.5);
    // A negative arc from angle pi to pi/2 rounds the lower-left corner, since cairo's y axis runs
    // down. This piece is open along its top edge.
    cairo_arc_negative(cr, r + 1.5, height - r - 1.5, r, kPi, kPi / 2);
    cairo_line_to(cr, width - r - 1.5, height - 1.5);
    cairo_arc_negative(cr, width - r - 1.5, height - r - 1.5, r, kPi / 2, 0);
    cairo_line_to(cr, width - 1.5, 0);
    CardFill(cr);
    cairo_fill_preserve(cr);
    CardRim(cr);
    cairo_stroke(cr);
    return canvas.ToPicture();
}

}  // namespace assetgen

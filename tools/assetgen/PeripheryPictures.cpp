/*
 * Draws the periphery pictures with cairo on a Canvas: a filled and outlined arrow, the two layers
 * of a letter bubble, and a logo letter centred by its ink box. The two bubble layers share one
 * size and centre, so they line up when stacked.
 */
#include "PeripheryPictures.h"
#include "Canvas.h"

#include <cairo.h>

namespace assetgen {

namespace {}  // namespace

Picture DrawPointingArrow(int width, int height) {
    Canvas canvas(width, height);
    cairo_t* cr = canvas.Cr();
    // For 64×32 the head is 28.8 long and the shaft reaches 7.04 either side of the middle, so the
    // shaft spans rows 8.96 to 23.04 and the head starts at column 35.2. The 2-pixel inset keeps
    // the 2-wide outline inside the picture.
    const double w = width, h = height, head = w * 0.45, shaft = h * 0.22;
    cairo_move_to(cr, 2, h / 2 - shaft);
    cairo_line_to(cr, w - head, h / 2 - shaft);
    cairo_line_to(cr, w - head, 2);
    cairo_line_to(cr, w - 2, h / 2);
    cairo_line_to(cr, w - head, h - 2);
    cairo_line_to(cr, w - head, h / 2 + shaft);
    cairo_line_to(cr, 2, h / 2 + shaft);
    cairo_close_path(cr);
    cairo_pattern_t* gold = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(gold, 0, 1.0, 0.92, 0.45);
    cairo_pattern_add_color_stop_rgb(gold, 1, 0.85, 0.55, 0.1);
    cairo_set_source(cr, gold);
    // fill_preserve keeps the path so the outline can stroke it.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(gold);
    cairo_set_source_rgb(cr, 0.35, 0.2, 0.02);
    cairo_set_line_width(cr, 2);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    return canvas.ToPicture();
}

Picture DrawLogoBubbleBack(int size) {
    Canvas canvas(size, size);
    cairo_t* cr = canvas.Cr();
    const double c = size / 2.0;
    cairo_arc(cr, c, c, c - 2, 0, 2 * kPi);
    // The inner circle sits below the centre, which shifts the faint middle of the fade downwards
    // while alpha climbs to 0.6 at the rim. The disc is inset by 2 so its edge is not cut off.
    cairo_pattern_t* body = cairo_pattern_create_radial(c, c * 1.2, 1, c, c, c);
    cairo_pattern_add_color_stop_rgba(body, 0, 0.3, 0.7, 0.9, 0.15);
    cairo_pattern_add_color_stop_rgba(body, 0.8, 0.2, 0.55, 0.85, 0.35);
    cairo_pattern_add_color_stop_rgba(body, 1, 0.15, 0.45, 0.8, 0.6);
    cairo_set_source(cr, body);
    cairo_fill(cr);
    cairo_pattern_destroy(body);
    return canvas.ToPicture();
}

Picture DrawLogoBubbleFront(int size) {
    Canvas canvas(size, size);
    cairo_t* cr = canvas.Cr();
    const double c = size / 2.0;
    // With radius c-3 and width 3, the rim covers c-4.5 to c-1.5 from the centre, which stays
    // inside the picture.
    cairo_arc(cr, c, c, c - 3, 0, 2 * kPi);
    cairo_set_source_rgba(cr, 0.85, 0.95, 1.0, 0.85);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // The highlight in the upper left (rows run from the top here).
    cairo_arc(cr, c * 0.65, c * 0.6, c * 0.22, 0, 2 * kPi);
    cairo_pattern_t* shine = cairo_pattern_create_radial(c * 0.65, c * 0.6, 0, c * 0.65, c * 0.6, c * 0.22);
    cairo_pattern_add_color_stop_rgba(shine, 0, 1, 1, 1, 0.9);
    cairo_pattern_add_color_stop_rgba(shine, 1, 1, 1, 1, 0);
    cairo_set_source(cr, shine);
    cairo_fill(cr);
    cairo_pattern_destroy(shine);
    return canvas.ToPicture();
}

Picture DrawLogoLetter(int width, int height, const std::string& letter) {
    Canvas canvas(width, height);
    cairo_t* cr = canvas.Cr();
    canvas.SetFont("DejaVuSerif-Bold.ttf", height * 0.8);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, letter.c_str(), &extents);
    // Centres the ink, not the advance: subtracting the bearings moves the glyph's box, whose top
    // lies y_bearing above the baseline, into the middle.
    const double x = (width - extents.width) / 2 - extents.x_bearing;
    const double y = (height - extents.height) / 2 - extents.y_bearing;
    cairo_move_to(cr, x, y);
    cairo_text_path(cr, letter.c_str());
    cairo_set_source_rgb(cr, 1, 1, 1);
    FillAndOutline(cr, 0.05, 0.2, 0.4, 2);
    return canvas.ToPicture();
}

}  // namespace assetgen

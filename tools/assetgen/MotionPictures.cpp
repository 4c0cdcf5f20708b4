/*
 * Draws the pictures of the motion page with cairo, each on a fresh Canvas sized from the
 * arguments. Most follow one pattern: build a path, fill it with a gradient or flat colour while
 * keeping the path, stroke the outline, then add details. Egg is the shared helper; it appends an
 * ellipse to the current path by scaling a unit circle, and callers then choose the colour and
 * fill. DrawHatchingFrame picks what to draw from its frame number. DrawSlidingPanel is the only
 * one that writes text, through the Canvas font calls.
 */
#include "MotionPictures.h"
#include "Canvas.h"

#include <cmath>

namespace assetgen {

namespace {

// save and restore undo the translation and scale once the arc is added. The ellipse stays in the
// path because cairo stores path points in device space as they are added.
void Egg(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
}

}  // namespace

Picture DrawSlidingPanel(int width, int height, const std::string& text) {
    Canvas canvas(width, height);
    cairo_t* cr = canvas.Cr();
    // Inset by 4 so the 6-px rope, centred on the edge, reaches to 1 px from the border and is not
    // cut off.
    RoundedRectPath(cr, 4, 4, width - 8, height - 8, 18);
    cairo_pattern_t* sand = cairo_pattern_create_linear(0, 0, 0, height);
    cairo_pattern_add_color_stop_rgb(sand, 0, 0.93, 0.84, 0.62);
    cairo_pattern_add_color_stop_rgb(sand, 1, 0.78, 0.64, 0.42);
    cairo_set_source(cr, sand);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(sand);
    // The rope: a thick brown line with light dashes over it.
    cairo_set_source_rgb(cr, 0.45, 0.3, 0.15);
    cairo_set_line_width(cr, 6);
    cairo_stroke_preserve(cr);
    // Dashes of 6 on and 6 off, drawn over the thick line in a narrower, lighter stroke, give the
    // rope its look. The dash is cleared afterwards so later strokes on this context are solid.
    const double dashes[] = {6, 6};
    cairo_set_dash(cr, dashes, 2, 0);
    cairo_set_source_rgb(cr, 0.7, 0.55, 0.3);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    canvas.SetFont("DejaVuSans-Bold.ttf", 16);
    canvas.SetColor(0.3, 0.2, 0.1);
    // The text is centred horizontally at a fixed 30 px down, whatever the panel's height.
    canvas.CentredText(text, width / 2.0, 30);
    return canvas.ToPicture();
}

Picture DrawPlaque(int width, int height, double red, double green, double blue) {
    Canvas canvas(width, height);
    cairo_t* cr = canvas.Cr();
    // A corner radius of 0.4 of the height nearly rounds the ends into a pill, and the colour's
    // alpha of 0.85 lets the background show through.
    RoundedRectPath(cr, 1, 1, width - 2, height - 2, height * 0.4);
    cairo_set_source_rgba(cr, red, green, blue, 0.85);
    FillAndOutline(cr, 0.5, 0.8, 0.85, 2);
    return canvas.ToPicture();
}

Picture DrawStarfish(int size) {
    Canvas canvas(size, size);
    cairo_t* cr = canvas.Cr();
    const double c = size / 2.0;
    // The outline starts at the top tip (c, 2) and then places ten points, alternating between the
    // outer radius c - 2 on even steps and the inner radius 0.42c on odd ones; step 10 lands back
    // on the top tip. For size 64 the radii are 30 and 13.44.
    cairo_move_to(cr, c, 2);
    for (int i = 1; i <= 10; ++i) {
        const double angle = -kPi / 2 + i * kPi / 5;
        const double r = i % 2 == 0 ? c - 2 : c * 0.42;
        cairo_line_to(cr, c + std::cos(angle) * r, c + std::sin(angle) * r);
    }
    cairo_close_path(cr);
    cairo_pattern_t* body = cairo_pattern_create_radial(c, c, 2, c, c, c);
    cairo_pattern_add_color_stop_rgb(body, 0, 1.0, 0.75, 0.4);
    cairo_pattern_add_color_stop_rgb(body, 1, 0.85, 0.35, 0.15);
    cairo_set_source(cr, body);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(body);
    cairo_set_source_rgb(cr, 0.6, 0.22, 0.08);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // Dots along the arms.
    cairo_set_source_rgb(cr, 1.0, 0.9, 0.7);
    // Three dots per arm sit at 0.2, 0.4 and 0.6 of the half-size from the centre. Each dot is
    // filled on its own: filling clears the current point, which keeps cairo_arc from joining the
    // new dot to the previous one with a line.
    for (int arm = 0; arm < 5; ++arm) {
        const double angle = -kPi / 2 + arm * 2 * kPi / 5;
        for (int d = 1; d <= 3; ++d) {
            const double r = c * 0.2 * d;
            cairo_arc(cr, c + std::cos(angle) * r, c + std::sin(angle) * r, 1.6, 0, 2 * kPi);
            cairo_fill(cr);
        }
    }
    return canvas.ToPicture();
}

Picture DrawScallop(int width, int height) {
    Canvas canvas(width, height);
    cairo_t* cr = canvas.Cr();
    const double cx = width / 2.0;
    // The hinge sits 4 px above the bottom. The radius is the smaller of half the width less 2 and
    // the height less 8, so the fan fits both ways.
    const double base = height - 4.0;
    const double r = std::fmin(width / 2.0 - 2, height - 8.0);
    // The fan, then its ribs, then the hinge.
    cairo_move_to(cr, cx, base);
    // Starting at the hinge, the arc from 1.08 pi to 1.92 pi runs over the top (y grows downwards)
    // and spans about 151 degrees. cairo joins the start point to the arc's beginning, and closing
    // the path makes a wedge.
    cairo_arc(cr, cx, base, r, kPi * 1.08, kPi * 1.92);
    cairo_close_path(cr);
    cairo_pattern_t* shell = cairo_pattern_create_radial(cx, base, 2, cx, base, r);
    cairo_pattern_add_color_stop_rgb(shell, 0, 1.0, 0.95, 0.9);
    cairo_pattern_add_color_stop_rgb(shell, 1, 0.95, 0.6, 0.65);
    cairo_set_source(cr, shell);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(shell);
    cairo_set_source_rgb(cr, 0.7, 0.35, 0.4);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    for (int rib = 1; rib < 8; ++rib) {
        // Seven ribs split the fan's 0.84 pi span into eight equal parts and stop at 95% of the
        // radius, inside the rim. They are stroked together in one call.
        const double angle = kPi * (1.08 + 0.84 * rib / 8.0);
        cairo_move_to(cr, cx, base);
        cairo_line_to(cr, cx + std::cos(angle) * r * 0.95, base + std::sin(angle) * r * 0.95);
    }
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    RoundedRectPath(cr, cx - 8, base - 4, 16, 7, 3);
    cairo_set_source_rgb(cr, 0.85, 0.5, 0.55);
    cairo_fill(cr);
    return canvas.ToPicture();
}

Picture DrawHatchingFrame(int size, int frame) {
    Canvas canvas(size, size);
    cairo_t* cr = canvas.Cr();
    const double c = size / 2.0;
    // A sandy bed under every frame.
    Egg(cr, c, size * 0.86, size * 0.42, size * 0.1);
    cairo_set_source_rgb(cr, 0.85, 0.75, 0.5);
    cairo_fill(cr);
    // Frames below 2, including negative ones, show the whole egg; every value from 2 upwards
    // draws the hatched fry.
    if (frame < 2) {
        Egg(cr, c, size * 0.52, size * 0.26, size * 0.32);
        // The highlight centre is a fixed 6 px left of the egg's centre and higher up, so the
        // shell is lit from the upper left.
        cairo_pattern_t* shell = cairo_pattern_create_radial(c - 6, size * 0.42, 2, c, size * 0.52, size * 0.32);
        cairo_pattern_add_color_stop_rgb(shell, 0, 1, 1, 0.95);
        cairo_pattern_add_color_stop_rgb(shell, 1, 0.85, 0.8, 0.65);
        cairo_set_source(cr, shell);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(shell);
        cairo_set_source_rgb(cr, 0.55, 0.5, 0.4);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
        if (frame == 1) {
            // A zigzag crack round its middle.
            cairo_move_to(cr, c - size * 0.25, size * 0.48);
            // Eight steps of 0.0625 of the size span half the size, from c - 0.25 to c + 0.25
            // times it. Odd points rise to 42% of the height and even points return to 48%.
            for (int i = 1; i <= 8; ++i)
                cairo_line_to(cr, c - size * 0.25 + i * size * 0.0625, size * (i % 2 == 0 ? 0.48 : 0.42));
            cairo_set_source_rgb(cr, 0.35, 0.25, 0.15);
            cairo_set_line_width(cr, 2);
            cairo_stroke(cr);
        }
        return canvas.ToPicture();
    }
    // The empty halves and the fry swimming up from them.
    cairo_set_source_rgb(cr, 0.92, 0.88, 0.75);
    // Two flat shell halves on either side of the bed, then the fry above them.
    Egg(cr, c - size * 0.2, size * 0.74, size * 0.12, size * 0.07);
    cairo_fill(cr);
    Egg(cr, c + size * 0.2, size * 0.76, size * 0.12, size * 0.06);
    cairo_fill(cr);
    Egg(cr, c, size * 0.38, size * 0.2, size * 0.11);
    cairo_set_source_rgb(cr, 1.0, 0.6, 0.2);
    cairo_fill(cr);
    // The tail triangle is on the right and the eye on the left, so the fry faces left.
    cairo_move_to(cr, c + size * 0.16, size * 0.38);
    cairo_line_to(cr, c + size * 0.32, size * 0.28);
    cairo_line_to(cr, c + size * 0.32, size * 0.48);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0.1, 0.1, 0.15);
    cairo_arc(cr, c - size * 0.1, size * 0.36, size * 0.03, 0, 2 * kPi);
    cairo_fill(cr);
    return canvas.ToPicture();
}

}  // namespace assetgen

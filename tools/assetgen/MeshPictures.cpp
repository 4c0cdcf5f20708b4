/*
 * Draws the mesh sprites and the layers and frames of the mesh animation sample as cairo pictures,
 * each on a fresh Canvas of the requested size. Shapes are mostly built from fractions of the
 * width and height, so they scale with the picture. Ray, the only helper, fills a trapezoid with a
 * warm white that fades from a given opacity at the top to nothing at the bottom; DrawLightRays
 * uses it. The water, light and shade layers cover the whole canvas with gradients.
 * DrawRippleFrame shifts its rings by the given time, so a sequence of frames loops.
 */
#include "MeshPictures.h"
#include "Canvas.h"

#include <cmath>

namespace assetgen {

namespace {

// A vertical band fading from `top` opacity at the top edge to nothing at the bottom.
void Ray(cairo_t* cr, double x, double topWidth, double bottomWidth, double height, double top) {
    // The gradient runs in user space from y 0 to height whatever the x, so every ray fades over
    // the same rows.
    cairo_pattern_t* fade = cairo_pattern_create_linear(0, 0, 0, height);
    cairo_pattern_add_color_stop_rgba(fade, 0, 1, 0.98, 0.85, top);
    cairo_pattern_add_color_stop_rgba(fade, 1, 1, 0.98, 0.85, 0);
    // The top edge is topWidth wide and the bottom edge bottomWidth wide, both centred on x.
    cairo_move_to(cr, x - topWidth / 2, 0);
    cairo_line_to(cr, x + topWidth / 2, 0);
    cairo_line_to(cr, x + bottomWidth / 2, height);
    cairo_line_to(cr, x - bottomWidth / 2, height);
    cairo_close_path(cr);
    cairo_set_source(cr, fade);
    cairo_fill(cr);
    cairo_pattern_destroy(fade);
}

}  // namespace

Picture DrawSail(int width, int height) {
    Canvas canvas(width, height);
    cairo_t* cr = canvas.Cr();
    const double w = width, h = height;
    // The mast, then a sail that bellies to the right, striped like a toy boat's.
    cairo_set_source_rgb(cr, 0.45, 0.28, 0.12);
    cairo_rectangle(cr, w * 0.1, h * 0.04, w * 0.06, h * 0.94);
    cairo_fill(cr);
    // The sail path is built by a lambda because it is needed twice. cairo_clip consumes the
    // current path, so the outline has to be rebuilt for the final stroke.
    auto sail = [cr, w, h] {
        cairo_move_to(cr, w * 0.17, h * 0.06);
        cairo_curve_to(cr, w * 0.7, h * 0.3, w * 0.95, h * 0.7, w * 0.92, h * 0.92);
        cairo_line_to(cr, w * 0.17, h * 0.92);
        cairo_close_path(cr);
    };
    sail();
    cairo_set_source_rgb(cr, 0.98, 0.95, 0.86);
    cairo_fill_preserve(cr);
    // save and restore limit the clip to the stripes; without them, the outline stroke would also
    // be clipped to the sail.
    cairo_save(cr);
    cairo_clip(cr);
    cairo_set_source_rgb(cr, 0.85, 0.2, 0.15);
    for (int stripe = 0; stripe < 3; ++stripe) {
        // Three full-width bands at 30%, 52% and 74% of the height, each 8% tall, clipped to the
        // sail's shape.
        cairo_rectangle(cr, 0, h * (0.3 + stripe * 0.22), w, h * 0.08);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    sail();
    cairo_set_source_rgb(cr, 0.3, 0.22, 0.15);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    return canvas.ToPicture();
}

Picture DrawLightRays(int width, int height) {
    Canvas canvas(width, height);
    cairo_t* cr = canvas.Cr();
    const double w = width, h = height;
    // Each row is {centre x, top width, top opacity}; x and width are fractions of the width, and
    // opacity is absolute. The bottom is 2.2 times the top width. For width 200, the second ray is
    // centred at 76, widens from 28 to 61.6 px and starts at 0.7 opacity.
    const double rays[][3] = {{0.15, 0.10, 0.55}, {0.38, 0.14, 0.7}, {0.6, 0.08, 0.45}, {0.82, 0.12, 0.6}};
    for (const auto& r : rays) Ray(cr, w * r[0], w * r[1], w * r[1] * 2.2, h, r[2]);
    return canvas.ToPicture();
}

Picture DrawTentacle(int size) {
    Canvas canvas(size, size);
    cairo_t* cr = canvas.Cr();
    const double s = size;
    // Five arms of an anemone from its centre, thick at the root and rounded at the tip.
    for (int arm = 0; arm < 5; ++arm) {
        // Arms start straight up (-pi/2) and step by 72 degrees; (c, n) is the arm's direction.
        const double angle = -kPi / 2 + arm * 2 * kPi / 5;
        const double c = std::cos(angle), n = std::sin(angle);
        cairo_move_to(cr, s / 2, s / 2);
        // The two control points lean to opposite sides of the arm along the perpendicular (-n,
        // c), by 0.1 and 0.08 of the size, which gives each arm an S-bend. The tip lies 0.44 of
        // the size from the centre.
        cairo_curve_to(cr, s / 2 + c * s * 0.2 - n * s * 0.1, s / 2 + n * s * 0.2 + c * s * 0.1,
            s / 2 + c * s * 0.35 + n * s * 0.08, s / 2 + n * s * 0.35 - c * s * 0.08, s / 2 + c * s * 0.44,
            s / 2 + n * s * 0.44);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_width(cr, s * 0.11);
        cairo_set_source_rgb(cr, 0.55, 0.12, 0.35);
        // The same path is stroked twice: first a dark outline 0.11 of the size wide, then a
        // lighter core 0.07 wide. This leaves a dark rim of 0.02 of the size on each side.
        cairo_stroke_preserve(cr);
        cairo_set_line_width(cr, s * 0.07);
        cairo_set_source_rgb(cr, 0.95, 0.45, 0.65);
        cairo_stroke(cr);
    }
    // The centre disc is drawn last, covering the arms' overlapping roots.
    cairo_arc(cr, s / 2, s / 2, s * 0.1, 0, 2 * kPi);
    cairo_set_source_rgb(cr, 0.98, 0.75, 0.3);
    cairo_fill(cr);
    return canvas.ToPicture();
}

Picture DrawCrumbs(int size) {
    Canvas canvas(size, size);
    cairo_t* cr = canvas.Cr();
    const double s = size;
    // Each crumb is {x, y, radius}, all as fractions of the size.
    const double crumbs[][3] = {
        {0.25, 0.28, 0.14}, {0.68, 0.22, 0.11}, {0.48, 0.6, 0.15}, {0.8, 0.74, 0.1}, {0.18, 0.8, 0.09}};
    for (const auto& c : crumbs) {
        cairo_arc(cr, s * c[0], s * c[1], s * c[2], 0, 2 * kPi);
        cairo_set_source_rgb(cr, 0.72, 0.5, 0.22);
        FillAndOutline(cr, 0.4, 0.25, 0.1, 1);
    }
    return canvas.ToPicture();
}

Picture DrawSoftShadow(int width, int height) {
    Canvas canvas(width, height);
    cairo_t* cr = canvas.Cr();
    cairo_save(cr);
    // The translation and scale turn the unit circle into an ellipse that touches all four edges.
    // The gradient is set while the scale is active, so it stretches with the ellipse and fades
    // from 0.55 opacity at the centre to 0 at the rim.
    cairo_translate(cr, width / 2.0, height / 2.0);
    cairo_scale(cr, width / 2.0, height / 2.0);
    cairo_pattern_t* fade = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(fade, 0, 0.02, 0.05, 0.1, 0.55);
    cairo_pattern_add_color_stop_rgba(fade, 1, 0.02, 0.05, 0.1, 0);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_set_source(cr, fade);
    cairo_fill(cr);
    cairo_pattern_destroy(fade);
    cairo_restore(cr);
    return canvas.ToPicture();
}

Picture DrawMeshWater(int width, int height) {
    Canvas canvas(width, height);
    cairo_t* cr = canvas.Cr();
    const double w = width, h = height;
    cairo_pattern_t* deep = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(deep, 0, 0.25, 0.7, 0.85);
    cairo_pattern_add_color_stop_rgb(deep, 1, 0.05, 0.25, 0.5);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_set_source(cr, deep);
    cairo_fill(cr);
    cairo_pattern_destroy(deep);
    // Wave crests: bending the grid makes them roll.
    cairo_set_line_width(cr, 2);
    for (int line = 0; line < 6; ++line) {
        // Six crests run from 12% to 87% of the height, 15% apart. Each is fainter than the one
        // above, from 0.5 down to 0.2 opacity.
        const double y = h * (0.12 + line * 0.15);
        cairo_move_to(cr, 0, y);
        // Points every 4 px trace a 3-px sine with three waves across the width. Adding the line
        // index as a phase staggers the crests so they do not line up.
        for (double x = 0; x <= w; x += 4) cairo_line_to(cr, x, y + 3 * std::sin(x / w * 6 * kPi + line));
        cairo_set_source_rgba(cr, 0.85, 0.95, 1, 0.5 - line * 0.06);
        cairo_stroke(cr);
    }
    return canvas.ToPicture();
}

Picture DrawMeshLight(int size) {
    Canvas canvas(size, size);
    cairo_t* cr = canvas.Cr();
    const double c = size / 2.0;
    // Alpha falls from 0.85 at the centre to 0.3 at 60% of the radius and 0 at the edge. The
    // corners outside the circle take the edge stop, because cairo pads gradients by default.
    cairo_pattern_t* glow = cairo_pattern_create_radial(c, c, 0, c, c, c);
    cairo_pattern_add_color_stop_rgba(glow, 0, 1, 0.9, 0.55, 0.85);
    cairo_pattern_add_color_stop_rgba(glow, 0.6, 1, 0.8, 0.4, 0.3);
    cairo_pattern_add_color_stop_rgba(glow, 1, 1, 0.8, 0.4, 0);
    cairo_rectangle(cr, 0, 0, size, size);
    cairo_set_source(cr, glow);
    cairo_fill(cr);
    cairo_pattern_destroy(glow);
    return canvas.ToPicture();
}

Picture DrawMeshShade(int width, int height) {
    Canvas canvas(width, height);
    cairo_t* cr = canvas.Cr();
    const double w = width, h = height;
    // White leaves the colours below as they are; the blue-grey edges darken them.
    cairo_pattern_t* shade =
        cairo_pattern_create_radial(w * 0.5, h * 0.45, 0, w * 0.5, h * 0.45, std::sqrt(w * w + h * h) / 2);
    cairo_pattern_add_color_stop_rgb(shade, 0, 1, 1, 1);
    cairo_pattern_add_color_stop_rgb(shade, 0.45, 0.9, 0.95, 1);
    cairo_pattern_add_color_stop_rgb(shade, 1, 0.35, 0.45, 0.6);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_set_source(cr, shade);
    cairo_fill(cr);
    cairo_pattern_destroy(shade);
    return canvas.ToPicture();
}

Picture DrawRippleFrame(int width, int height, double seconds, double length) {
    Canvas canvas(width, height);
    cairo_t* cr = canvas.Cr();
    const double w = width, h = height;
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_set_source_rgb(cr, 0.2, 0.65, 0.75);
    cairo_fill(cr);
    // Rings a fixed distance apart spread by one spacing per loop, so the last frame joins the first.
    const double spacing = w * 0.18;
    const double shift = spacing * seconds / length;
    cairo_set_line_width(cr, 3);
    for (double r = shift; r < w; r += spacing) {
        cairo_arc(cr, w * 0.5, h * 0.5, r, 0, 2 * kPi);
        // Rings fade with their radius, from 0.8 opacity at the centre towards 0 at r = w.
        cairo_set_source_rgba(cr, 0.9, 1, 1, 0.8 * (1 - r / w));
        cairo_stroke(cr);
    }
    return canvas.ToPicture();
}

}  // namespace assetgen

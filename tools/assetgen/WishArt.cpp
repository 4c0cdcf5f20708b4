/*
 * Draws what a fish shows in and around its wish bubble, and writes each picture as a PNG at its
 * path under the game folder. MakeWishArt is the only entry point: it paints the cloud in four
 * colours at three sizes each, then the 40-pixel icons, a 12-pixel bubble and a 32-pixel heart.
 * Each helper draws on a fresh square Canvas and returns its Picture, so the helpers share no
 * state.
 */
#include "WishArt.h"

#include "Canvas.h"

#include <cmath>
#include <string>

namespace assetgen {

namespace {

// A wish kind's colour: the name ends the file name, and r, g and b (0..1) paint the cloud's rim
// and tint its lower fill.
struct CloudColour {
    const char* name;
    double r, g, b;
};

// A soft cloud of overlapping puffs, lighter at its top, with a rim of the kind's colour.
Picture Cloud(int size, const CloudColour& colour) {
    Canvas canvas(size, size);
    cairo_t* cr = canvas.Cr();
    const double s = size;
    // Each puff is centre x, centre y and radius, given as fractions of the side. At 72 pixels the
    // first puff has radius 21.6 and sits at (36, 39.6).
    const double puffs[5][3] = {
        {0.5, 0.55, 0.3}, {0.3, 0.5, 0.2}, {0.7, 0.5, 0.2}, {0.4, 0.35, 0.2}, {0.62, 0.36, 0.19}};
    // Pass 0 fills the full puffs in the rim colour. Pass 1 fills the same puffs shrunk by 4% of
    // the side with a white-to-tint gradient, which leaves a rim about 2.9 pixels wide at 72.
    for (int pass = 0; pass < 2; ++pass) {
        for (const auto& p : puffs) {
            const double r = p[2] * s - (pass == 0 ? 0.0 : s * 0.04);
            cairo_arc(cr, p[0] * s, p[1] * s, r, 0, kTau);
            cairo_close_path(cr);
        }
        if (pass == 0) {
            cairo_set_source_rgba(cr, colour.r, colour.g, colour.b, 0.95);
        } else {
            cairo_pattern_t* fill = cairo_pattern_create_linear(0, s * 0.15, 0, s * 0.8);
            cairo_pattern_add_color_stop_rgba(fill, 0, 1, 1, 1, 0.98);
            cairo_pattern_add_color_stop_rgba(
                fill, 1, 0.5 + colour.r / 2, 0.5 + colour.g / 2, 0.5 + colour.b / 2, 0.95);
            cairo_set_source(cr, fill);
            cairo_pattern_destroy(fill);
        }
        cairo_fill(cr);
    }
    return canvas.ToPicture();
}

// A flake of fish food scattered in three crumbs.
Picture FoodIcon(int size) {
    Canvas canvas(size, size);
    cairo_t* cr = canvas.Cr();
    const double s = size;
    const double crumbs[3][3] = {{0.35, 0.6, 0.16}, {0.62, 0.45, 0.13}, {0.55, 0.72, 0.1}};
    for (const auto& c : crumbs) {
        cairo_arc(cr, c[0] * s, c[1] * s, c[2] * s, 0, kTau);
        cairo_set_source_rgb(cr, 0.85, 0.5, 0.15);
        FillAndOutline(cr, 0.5, 0.25, 0.05, 1.5);
    }
    return canvas.ToPicture();
}

// A green pill with a white band.
Picture PillIcon(int size) {
    Canvas canvas(size, size);
    cairo_t* cr = canvas.Cr();
    const double s = size;
    cairo_save(cr);
    cairo_translate(cr, s / 2, s / 2);
    cairo_rotate(cr, -kPi / 4);
    const double w = s * 0.36, h = s * 0.16;
    cairo_new_path(cr);
    // Two half circles of radius h, joined by close_path, make the capsule. At size 40, w = 14.4
    // and h = 6.4, so the pill spans -14.4..14.4 along its axis and 12.8 across.
    cairo_arc(cr, -w + h, 0, h, kPi / 2, 3 * kPi / 2);
    cairo_arc(cr, w - h, 0, h, -kPi / 2, kPi / 2);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, 0.1, 0.75, 0.45);
    FillAndOutline(cr, 0.05, 0.4, 0.25, 1.5);
    cairo_rectangle(cr, -h * 0.4, -h, h * 0.8, 2 * h);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.85);
    cairo_fill(cr);
    cairo_restore(cr);
    return canvas.ToPicture();
}

// A question mark: the fish wonders what the plant is up to.
Picture WhatIcon(int size) {
    Canvas canvas(size, size);
    canvas.SetColor(0.15, 0.3, 0.65);
    canvas.SetFont("DejaVuSans-Bold.ttf", size * 0.8);
    canvas.CentredText("?", size / 2.0, size * 0.8);
    return canvas.ToPicture();
}

// A small clear bubble with a bright rim, drawn added to the water.
Picture PufBubble(int size) {
    Canvas canvas(size, size);
    cairo_t* cr = canvas.Cr();
    const double c = size / 2.0;
    // The gradient runs from the centre to the edge: nearly clear in the middle and almost opaque
    // at the rim, which gives the bright edge.
    cairo_pattern_t* fill = cairo_pattern_create_radial(c, c, 0, c, c, c);
    cairo_pattern_add_color_stop_rgba(fill, 0, 0.5, 0.7, 0.9, 0.1);
    cairo_pattern_add_color_stop_rgba(fill, 0.75, 0.6, 0.8, 1.0, 0.35);
    cairo_pattern_add_color_stop_rgba(fill, 1, 0.9, 0.97, 1.0, 0.9);
    cairo_set_source(cr, fill);
    cairo_arc(cr, c, c, c - 0.5, 0, kTau);
    cairo_fill(cr);
    cairo_pattern_destroy(fill);
    return canvas.ToPicture();
}

// A red heart for the hearts and love effects.
Picture Heart(int size) {
    Canvas canvas(size, size);
    cairo_t* cr = canvas.Cr();
    const double s = size;
    // The outline starts at the bottom point, curves up the left lobe to the dip 30% down, then
    // mirrors down the right lobe.
    cairo_move_to(cr, s / 2, s * 0.85);
    cairo_curve_to(cr, s * 0.05, s * 0.55, s * 0.1, s * 0.1, s / 2, s * 0.3);
    cairo_curve_to(cr, s * 0.9, s * 0.1, s * 0.95, s * 0.55, s / 2, s * 0.85);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, 0.95, 0.2, 0.35);
    cairo_fill(cr);
    return canvas.ToPicture();
}

// A sun: the shop's picture of the lamp, which the sample tank's wishes show.
Picture SunIcon(int size) {
    Canvas canvas(size, size);
    cairo_t* cr = canvas.Cr();
    const double c = size / 2.0;
    cairo_set_source_rgb(cr, 1.0, 0.8, 0.2);
    cairo_set_line_width(cr, 2);
    // Eight rays at 45-degree steps run from 55% to 90% of the radius. The disc is only 42%, so a
    // gap stays between the disc and the rays.
    for (int k = 0; k < 8; ++k) {
        const double a = kTau * k / 8;
        cairo_move_to(cr, c + std::cos(a) * c * 0.55, c + std::sin(a) * c * 0.55);
        cairo_line_to(cr, c + std::cos(a) * c * 0.9, c + std::sin(a) * c * 0.9);
    }
    cairo_stroke(cr);
    cairo_arc(cr, c, c, c * 0.42, 0, kTau);
    cairo_fill(cr);
    return canvas.ToPicture();
}

}  // namespace

void MakeWishArt(const GamePath& out) {
    const CloudColour colours[] = {
        {"purple", 0.6, 0.35, 0.85}, {"red", 0.9, 0.3, 0.3}, {"green", 0.3, 0.75, 0.35}, {"blue", 0.3, 0.55, 0.95}};
    for (const CloudColour& colour : colours) {
        // Each colour gets three files: 72 pixels under the base name, 28 with _1 and 16 with _2,
        // e.g. cloud_red.png, cloud_red_1.png and cloud_red_2.png.
        const std::string base = std::string("textures/tank/fish/wish/cloud_") + colour.name;
        WritePng(out(base + ".png"), Cloud(72, colour));
        WritePng(out(base + "_1.png"), Cloud(28, colour));
        WritePng(out(base + "_2.png"), Cloud(16, colour));
    }
    WritePng(out("textures/tank/fish/wish/wish_eat.png"), FoodIcon(40));
    WritePng(out("textures/tank/fish/wish/wish_medic.png"), PillIcon(40));
    WritePng(out("textures/tank/fish/wish/emotion_what.png"), WhatIcon(40));
    WritePng(out("textures/tank/fish/wish/sunlight.png"), SunIcon(40));
    WritePng(out("textures/tank/fish/bubble.png"), PufBubble(12));
    WritePng(out("textures/Particles/fish/heart.png"), Heart(32));
}

}  // namespace assetgen

/*
 * Draws the pictures of the scroll panels, the list box and the tabs with cairo, and synthesises
 * the tab-change sample. Vertical fills the current path with a top-to-bottom gradient but keeps
 * the path, so callers can stroke the same outline afterwards or drop it with cairo_new_path.
 * Scaled derives lighter and darker shades from one base colour, clamped at 1. Integer states
 * choose the palette: 0..3 for the arrows and 0..2 for the tab ears.
 */
#include "ScrollAssets.h"
#include "Canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace assetgen {

namespace {

// The ears and the page of the tabs.
constexpr double kTabColor[3] = {0.13, 0.22, 0.34};

// Rounded at the top only, square at the bottom where an ear meets the page.
void RoundedTop(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Starting a new sub-path keeps the first arc from being joined to any earlier current point;
    // close_path then draws the straight top edge back to the first arc's start.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_line_to(cr, x + w, y + h);
    cairo_line_to(cr, x, y + h);
    cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
}

void Vertical(cairo_t* cr, double y0, double y1, const double top[3], const double bottom[3]) {
    cairo_pattern_t* fill = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgb(fill, 0, top[0], top[1], top[2]);
    cairo_pattern_add_color_stop_rgb(fill, 1, bottom[0], bottom[1], bottom[2]);
    cairo_set_source(cr, fill);
    // The pattern can be destroyed right after set_source because cairo keeps its own reference to
    // the source.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(fill);
}

void Scaled(const double color[3], double factor, double out[3]) {
    // For example, 0.72 * 1.3 = 0.936, while a product above 1 stays at 1.
    for (int i = 0; i < 3; ++i) out[i] = std::min(1.0, color[i] * factor);
}

// Lays picture over target at (x, y), blending by the picture's alpha.
void Blit(Picture& target, const Picture& picture, int x, int y) {
    for (int py = 0; py < picture.height; ++py)
        for (int px = 0; px < picture.width; ++px) {
            const int tx = x + px, ty = y + py;
            if (tx < 0 || ty < 0 || tx >= target.width || ty >= target.height) continue;
            const uint8_t* s = picture.Pixel(px, py);
            uint8_t* d = target.Pixel(tx, ty);
            const double a = s[3] / 255.0;
            const double da = d[3] / 255.0;
            // The alpha of a layer over a layer, with both treated as straight alpha. A fully
            // transparent source gives oa = da and leaves the pixel unchanged.
            const double oa = a + da * (1 - a);
            // Both pixels are transparent; skipping them avoids dividing by zero.
            if (oa <= 0) continue;
            for (int c = 0; c < 3; ++c) d[c] = uint8_t(std::lround((s[c] * a + d[c] * da * (1 - a)) / oa));
            d[3] = uint8_t(std::lround(oa * 255));
        }
}

}  // namespace

Picture DrawFlat(int width, int height, const double color[3]) {
    Picture picture(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint8_t* p = picture.Pixel(x, y);
            // For example, 0.055 * 255 = 14.025 rounds to 14.
            for (int c = 0; c < 3; ++c) p[c] = uint8_t(std::lround(color[c] * 255));
            p[3] = 255;
        }
    return picture;
}

Picture DrawScrollArrow(int size, ArrowDirection direction, int state) {
    Canvas canvas(size, size);
    cairo_t* cr = canvas.Cr();
    const double c = size / 2.0;
    // The circle is inset by 1.5 so the width-2 stroke below reaches at most half a pixel from the
    // edge.
    cairo_arc(cr, c, c, c - 1.5, 0, 2 * kPi);
    const double lit = state == 1 ? 1.3 : 1.0;
    const double disabledTop[3] = {0.45, 0.47, 0.5}, disabledBottom[3] = {0.25, 0.26, 0.28};
    const double pressedTop[3] = {0.05, 0.22, 0.3}, pressedBottom[3] = {0.15, 0.45, 0.55};
    double top[3], bottom[3];
    const double baseTop[3] = {0.3, 0.65, 0.72}, baseBottom[3] = {0.05, 0.28, 0.38};
    // The lit scale is only 1.3 for state 1; these shades are used only for states 0 and 1.
    Scaled(baseTop, lit, top);
    Scaled(baseBottom, lit, bottom);
    if (state == 3) {
        Vertical(cr, 0, size, disabledTop, disabledBottom);
    } else if (state == 2) {
        Vertical(cr, 0, size, pressedTop, pressedBottom);
    } else {
        Vertical(cr, 0, size, top, bottom);
    }
    cairo_set_source_rgb(cr, 0.02, 0.1, 0.18);
    cairo_set_line_width(cr, 2);
    // This strokes the circle that Vertical kept after its fill.
    cairo_stroke(cr);
    // The arrow drawn pointing right, turned about the centre.
    const double angles[] = {-kPi / 2, kPi / 2, kPi, 0};  // up, down, left, right (cairo's y runs down)
    cairo_translate(cr, c, c);
    cairo_rotate(cr, angles[static_cast<int>(direction)]);
    // For size 24 the triangle runs from x = -2.88 to the tip at 4.8, half-height 5.28 around the
    // centre.
    cairo_move_to(cr, -size * 0.12, -size * 0.22);
    cairo_line_to(cr, size * 0.2, 0);
    cairo_line_to(cr, -size * 0.12, size * 0.22);
    cairo_close_path(cr);
    if (state == 3) {
        cairo_set_source_rgb(cr, 0.7, 0.7, 0.72);
    } else {
        cairo_set_source_rgb(cr, 1, 1, 0.85);
    }
    cairo_fill(cr);
    return canvas.ToPicture();
}

Picture DrawListItem(int width, int height, bool active) {
    Canvas canvas(width, height);
    cairo_t* cr = canvas.Cr();
    // The 1-pixel inset keeps the 1.5-wide border inside the picture; corners round by 30% of the
    // height.
    RoundedRectPath(cr, 1, 1, width - 2, height - 2, height * 0.3);
    const double restTop[3] = {0.16, 0.27, 0.4}, restBottom[3] = {0.1, 0.18, 0.29};
    const double activeTop[3] = {0.95, 0.72, 0.3}, activeBottom[3] = {0.7, 0.42, 0.12};
    Vertical(cr, 0, height, active ? activeTop : restTop, active ? activeBottom : restBottom);
    cairo_set_line_width(cr, 1.5);
    if (active) {
        cairo_set_source_rgba(cr, 1, 0.95, 0.7, 0.9);
    } else {
        cairo_set_source_rgba(cr, 0.4, 0.6, 0.8, 0.5);
    }
    cairo_stroke(cr);
    return canvas.ToPicture();
}

Picture DrawTabEar(int width, int height, const double stripe[3], int state) {
    Canvas canvas(width, height);
    cairo_t* cr = canvas.Cr();
    double top[3], bottom[3];
    // Front ears use full brightness, ears behind are dimmed to 0.7, and the lit ear is raised to
    // 1.25. The top of each ear is a further 15% brighter than its bottom.
    const double factor = state == 0 ? 1.0 : state == 1 ? 0.7 : 1.25;
    Scaled(kTabColor, factor * 1.15, top);
    Scaled(kTabColor, factor, bottom);
    // In front the ear reaches the bottom row and joins the page; behind it stops short.
    const double h = state == 0 ? height : height - 3;
    RoundedTop(cr, 1, 1, width - 2, h - 1, 8);
    Vertical(cr, 0, height, top, bottom);
    // Drops the outline that Vertical kept, so only the stripe rectangle is filled next.
    cairo_new_path(cr);
    // The stripe covers rows 2 to 6 and stops 8 pixels from each side, clear of the radius-8
    // corners.
    cairo_rectangle(cr, 8, 2, width - 16, 4);
    const double stripeFactor = state == 1 ? 0.65 : 1.0;
    cairo_set_source_rgb(cr, stripe[0] * stripeFactor, stripe[1] * stripeFactor, stripe[2] * stripeFactor);
    cairo_fill(cr);
    return canvas.ToPicture();
}

Picture DrawTabBody(int width, int height) {
    Canvas canvas(width, height);
    cairo_t* cr = canvas.Cr();
    // Square at the top, where the ears stand, rounded below.
    cairo_new_sub_path(cr);
    const double r = 12;
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, width, 0);
    cairo_arc(cr, width - r, height - r, r, 0, kPi / 2);
    cairo_arc(cr, r, height - r, r, kPi / 2, kPi);
    cairo_close_path(cr);
    double bottom[3];
    Scaled(kTabColor, 0.8, bottom);
    // Its top is kTabColor, which is exactly the bottom colour of an ear in front (factor 1.0), so
    // the two meet without a seam.
    Vertical(cr, 0, height, kTabColor, bottom);
    cairo_new_path(cr);
    return canvas.ToPicture();
}

Picture DrawScrollCard(int width, int height, const FishColors& colors) {
    // The canvas lives only inside the block; afterwards card keeps its picture for the fish to be
    // blended onto.
    Picture card;
    {
        Canvas canvas(width, height);
        cairo_t* cr = canvas.Cr();
        RoundedRectPath(cr, 1, 1, width - 2, height - 2, 8);
        const double top[3] = {0.2, 0.45, 0.6}, bottom[3] = {0.08, 0.2, 0.32};
        Vertical(cr, 0, height, top, bottom);
        cairo_set_source_rgba(cr, 0.85, 0.95, 1.0, 0.6);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        card = canvas.ToPicture();
    }
    // The fish keeps a 2:1 shape with 8-pixel margins at the sides; for a width of 120 it is 104 x
    // 52, centred vertically.
    const Picture fish = DrawFish(width - 16, (width - 16) / 2, colors);
    Blit(card, fish, 8, (height - fish.height) / 2);
    return card;
}

Sound SynthTabChange() {
    Sound s;
    s.sampleRate = 22050;
    s.channels = 1;
    // 22050 * 0.14 gives 3087 samples.
    s.samples.assign(size_t(s.sampleRate * 0.14), 0.0f);
    // Noise from a fixed generator, smoothed, under a rise-and-fall envelope, with a soft low
    // tone for the page settling.
    uint32_t state = 12345u;
    double smooth = 0;
    for (size_t i = 0; i < s.samples.size(); ++i) {
        const double t = double(i) / s.sampleRate;
        // A linear congruential step; the unsigned arithmetic wraps modulo 2^32.
        state = state * 1664525u + 1013904223u;
        // The top 24 bits of the state map to [0, 1), and then to [-1, 1).
        const double noise = (double(state >> 8) / double(1u << 24)) * 2 - 1;
        // A one-pole low-pass filter. Since it blends values in [-1, 1), smooth stays in that
        // range.
        smooth += (noise - smooth) * 0.35;
        // Peaks at t = 0.05 and returns to zero at 0.1 s, where sin(pi) holds it, so the noise
        // ends early.
        const double envelope = std::sin(kPi * std::min(1.0, t / 0.1)) * std::exp(-t * 8);
        const double settle = t - 0.06;
        // The tone starts at 0.06 s, ramps in over 5 ms and decays fast; by the end, settle = 0.08
        // and exp(-3.2) is about 0.04.
        const double tone = settle > 0 ? 0.12 * std::sin(2 * kPi * 330 * settle) * std::min(1.0, settle / 0.005) *
                                             std::exp(-settle * 40)
                                       : 0;
        // At most 0.35 + 0.12 = 0.47 in magnitude, so the sample needs no normalising.
        s.samples[i] = float(0.35 * smooth * envelope + tone);
    }
    return s;
}

}  // namespace assetgen

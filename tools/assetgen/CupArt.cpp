/*
 * Draws the cup screen's pieces and writes them under textures/cups/ and sounds/cups/: a bar (its
 * back, three filling pieces, a line and a full mark), star, coin and cup pictures, and four chime
 * samples. Each Draw function builds cairo paths on a fresh Canvas of the size it is given and
 * returns its Picture. MakeCupArt chooses every size, colour and note. Chime turns note numbers
 * into decaying bell tones laid out one after another in time.
 */
#include "CupArt.h"

#include "Canvas.h"
#include "ShopShapes.h"
#include "Sounds.h"

#include <cairo.h>

#include <cmath>
#include <string>

namespace assetgen {

namespace {

// The bar's filling is exactly this colour in its middle rows, so a test can find it.
constexpr double kFillGold[3] = {1.0, 200.0 / 255.0, 0.0};

Picture DrawBarBack(int width, int height) {
    Canvas canvas(width, height);
    cairo_t* cr = canvas.Cr();
    // The path is inset by half a pixel so the 1-wide outline falls on pixel centres. Its radius
    // is half the height less one, so the ends are round: for 200x16 the box is 199x15 with radius
    // 7.
    RoundedRectPath(cr, 0.5, 0.5, width - 1, height - 1, height / 2.0 - 1);
    cairo_set_source_rgba(cr, 0.05, 0.12, 0.22, 0.85);
    FillAndOutline(cr, 0.55, 0.62, 0.75, 1);
    return canvas.ToPicture();
}

// One piece of the filling: the left cap (side -1), the middle (0) or the right cap (1).
Picture DrawFillPiece(int width, int height, int side) {
    Canvas canvas(width, height);
    cairo_t* cr = canvas.Cr();
    // A cap is a circle of radius height/2 at the outer end plus a rectangle from its centre to
    // the inner edge, so the inner side stays square. For 6x10 on the left, r is 5: the circle
    // spans x 0 to 10 and is cut off at 6, and the rectangle covers x 5 to 6.
    if (side == 0) {
        cairo_rectangle(cr, 0, 0, width, height);
    } else {
        const double r = height / 2.0;
        const double cx = side < 0 ? r : width - r;
        cairo_arc(cr, cx, r, r, 0, kTau);
        cairo_rectangle(cr, side < 0 ? r : 0, 0, width - r, height);
    }
    // One fill covers both subpaths, so the overlap of circle and rectangle stays one flat gold.
    cairo_set_source_rgb(cr, kFillGold[0], kFillGold[1], kFillGold[2]);
    cairo_fill(cr);
    // A light top edge; the middle rows stay the plain gold.
    cairo_rectangle(cr, 0, 0, width, 1);
    // Only row 0 is lightened, so rows 1 to 9 keep kFillGold.
    cairo_set_source_rgba(cr, 1, 1, 1, 0.5);
    cairo_fill(cr);
    return canvas.ToPicture();
}

Picture DrawBarLine(int width, int height) {
    Canvas canvas(width, height);
    canvas.SetColor(1, 1, 1, 0.9);
    cairo_rectangle(canvas.Cr(), 0, 0, width, height);
    cairo_fill(canvas.Cr());
    return canvas.ToPicture();
}

// The mark a full bar shows in its middle: a white tick with a dark rim, readable on the yellow
// filling. No words: the percentage beside the bar already says "100%", and a second one inside
// the bar, green on yellow, was hard to read and said it twice.
Picture DrawFullMark(int width, int height) {
    Canvas canvas(width, height);
    cairo_t* cr = canvas.Cr();
    const double cx = width / 2.0, h = height;
    // The tick's three points scale with the height and sit around the horizontal centre. For
    // 48x12 they are (18.6, 6), (22.8, 9.84) and (30, 2.16).
    cairo_move_to(cr, cx - h * 0.45, h * 0.5);
    cairo_line_to(cr, cx - h * 0.1, h * 0.82);
    cairo_line_to(cr, cx + h * 0.5, h * 0.18);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_source_rgb(cr, 0.1, 0.2, 0.35);
    cairo_set_line_width(cr, h * 0.34);
    // The path is kept for the white stroke, half as wide, laid on top. For a height of 12 that
    // leaves a dark rim of about 1 pixel each side (4.08 against 2.04).
    cairo_stroke_preserve(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_set_line_width(cr, h * 0.17);
    cairo_stroke(cr);
    return canvas.ToPicture();
}

// A five-pointed star centred in a square picture.
void StarPath(cairo_t* cr, double cx, double cy, double outer, double inner) {
    // Ten points alternate between the outer and inner radius, 36 degrees apart, starting at -90
    // degrees, which points up because cairo's y grows downward.
    for (int i = 0; i < 10; ++i) {
        const double r = i % 2 == 0 ? outer : inner;
        const double a = -kPi / 2 + i * kPi / 5;
        if (i == 0)
            cairo_move_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
        else
            cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

Picture DrawStar(int size, double r, double g, double b, double alpha) {
    Canvas canvas(size, size);
    cairo_t* cr = canvas.Cr();
    // The centre is lowered by 1 because the lower points sit higher than the top one. For size
    // 20: centre (10, 11), outer radius 9, so the top is at y 2 and the lower points at about
    // 18.3.
    StarPath(cr, size / 2.0, size / 2.0 + 1, size / 2.0 - 1, size / 4.5);
    cairo_set_source_rgba(cr, r, g, b, alpha);
    cairo_fill_preserve(cr);
    // The outline is the fill colour at half brightness with the same alpha.
    cairo_set_source_rgba(cr, r * 0.5, g * 0.5, b * 0.5, alpha);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    return canvas.ToPicture();
}

Picture DrawCoin(int size) {
    Canvas canvas(size, size);
    cairo_t* cr = canvas.Cr();
    cairo_arc(cr, size / 2.0, size / 2.0, size / 2.0 - 1, 0, kTau);
    cairo_set_source_rgb(cr, 0.95, 0.75, 0.2);
    FillAndOutline(cr, 0.6, 0.4, 0.05, 1.5);
    // Nothing between the two calls changes the source or line width, so the inner ring is stroked
    // with whatever FillAndOutline left on the context.
    cairo_arc(cr, size / 2.0, size / 2.0, size / 4.0, 0, kTau);
    cairo_stroke(cr);
    return canvas.ToPicture();
}

// A cup on a foot: metal colour (silver or gold), and the tank's colour on its band.
Picture DrawCup(int width, int height, const double (&metal)[3], const double (&band)[3]) {
    Canvas canvas(width, height);
    cairo_t* cr = canvas.Cr();
    const double w = width, h = height;
    // Handles.
    cairo_set_line_width(cr, 4);
    cairo_set_source_rgb(cr, metal[0] * 0.8, metal[1] * 0.8, metal[2] * 0.8);
    cairo_arc(cr, w * 0.18, h * 0.32, w * 0.14, kPi * 0.5, kPi * 1.5);
    // Each handle is stroked on its own because cairo_arc joins a new arc to the current point
    // with a straight line. The left arc runs from π/2 to 3π/2 and bulges left, and the negative
    // arc mirrors it on the right. Both are drawn before the bowl, which covers their inner ends.
    cairo_stroke(cr);
    cairo_arc_negative(cr, w * 0.82, h * 0.32, w * 0.14, kPi * 0.5, -kPi * 0.5);
    cairo_stroke(cr);
    // Bowl.
    cairo_move_to(cr, w * 0.2, h * 0.1);
    cairo_line_to(cr, w * 0.8, h * 0.1);
    cairo_curve_to(cr, w * 0.8, h * 0.5, w * 0.65, h * 0.62, w * 0.55, h * 0.66);
    cairo_line_to(cr, w * 0.55, h * 0.8);
    cairo_line_to(cr, w * 0.45, h * 0.8);
    cairo_line_to(cr, w * 0.45, h * 0.66);
    cairo_curve_to(cr, w * 0.35, h * 0.62, w * 0.2, h * 0.5, w * 0.2, h * 0.1);
    cairo_close_path(cr);
    // The gradient spans only the bowl's width (0.2 to 0.8 of w), with its brightest stop at 35%.
    cairo_pattern_t* shine = cairo_pattern_create_linear(w * 0.2, 0, w * 0.8, 0);
    cairo_pattern_add_color_stop_rgb(shine, 0, metal[0] * 0.7, metal[1] * 0.7, metal[2] * 0.7);
    cairo_pattern_add_color_stop_rgb(shine, 0.35, metal[0], metal[1], metal[2]);
    cairo_pattern_add_color_stop_rgb(shine, 1, metal[0] * 0.6, metal[1] * 0.6, metal[2] * 0.6);
    cairo_set_source(cr, shine);
    cairo_fill(cr);
    cairo_pattern_destroy(shine);
    // The tank's band across the bowl, and the foot.
    cairo_rectangle(cr, w * 0.27, h * 0.22, w * 0.46, h * 0.07);
    cairo_set_source_rgb(cr, band[0], band[1], band[2]);
    cairo_fill(cr);
    RoundedRectPath(cr, w * 0.28, h * 0.8, w * 0.44, h * 0.16, 2);
    cairo_set_source_rgb(cr, metal[0] * 0.75, metal[1] * 0.75, metal[2] * 0.75);
    cairo_fill(cr);
    return canvas.ToPicture();
}

// Bright bell notes, one after another, in a mono sample.
Sound Chime(const int* notes, int count, double step, double ring) {
    // The length leaves one step more than the last note needs. Stars: 4 notes × 0.08 + 0.6 = 0.92
    // s.
    Sound s = Mono(22050, step * count + ring);
    for (int n = 0; n < count; ++n) {
        // Note 69 is 440 Hz and each step of 12 doubles it, so 81 gives 880 Hz and 84 about 1046.5
        // Hz.
        const double hz = 440.0 * std::pow(2.0, (notes[n] - 69) / 12.0);
        const size_t first = size_t(step * n * s.sampleRate);
        const size_t length = size_t(ring * s.sampleRate);
        // The bound on the buffer's size stops a note from writing past the end.
        for (size_t i = 0; i < length && first + i < s.samples.size(); ++i) {
            const double t = double(i) / s.sampleRate;
            // The attack rises over 1/120 s (about 8 ms), and the tone decays to e^-4 by the end
            // of the ring. A third harmonic at a quarter level is added.
            const double envelope = std::min(1.0, t * 120.0) * std::exp(-4.0 * t / ring);
            s.samples[first + i] += float(envelope * (std::sin(kTau * hz * t) + 0.25 * std::sin(kTau * 3 * hz * t)));
        }
    }
    // Notes that overlap are summed sample by sample, so the total can pass 1 before Normalise is
    // called.
    Normalise(s, 0.8f);
    return s;
}

}  // namespace

void MakeCupArt(const GamePath& out) {
    WritePng(out("textures/cups/bar_back.png"), DrawBarBack(200, 16));
    // All filling pieces share a height of 10. The two caps are 6 wide and the middle is 4 wide.
    WritePng(out("textures/cups/bar_fill_start.png"), DrawFillPiece(6, 10, -1));
    WritePng(out("textures/cups/bar_fill.png"), DrawFillPiece(4, 10, 0));
    WritePng(out("textures/cups/bar_fill_end.png"), DrawFillPiece(6, 10, 1));
    WritePng(out("textures/cups/bar_line.png"), DrawBarLine(2, 10));
    WritePng(out("textures/cups/100percents.png"), DrawFullMark(48, 12));
    WritePng(out("textures/cups/bars_plate.png"), DrawReadingPlate(286, 108));
    WritePng(out("textures/cups/mega_ind.png"), DrawStar(20, 1.0, 0.8, 0.1, 1.0));
    const double silver[3] = {0.82, 0.84, 0.9};
    const double gold[3] = {1.0, 0.78, 0.2};
    const double bands[3][3] = {{0.2, 0.5, 1.0}, {0.1, 0.75, 0.4}, {0.9, 0.25, 0.3}};
    for (int tank = 0; tank < 3; ++tank) {
        const std::string t = std::to_string(tank + 1);
        // bands is indexed from 0 while the file names count tanks from 1. Gold cups are drawn
        // larger (56x72) than silver ones (48x64).
        WritePng(out("textures/cups/cup_" + t + "_silver.png"), DrawCup(48, 64, silver, bands[tank]));
        WritePng(out("textures/cups/cup_" + t + "_gold.png"), DrawCup(56, 72, gold, bands[tank]));
    }
    WritePng(out("textures/cups/row_off.png"), DrawStar(16, 0.3, 0.35, 0.45, 0.8));
    WritePng(out("textures/cups/row_on.png"), DrawStar(16, 1.0, 0.9, 0.3, 1.0));
    WritePng(out("textures/cups/fly_star.png"), DrawStar(14, 1.0, 1.0, 0.6, 1.0));
    WritePng(out("textures/cups/fly_coin.png"), DrawCoin(12));

    const int stars[4] = {84, 88, 91, 96};
    WriteWav(out("sounds/cups/stars_showing.wav"), Chime(stars, 4, 0.08, 0.6));
    const int star[2] = {79, 91};
    WriteWav(out("sounds/cups/star_showing.wav"), Chime(star, 2, 0.12, 0.9));
    const int cup[5] = {67, 71, 74, 79, 83};
    WriteWav(out("sounds/cups/cup_showing.wav"), Chime(cup, 5, 0.14, 1.2));
    const int full[3] = {76, 80, 83};
    WriteWav(out("sounds/cups/100percents.wav"), Chime(full, 3, 0.06, 0.5));
}

}  // namespace assetgen

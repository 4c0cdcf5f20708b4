/*
 * Draws the cut-scene pictures with cairo, each on a fresh Canvas: a narrator fish, a sheet of
 * mouth frames, one frame of a pulsing jellyfish and shafts of light. Mouth is the helper that
 * DrawMovieMouthSheet calls once per cell, with the opening growing linearly with the frame index.
 * DrawMovieJellyFrame derives its shape from a cosine of the frame's phase, so frames 0 to frames
 * - 1 make one cycle. Ellipses are made by scaling a unit circle between save and restore. Their
 * gradients are set after the restore, so they stay in pixel coordinates.
 */
#include "MoviePictures.h"
#include "Canvas.h"

#include <cmath>

namespace assetgen {

namespace {

// A mouth centred at (cx, cy): lips around an opening of open x the full height (0 closed).
void Mouth(cairo_t* cr, double cx, double cy, double width, double height, double open) {
    // halfOpen ranges from 4% of the height when closed to half the height at open = 1, so the
    // lips never collapse to a line.
    const double halfOpen = 0.5 * height * (0.08 + 0.92 * open);
    auto outline = [&] {
        cairo_move_to(cr, cx - width / 2, cy);
        // Both control points of each curve sit 1.3 times halfOpen from the centre line. A
        // symmetric cubic reaches three quarters of that offset, so the lips peak at about 0.975
        // halfOpen.
        cairo_curve_to(
            cr, cx - width / 4, cy - halfOpen * 1.3, cx + width / 4, cy - halfOpen * 1.3, cx + width / 2, cy);
        cairo_curve_to(
            cr, cx + width / 4, cy + halfOpen * 1.3, cx - width / 4, cy + halfOpen * 1.3, cx - width / 2, cy);
        cairo_close_path(cr);
    };
    // The inside, the tongue at the bottom, then the lips as a thick rim.
    outline();
    cairo_set_source_rgb(cr, 0.35, 0.05, 0.08);
    cairo_fill_preserve(cr);
    cairo_save(cr);
    // The clip keeps the tongue, a circle centred just below the opening, inside the mouth.
    // Clipping consumes the path, so outline() is called again for the lips after the restore.
    cairo_clip(cr);
    cairo_set_source_rgb(cr, 0.9, 0.35, 0.4);
    cairo_arc(cr, cx, cy + halfOpen * 1.1, width * 0.22, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_restore(cr);
    outline();
    cairo_set_source_rgb(cr, 0.85, 0.3, 0.15);
    cairo_set_line_width(cr, 3.5);
    // Round joins soften the points where the two curves meet at the corners of the mouth.
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

}  // namespace

Picture DrawMovieNarrator(int width, int height) {
    Canvas canvas(width, height);
    cairo_t* cr = canvas.Cr();
    const double w = width, h = height;
    // A round orange fish facing the viewer, fins to the sides, big eyes; its mouth stays empty.
    cairo_set_source_rgb(cr, 0.95, 0.55, 0.12);
    // The fins are drawn before the body so that the body covers their inner ends.
    for (int side = -1; side <= 1; side += 2) {
        cairo_move_to(cr, w / 2 + side * w * 0.3, h * 0.55);
        cairo_line_to(cr, w / 2 + side * w * 0.49, h * 0.35);
        cairo_line_to(cr, w / 2 + side * w * 0.46, h * 0.75);
        cairo_close_path(cr);
        cairo_fill(cr);
    }
    // The highlight circle sits up and left at (0.42w, 0.35h). The pattern is set after the
    // restore, so it spans the body in pixels.
    cairo_pattern_t* body = cairo_pattern_create_radial(w * 0.42, h * 0.35, h * 0.05, w / 2, h / 2, h * 0.48);
    cairo_pattern_add_color_stop_rgb(body, 0, 1.0, 0.8, 0.4);
    cairo_pattern_add_color_stop_rgb(body, 1, 0.9, 0.45, 0.08);
    cairo_save(cr);
    cairo_translate(cr, w / 2, h / 2);
    cairo_scale(cr, w * 0.34, h * 0.46);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
    cairo_set_source(cr, body);
    cairo_fill(cr);
    cairo_pattern_destroy(body);
    for (int side = -1; side <= 1; side += 2) {
        cairo_set_source_rgb(cr, 1, 1, 1);
        // The pupils sit slightly nearer the middle and lower than the whites: 0.11w and 0.38h
        // against 0.12w and 0.36h.
        cairo_arc(cr, w / 2 + side * w * 0.12, h * 0.36, h * 0.1, 0, 2 * kPi);
        cairo_fill(cr);
        cairo_set_source_rgb(cr, 0.1, 0.1, 0.2);
        cairo_arc(cr, w / 2 + side * w * 0.11, h * 0.38, h * 0.05, 0, 2 * kPi);
        cairo_fill(cr);
    }
    return canvas.ToPicture();
}

Picture DrawMovieMouthSheet(int cellWidth, int cellHeight, int columns, int frames) {
    // Rows round up: 10 frames in 4 columns need 3 rows, the last with two empty cells.
    const int rows = (frames + columns - 1) / columns;
    Canvas canvas(cellWidth * columns, cellHeight * rows);
    cairo_t* cr = canvas.Cr();
    for (int frame = 0; frame < frames; ++frame) {
        // Openness grows linearly from 0 at frame 0 to 1 at the last frame. A single frame stays
        // closed instead of dividing by zero.
        const double open = frames > 1 ? double(frame) / (frames - 1) : 0.0;
        // Frame 5 with 4 columns lands in column 1, row 1, centred at 1.5 cell widths and 1.5 cell
        // heights. Each mouth takes 80% of its cell.
        const double cx = (frame % columns + 0.5) * cellWidth, cy = (frame / columns + 0.5) * cellHeight;
        Mouth(cr, cx, cy, cellWidth * 0.8, cellHeight * 0.8, open);
    }
    return canvas.ToPicture();
}

Picture DrawMovieJellyFrame(int width, int height, int frame, int frames) {
    Canvas canvas(width, height);
    cairo_t* cr = canvas.Cr();
    const double w = width, h = height;
    // The phase is the frame's share of a full turn, so frame = frames would repeat frame 0 and
    // the sequence loops.
    const double phase = 2 * kPi * frame / frames;
    const double squeeze = 0.5 + 0.5 * std::cos(phase);  // 1 relaxed, 0 contracted
    // Relaxed (frame 0), the bell is 0.92w wide and 0.32h tall; fully contracted at phase pi, it
    // is 0.62w by 0.42h.
    const double bellWidth = w * (0.62 + 0.3 * squeeze), bellHeight = h * (0.42 - 0.1 * squeeze);
    const double top = h * 0.08;
    // Tentacles first, swaying behind the bell.
    cairo_set_line_width(cr, 2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int t = 0; t < 5; ++t) {
        // Five tentacles sit 0.16 of the bell width apart around the centre, so they draw closer
        // together as the bell narrows. Each sways out of step with its neighbour by one radian
        // per index.
        const double x = w / 2 + (t - 2) * bellWidth * 0.16;
        const double sway = std::sin(phase + t) * w * 0.06;
        cairo_move_to(cr, x, top + bellHeight * 0.9);
        cairo_curve_to(
            cr, x + sway, top + bellHeight + h * 0.15, x - sway, top + bellHeight + h * 0.3, x + sway * 0.5, h * 0.96);
        cairo_set_source_rgba(cr, 0.85, 0.6, 1.0, 0.8);
        cairo_stroke(cr);
    }
    cairo_save(cr);
    // The upper half of an ellipse, from angle pi to 2 pi, with its base at top + bellHeight;
    // closing the path draws the flat underside.
    cairo_translate(cr, w / 2, top + bellHeight);
    cairo_scale(cr, bellWidth / 2, bellHeight);
    cairo_arc(cr, 0, 0, 1, kPi, 2 * kPi);
    cairo_close_path(cr);
    cairo_restore(cr);
    cairo_pattern_t* bell = cairo_pattern_create_linear(0, top, 0, top + bellHeight);
    cairo_pattern_add_color_stop_rgba(bell, 0, 0.95, 0.8, 1.0, 0.95);
    cairo_pattern_add_color_stop_rgba(bell, 1, 0.6, 0.35, 0.9, 0.7);
    cairo_set_source(cr, bell);
    cairo_fill(cr);
    cairo_pattern_destroy(bell);
    return canvas.ToPicture();
}

Picture DrawMovieLightRays(int width, int height) {
    Canvas canvas(width, height);
    cairo_t* cr = canvas.Cr();
    const double w = width, h = height;
    // Each shaft widens as it falls; the gradient runs from the top edge down.
    const double shafts[][3] = {{0.12, 0.05, 0.16}, {0.34, 0.08, 0.22}, {0.58, 0.04, 0.14}, {0.8, 0.07, 0.2}};
    for (const auto& shaft : shafts) {
        const double x = shaft[0] * w, top = shaft[1] * w, bottom = shaft[2] * w;
        cairo_move_to(cr, x - top / 2, 0);
        cairo_line_to(cr, x + top / 2, 0);
        cairo_line_to(cr, x + bottom / 2 + w * 0.06, h);
        cairo_line_to(cr, x - bottom / 2 + w * 0.06, h);
        cairo_close_path(cr);
        cairo_pattern_t* light = cairo_pattern_create_linear(0, 0, 0, h);
        cairo_pattern_add_color_stop_rgba(light, 0, 0.9, 1.0, 1.0, 0.45);
        cairo_pattern_add_color_stop_rgba(light, 1, 0.7, 0.9, 1.0, 0.0);
        cairo_set_source(cr, light);
        cairo_fill(cr);
        cairo_pattern_destroy(light);
    }
    return canvas.ToPicture();
}

}  // namespace assetgen

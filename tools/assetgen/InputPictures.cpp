/*
 * Draws the pictures of the input controls with cairo on a Canvas, and builds two short mono
 * sounds for them. Each Draw function makes a Canvas of the requested size, builds one path and
 * fills it with a top-to-bottom gradient through Vertical. Most then stroke the same path for the
 * rim and return canvas.ToPicture(). Lit brightens a colour channel for the hovered or lit state,
 * so most shapes take an active flag and pass their gradient channels through it. The two Synth
 * functions fill a Sound's samples with decaying sine waves, computed sample by sample from the
 * sample rate.
 */
#include "InputPictures.h"
#include "Canvas.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

namespace {

// Fills the current path with a linear gradient from colour 0 at y0 to colour 1 at y1. It keeps
// the path so the caller can stroke the same outline next, and callers that only fill must clear
// it with cairo_new_path. The context holds its own reference to the pattern, so releasing ours at
// the end leaves the source usable.
void Vertical(cairo_t* cr, double y0, double y1, double r0, double g0, double b0, double r1, double g1, double b1) {
    cairo_pattern_t* fill = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgb(fill, 0, r0, g0, b0);
    cairo_pattern_add_color_stop_rgb(fill, 1, r1, g1, b1);
    cairo_set_source(cr, fill);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(fill);
}

// Raises a channel by 30% when active and caps it at 1. Lit(0.55, true) gives 0.715, while
// Lit(0.85, true) gives 1.105, clipped to 1.0. Inactive values pass through unchanged.
double Lit(double value, bool active) { return std::min(1.0, active ? value * 1.3 : value); }

}  // namespace

Picture DrawCheckBox(int size, bool checked, bool active) {
    Canvas canvas(size, size);
    cairo_t* cr = canvas.Cr();
    // Inset by 1.5 so that the 2-px rim, centred on the path, spans 0.5 to 2.5 and stays inside
    // the canvas. The corner radius is 22% of the size.
    RoundedRectPath(cr, 1.5, 1.5, size - 3, size - 3, size * 0.22);
    Vertical(cr, 0, size, Lit(0.85, active), Lit(0.9, active), Lit(0.95, active), Lit(0.55, active), Lit(0.65, active),
        Lit(0.75, active));
    cairo_set_source_rgb(cr, 0.05, 0.2, 0.3);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    if (checked) {
        // The tick runs through three points scaled to the size. For size 20 they are (4.8, 10.4),
        // (8.6, 14.4) and (15.6, 5.6), stroked 2.4 px wide with round caps and joins.
        cairo_move_to(cr, size * 0.24, size * 0.52);
        cairo_line_to(cr, size * 0.43, size * 0.72);
        cairo_line_to(cr, size * 0.78, size * 0.28);
        cairo_set_source_rgb(cr, 0.05, active ? 0.55 : 0.45, 0.2);
        cairo_set_line_width(cr, size * 0.12);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    }
    return canvas.ToPicture();
}

Picture DrawSliderBar(int width, int height, bool filled, bool active) {
    Canvas canvas(width, height);
    cairo_t* cr = canvas.Cr();
    // A radius of half the inner height turns both ends into semicircles, giving a pill shape.
    RoundedRectPath(cr, 1, 1, width - 2, height - 2, (height - 2) / 2.0);
    if (filled) {
        Vertical(cr, 0, height, Lit(0.35, active), Lit(0.8, active), Lit(0.9, active), Lit(0.05, active),
            Lit(0.4, active), Lit(0.55, active));
    } else {
        // The empty groove keeps its dark top colour in both states; only its lower stop is lit.
        Vertical(cr, 0, height, 0.02, 0.06, 0.1, Lit(0.12, active), Lit(0.2, active), Lit(0.26, active));
    }
    cairo_set_source_rgb(cr, 0.02, 0.1, 0.16);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    return canvas.ToPicture();
}

Picture DrawSliderKnob(int width, int height, bool active) {
    Canvas canvas(width, height);
    cairo_t* cr = canvas.Cr();
    RoundedRectPath(cr, 1, 1, width - 2, height - 2, width * 0.3);
    Vertical(cr, 0, height, Lit(0.95, active), Lit(0.85, active), Lit(0.55, active), Lit(0.7, active), Lit(0.5, active),
        Lit(0.2, active));
    cairo_set_source_rgb(cr, 0.3, 0.2, 0.05);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // Three vertical strokes, 3.5 px apart around the centre and covering the middle 40% of the
    // height, are collected into one path and stroked together at 60% opacity.
    for (int i = -1; i <= 1; ++i) {  // the grip
        cairo_move_to(cr, width / 2.0 + i * 3.5, height * 0.3);
        cairo_line_to(cr, width / 2.0 + i * 3.5, height * 0.7);
    }
    cairo_set_source_rgba(cr, 0.3, 0.2, 0.05, 0.6);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    return canvas.ToPicture();
}

Picture DrawThumbBody(int width, int height) {
    Canvas canvas(width, height);
    cairo_t* cr = canvas.Cr();
    // Leaves one row free at the top and at the bottom, while the gradient still spans the full
    // height.
    cairo_rectangle(cr, 0, 1, width, height - 2);
    Vertical(cr, 0, height, 0.75, 0.85, 0.9, 0.35, 0.5, 0.6);
    // Vertical keeps the path for a stroke; no rim is stroked here, so the path is discarded.
    cairo_new_path(cr);
    return canvas.ToPicture();
}

Picture DrawThumbCap(int width, int height) {
    Canvas canvas(width, height);
    cairo_t* cr = canvas.Cr();
    cairo_rectangle(cr, 0, 0, width, height);
    Vertical(cr, 0, height, 0.5, 0.6, 0.65, 0.2, 0.3, 0.4);
    cairo_new_path(cr);
    return canvas.ToPicture();
}

Picture DrawArrowButton(int size, int state) {
    Canvas canvas(size, size);
    cairo_t* cr = canvas.Cr();
    const double c = size / 2.0;
    // State 1 is lit, 2 pressed and 3 disabled; 0 and any other value get the normal look through
    // the final else.
    const bool active = state == 1;
    // A full circle with its rim 1.5 px in from the edge. It is filled and stroked before the
    // arrow path is begun.
    cairo_arc(cr, c, c, c - 1.5, 0, 2 * kPi);
    if (state == 3) {
        Vertical(cr, 0, size, 0.6, 0.6, 0.6, 0.35, 0.35, 0.35);
    } else if (state == 2) {
        // Pressed reverses the normal shading, dark at the top and lighter at the bottom, and
        // ignores Lit.
        Vertical(cr, 0, size, 0.05, 0.25, 0.35, 0.2, 0.55, 0.65);
    } else {
        Vertical(cr, 0, size, Lit(0.3, active), Lit(0.7, active), Lit(0.75, active), Lit(0.05, active),
            Lit(0.3, active), Lit(0.4, active));
    }
    cairo_set_source_rgb(cr, 0.02, 0.12, 0.2);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // A right-pointing triangle with its tip on the centre line. For size 32 its corners are
    // (12.8, 8.96), (23.04, 16) and (12.8, 23.04).
    cairo_move_to(cr, size * 0.4, size * 0.28);
    cairo_line_to(cr, size * 0.72, c);
    cairo_line_to(cr, size * 0.4, size * 0.72);
    cairo_close_path(cr);
    // A blue channel of 0.85 gives the arrow a warm tint; disabled buttons get plain white.
    cairo_set_source_rgb(cr, 1, 1, state == 3 ? 1 : 0.85);
    cairo_fill(cr);
    return canvas.ToPicture();
}

Picture DrawRoundKnob(int size, bool active) {
    Canvas canvas(size, size);
    cairo_t* cr = canvas.Cr();
    const double c = size / 2.0;
    cairo_arc(cr, c, c, c - 1, 0, 2 * kPi);
    // The inner circle has radius 0 and sits up and left of centre at (0.7c, 0.7c), while the
    // outer one fills the disc. The brightest stop therefore forms an off-centre highlight.
    cairo_pattern_t* glow = cairo_pattern_create_radial(c * 0.7, c * 0.7, 0, c, c, c);
    cairo_pattern_add_color_stop_rgb(glow, 0, 1, 1, Lit(0.8, active));
    cairo_pattern_add_color_stop_rgb(glow, 1, Lit(0.6, active), Lit(0.45, active), 0.15);
    cairo_set_source(cr, glow);
    cairo_fill(cr);
    cairo_pattern_destroy(glow);
    return canvas.ToPicture();
}

Picture DrawTabBands(int width, int bandHeight, int selected, int lit) {
    Canvas canvas(width, 3 * bandHeight);
    cairo_t* cr = canvas.Cr();
    for (int band = 0; band < 3; ++band) {
        const double y = band * bandHeight;
        // Bands other than the selected one start 4 px further right but keep the same right edge
        // (width - 1), so the selected tab stands out to the left.
        const double inset = band == selected ? 0.0 : 4.0;
        RoundedRectPath(cr, inset + 1, y + 1, width - inset - 2, bandHeight - 2, 6);
        if (band == selected) {
            Vertical(cr, y, y + bandHeight, 0.95, 0.8, 0.4, 0.75, 0.5, 0.15);
        } else {
            // The lit band scales every channel by 1.35, so its bottom blue of 0.35 becomes
            // 0.4725. When lit equals selected, the selected colours win.
            const double k = band == lit ? 1.35 : 1.0;
            Vertical(cr, y, y + bandHeight, 0.25 * k, 0.45 * k, 0.55 * k, 0.1 * k, 0.25 * k, 0.35 * k);
        }
        cairo_set_source_rgb(cr, 0.05, 0.1, 0.15);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
    return canvas.ToPicture();
}

Sound SynthCheckBoxChange() {
    Sound s = Mono(22050, 0.12);
    const double notes[2] = {1760.0, 2349.3};
    for (int n = 0; n < 2; ++n) {
        // Each note starts 0.04 s after the previous one, so at 22050 samples per second note 1
        // begins at sample 882. Both notes are added into the same samples, so they overlap.
        const size_t first = size_t(n * 0.04 * s.sampleRate);
        for (size_t i = first; i < s.samples.size(); ++i) {
            const double t = double(i - first) / s.sampleRate;
            // Each note decays as exp(-70 t), down to about 6% after 0.04 s. It also ramps up over
            // its first 2 ms so its onset does not click.
            s.samples[i] +=
                float(0.3 * std::exp(-t * 70) * std::sin(2 * kPi * notes[n] * t) * std::min(1.0, t / 0.002));
        }
    }
    return s;
}

Sound SynthSliderTick() {
    Sound s = Mono(22050, 0.03);
    for (size_t i = 0; i < s.samples.size(); ++i) {
        const double t = double(i) / s.sampleRate;
        // A 3800 Hz sine decaying as exp(-250 t). By the end, 0.03 s in, it has fallen to
        // exp(-7.5), under 0.1% of its starting level.
        s.samples[i] = float(0.25 * std::exp(-t * 250) * std::sin(2 * kPi * 3800 * t));
    }
    return s;
}

}  // namespace assetgen

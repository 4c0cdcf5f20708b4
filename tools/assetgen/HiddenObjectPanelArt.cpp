/*
 * Renders the statistics panel's and target panel's pictures with cairo, bakes their fonts and
 * synthesizes their sounds, writing each file to the path the GamePath callable returns for it.
 * Each drawing helper paints one Picture on a fresh Canvas, and each sound helper fills one 22050
 * Hz mono Sound sample by sample. MakeHiddenObjectPanelArt is the only entry point and picks every
 * size, colour and timing. The helpers share no state, and the noise generator restarts from a
 * fixed seed on each call, so reruns give the same files.
 */
#include "HiddenObjectPanelArt.h"

#include "Canvas.h"
#include "FontBaker.h"
#include "Picture.h"
#include "Sounds.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace assetgen {

namespace {

// The statistics panel's glass: a rounded pane of pale sea glass with a brighter rim.
Picture DrawGlass(int width, int height) {
    // The pane is inset 2 pixels from every edge so the 3-pixel rim, half of which lies outside
    // the path, stays on the canvas; the four corner arcs of radius 18 run clockwise from the top
    // right.
    Canvas canvas(width, height);
    cairo_t* cr = canvas.Cr();
    const double r = 18;
    cairo_new_sub_path(cr);
    cairo_arc(cr, width - r - 2, r + 2, r, -kPi / 2, 0);
    cairo_arc(cr, width - r - 2, height - r - 2, r, 0, kPi / 2);
    cairo_arc(cr, r + 2, height - r - 2, r, kPi / 2, kPi);
    cairo_arc(cr, r + 2, r + 2, r, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
    cairo_pattern_t* body = cairo_pattern_create_linear(0, 0, 0, height);
    cairo_pattern_add_color_stop_rgba(body, 0, 0.2, 0.45, 0.6, 0.85);
    cairo_pattern_add_color_stop_rgba(body, 1, 0.04, 0.12, 0.25, 0.9);
    cairo_set_source(cr, body);
    // fill_preserve keeps the outline for the rim's stroke; the pattern can be released once set
    // because cairo holds its own reference.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(body);
    cairo_set_line_width(cr, 3);
    cairo_set_source_rgba(cr, 0.75, 0.9, 1.0, 0.9);
    cairo_stroke(cr);
    return canvas.ToPicture();
}

// A thin rule fading out at both ends.
Picture DrawRule(int width, int height, double red, double green, double blue) {
    Canvas canvas(width, height);
    cairo_t* cr = canvas.Cr();
    // Alpha is 0 at both ends and 1 at the midpoint, so a 260-wide rule is fully opaque only at x
    // = 130.
    cairo_pattern_t* line = cairo_pattern_create_linear(0, 0, width, 0);
    cairo_pattern_add_color_stop_rgba(line, 0, red, green, blue, 0);
    cairo_pattern_add_color_stop_rgba(line, 0.5, red, green, blue, 1);
    cairo_pattern_add_color_stop_rgba(line, 1, red, green, blue, 0);
    cairo_rectangle(cr, 0, 0, width, height);
    cairo_set_source(cr, line);
    cairo_fill(cr);
    cairo_pattern_destroy(line);
    return canvas.ToPicture();
}

// A bubble of the target panel: a clear ring when waiting, filled with gold when done.
Picture DrawBubble(int size, bool done) {
    Canvas canvas(size, size);
    cairo_t* cr = canvas.Cr();
    // The radius is c - 2 so the 2-pixel stroke fits: for size 28 the ring has radius 12 around
    // (14, 14), and the gradient's bright centre is shifted to (9.8, 9.8), toward the top left.
    const double c = size / 2.0;
    cairo_arc(cr, c, c, c - 2, 0, kTau);
    cairo_pattern_t* fill = cairo_pattern_create_radial(c * 0.7, c * 0.7, 1, c, c, c);
    if (done) {
        cairo_pattern_add_color_stop_rgba(fill, 0, 1.0, 0.95, 0.6, 1);
        cairo_pattern_add_color_stop_rgba(fill, 1, 0.85, 0.6, 0.1, 1);
    } else {
        cairo_pattern_add_color_stop_rgba(fill, 0, 0.8, 0.95, 1.0, 0.5);
        cairo_pattern_add_color_stop_rgba(fill, 1, 0.2, 0.45, 0.65, 0.35);
    }
    cairo_set_source(cr, fill);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(fill);
    cairo_set_line_width(cr, 2);
    cairo_set_source_rgba(cr, 0.85, 0.95, 1.0, 0.9);
    cairo_stroke(cr);
    return canvas.ToPicture();
}

// The window the statistics' hint train opens over the hints: opaque where the backdrop is
// kept, clear over a round hole; the inverse covers the hole only.
Picture DrawHintMask(int size, bool invert) {
    Canvas canvas(size, size);
    cairo_t* cr = canvas.Cr();
    // The plain mask paints the square opaque and then erases the circle with CLEAR, leaving a
    // hole; the inverse paints only that circle. At size 64 the circle's radius is 26, a 6-pixel
    // margin.
    if (!invert) {
        cairo_rectangle(cr, 0, 0, size, size);
        cairo_set_source_rgba(cr, 1, 1, 1, 1);
        cairo_fill(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    } else {
        cairo_set_source_rgba(cr, 1, 1, 1, 1);
    }
    cairo_arc(cr, size / 2.0, size / 2.0, size / 2.0 - 6, 0, kTau);
    cairo_fill(cr);
    return canvas.ToPicture();
}

// A bright chime of notes rising, each a plucked tone.
Sound Chime(const std::vector<double>& notes, double step, double ring, float peak) {
    // The length is the last note's start plus the ring time, e.g. 4 notes at 0.08 s give 0.32 +
    // 0.6 = 0.92 s. Each note enters at step * k, reaches full level within 1/120 s, decays as
    // exp(-5 t) and adds its second harmonic at 0.3; the summed notes can exceed 1 before they
    // reach Normalise.
    Sound s = Mono(22050, step * notes.size() + ring);
    for (size_t i = 0; i < s.samples.size(); ++i) {
        const double t = double(i) / s.sampleRate;
        double v = 0.0;
        for (size_t k = 0; k < notes.size(); ++k) {
            const double local = t - step * k;
            if (local < 0) continue;
            v += std::exp(-local * 5) * std::min(1.0, local * 120) *
                 (std::sin(kTau * notes[k] * local) + 0.3 * std::sin(kTau * 2 * notes[k] * local));
        }
        s.samples[i] = float(v);
    }
    Normalise(s, peak);
    return s;
}

// A rushing whoosh: noise under a pitch that sweeps from one frequency to another.
Sound Whoosh(double seconds, double from, double to) {
    Sound s = Mono(22050, seconds);
    double phase = 0.0;
    // The phase accumulates the instantaneous frequency, which moves linearly from 'from' to 'to',
    // so the sweep stays continuous; the sine envelope is 0 at both ends and 1 halfway.
    unsigned state = 12345u;
    for (size_t i = 0; i < s.samples.size(); ++i) {
        const double t = double(i) / s.sampleRate;
        const double u = t / seconds;
        phase += kTau * (from + (to - from) * u) / s.sampleRate;
        state = state * 1664525u + 1013904223u;
        // The top 24 bits divided by 2^24 give [0, 1), which is mapped to [-1, 1).
        const double noise = double(state >> 8) / double(1u << 24) * 2 - 1;
        const double envelope = std::sin(kPi * u);
        s.samples[i] = float(envelope * (0.6 * std::sin(phase) + 0.4 * noise));
    }
    Normalise(s, 0.6f);
    return s;
}

}  // namespace

void MakeHiddenObjectPanelArt(const GamePath& out) {
    const std::string dir = "textures/hiddenobject/";
    WritePng(out(dir + "statistics_glass.png"), DrawGlass(300, 330));
    WritePng(out(dir + "statistics_hr.png"), DrawRule(260, 4, 0.8, 0.95, 1.0));
    WritePng(out(dir + "ispy_panel_hr.png"), DrawRule(320, 2, 1.0, 0.85, 0.4));
    WritePng(out(dir + "ispy_bubble_done.png"), DrawBubble(28, true));
    WritePng(out(dir + "ispy_bubble_next.png"), DrawBubble(28, false));
    WritePng(out(dir + "hintmask.png"), DrawHintMask(64, false));
    WritePng(out(dir + "hintmask_invert.png"), DrawHintMask(64, true));

    const FontSpec fonts[] = {
        {"stat_white", "DejaVuSans-Bold.ttf", 18, 1, {255, 255, 255}, {10, 40, 70}},
        {"welcome", "DejaVuSans-Bold.ttf", 20, 1, {255, 230, 120}, {50, 30, 5}},
        {"panel_text", "DejaVuSans-Bold.ttf", 15, 1, {255, 210, 90}, {40, 20, 5}},
        {"white_text_14", "DejaVuSans.ttf", 14, 0, {235, 245, 255}, {0, 0, 0}},
        {"task_yellow", "DejaVuSans-Bold.ttf", 17, 1, {255, 220, 80}, {40, 25, 5}},
        {"ispy_hints", "DejaVuSans-Bold.ttf", 19, 1, {255, 255, 255}, {120, 60, 0}},
        {"ispy_items", "DejaVuSans.ttf", 15, 1, {230, 245, 255}, {10, 30, 55}},
    };
    // The code point set is fetched once and shared by every font; each font's name is also its
    // folder under fonts/.
    const auto codes = FontCodePoints();
    for (const FontSpec& spec : fonts) {
        WriteBakedFont(spec, codes, out("fonts/" + spec.name));
    }

    const std::string sounds = "sounds/hiddenobject/";
    // counter is a single note lasting 0.03 + 0.08 = 0.11 s; the long train's whoosh lasts 2 s and
    // sweeps from 250 to 1000.
    WriteWav(out(sounds + "stat_total.wav"), Chime({523, 659, 784, 1047}, 0.08, 0.6, 0.7f));
    WriteWav(out(sounds + "counter.wav"), Chime({1568}, 0.03, 0.08, 0.4f));
    WriteWav(out(sounds + "stat_bonus_train_short.wav"), Whoosh(0.7, 300, 900));
    WriteWav(out(sounds + "stat_bonus_train_long.wav"), Whoosh(2.0, 250, 1000));
    WriteWav(out(sounds + "stat_bonus_train_arrive.wav"), Chime({880, 1319}, 0.05, 0.25, 0.6f));
}

}  // namespace assetgen

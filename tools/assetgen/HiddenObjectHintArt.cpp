#include "HiddenObjectHintArt.h"

#include "Canvas.h"
#include "FontBaker.h"
#include "Picture.h"
#include "Sounds.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>

namespace assetgen {

namespace {

// The seahorse seen from the side, snout to the left: a curved body, a curled tail, a crest and a
// dorsal fin that flutters with the phase. squeeze narrows it for the frames of a turn (1 is the
// full side view, near 0 seen head on).
Picture DrawSeahorse(int width, int height, double phase, double squeeze) {
    Canvas canvas(width, height);
    cairo_t* cr = canvas.Cr();
    cairo_translate(cr, width / 2.0, 0);
    cairo_scale(cr, std::max(0.15, squeeze), 1.0);
    cairo_translate(cr, -width / 2.0, 0);
    const double w = width, h = height;
    // The body: from the head at the top down to the curled tail.
    cairo_move_to(cr, w * 0.45, h * 0.12);
    cairo_curve_to(cr, w * 0.85, h * 0.15, w * 0.85, h * 0.55, w * 0.6, h * 0.7);
    cairo_curve_to(cr, w * 0.45, h * 0.8, w * 0.7, h * 0.95, w * 0.55, h * 0.95);
    cairo_curve_to(cr, w * 0.35, h * 0.95, w * 0.4, h * 0.75, w * 0.45, h * 0.65);
    cairo_curve_to(cr, w * 0.55, h * 0.5, w * 0.4, h * 0.35, w * 0.35, h * 0.25);
    cairo_close_path(cr);
    cairo_pattern_t* body = cairo_pattern_create_linear(0, 0, w, 0);
    cairo_pattern_add_color_stop_rgb(body, 0, 1.0, 0.8, 0.3);
    cairo_pattern_add_color_stop_rgb(body, 1, 0.9, 0.45, 0.15);
    cairo_set_source(cr, body);
    cairo_fill(cr);
    cairo_pattern_destroy(body);
    // The head and the snout, pointing left.
    cairo_arc(cr, w * 0.45, h * 0.17, w * 0.16, 0, kTau);
    cairo_set_source_rgb(cr, 1.0, 0.75, 0.3);
    cairo_fill(cr);
    cairo_move_to(cr, w * 0.35, h * 0.14);
    cairo_line_to(cr, w * 0.05, h * 0.2);
    cairo_line_to(cr, w * 0.05, h * 0.25);
    cairo_line_to(cr, w * 0.35, h * 0.22);
    cairo_close_path(cr);
    cairo_fill(cr);
    // The eye.
    cairo_arc(cr, w * 0.42, h * 0.15, w * 0.04, 0, kTau);
    cairo_set_source_rgb(cr, 0.1, 0.1, 0.2);
    cairo_fill(cr);
    // The dorsal fin on the back, fluttering.
    const double flutter = std::sin(phase) * w * 0.08;
    cairo_move_to(cr, w * 0.72, h * 0.38);
    cairo_line_to(cr, w * 0.95, h * 0.42 + flutter);
    cairo_line_to(cr, w * 0.95, h * 0.52 - flutter);
    cairo_line_to(cr, w * 0.7, h * 0.55);
    cairo_close_path(cr);
    cairo_set_source_rgba(cr, 1.0, 0.9, 0.6, 0.8);
    cairo_fill(cr);
    // Rings along the belly.
    cairo_set_source_rgba(cr, 0.6, 0.3, 0.1, 0.6);
    cairo_set_line_width(cr, 1.0);
    for (int k = 0; k < 5; ++k) {
        const double y = h * (0.32 + 0.07 * k);
        cairo_move_to(cr, w * (0.45 + 0.02 * k), y);
        cairo_line_to(cr, w * (0.7 - 0.01 * k), y + h * 0.02);
    }
    cairo_stroke(cr);
    return canvas.ToPicture();
}

// The hint vessel: a round glass jar, open at the top.
Picture DrawVessel(int width, int height) {
    Canvas canvas(width, height);
    cairo_t* cr = canvas.Cr();
    RoundedRectPath(cr, 3, 8, width - 6, height - 11, 14);
    cairo_pattern_t* glass = cairo_pattern_create_linear(0, 0, width, 0);
    cairo_pattern_add_color_stop_rgba(glass, 0, 0.6, 0.85, 0.95, 0.55);
    cairo_pattern_add_color_stop_rgba(glass, 0.5, 0.2, 0.5, 0.7, 0.35);
    cairo_pattern_add_color_stop_rgba(glass, 1, 0.6, 0.85, 0.95, 0.55);
    cairo_set_source(cr, glass);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(glass);
    cairo_set_line_width(cr, 3);
    cairo_set_source_rgba(cr, 0.85, 0.95, 1.0, 0.9);
    cairo_stroke(cr);
    // The neck's rim.
    cairo_rectangle(cr, 0, 2, width, 7);
    cairo_set_source_rgb(cr, 0.55, 0.4, 0.25);
    cairo_fill(cr);
    return canvas.ToPicture();
}

// The vessel's lid, a wooden plank with a brass band; lit, it glows at its edge.
Picture DrawCover(int width, int height, bool lit) {
    Canvas canvas(width, height);
    cairo_t* cr = canvas.Cr();
    if (lit) {
        RoundedRectPath(cr, 0, 0, width, height, height / 2.0);
        cairo_set_source_rgba(cr, 1.0, 0.95, 0.5, 0.8);
        cairo_fill(cr);
    }
    RoundedRectPath(cr, 2, 2, width - 4, height - 4, height / 3.0);
    cairo_set_source_rgb(cr, lit ? 0.75 : 0.55, lit ? 0.55 : 0.38, lit ? 0.3 : 0.2);
    cairo_fill(cr);
    cairo_rectangle(cr, width * 0.45, 2, width * 0.1, height - 4);
    cairo_set_source_rgb(cr, 0.85, 0.7, 0.3);
    cairo_fill(cr);
    return canvas.ToPicture();
}

// The watch: a brass case with a crown, a pale face and twelve ticks.
Picture DrawWatch(int size) {
    Canvas canvas(size, size);
    cairo_t* cr = canvas.Cr();
    const double c = size / 2.0, r = size * 0.42;
    cairo_rectangle(cr, c - size * 0.06, c - r - size * 0.08, size * 0.12, size * 0.1);
    cairo_set_source_rgb(cr, 0.75, 0.6, 0.25);
    cairo_fill(cr);
    cairo_arc(cr, c, c + size * 0.02, r, 0, kTau);
    cairo_set_source_rgb(cr, 0.8, 0.62, 0.25);
    cairo_fill(cr);
    cairo_arc(cr, c, c + size * 0.02, r * 0.85, 0, kTau);
    cairo_set_source_rgb(cr, 0.92, 0.95, 0.97);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0.3, 0.35, 0.4);
    cairo_set_line_width(cr, 2);
    for (int k = 0; k < 12; ++k) {
        const double a = kTau * k / 12;
        cairo_move_to(cr, c + std::sin(a) * r * 0.72, c + size * 0.02 - std::cos(a) * r * 0.72);
        cairo_line_to(cr, c + std::sin(a) * r * 0.82, c + size * 0.02 - std::cos(a) * r * 0.82);
    }
    cairo_stroke(cr);
    return canvas.ToPicture();
}

// The watch's shadow: a soft dark disc (the game draws it black anyway).
Picture DrawWatchShadow(int size) {
    Canvas canvas(size, size);
    cairo_t* cr = canvas.Cr();
    const double c = size / 2.0;
    cairo_pattern_t* soft = cairo_pattern_create_radial(c, c, size * 0.3, c, c, size * 0.47);
    cairo_pattern_add_color_stop_rgba(soft, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(soft, 1, 0, 0, 0, 0);
    cairo_arc(cr, c, c, size * 0.47, 0, kTau);
    cairo_set_source(cr, soft);
    cairo_fill(cr);
    cairo_pattern_destroy(soft);
    return canvas.ToPicture();
}

// The glare on the watch's glass: a pale crescent at the upper left, between the mode's name
// across the middle and the time above it (drawn over both, a longer one hid their letters).
Picture DrawWatchGlare(int size) {
    Canvas canvas(size, size);
    cairo_t* cr = canvas.Cr();
    const double c = size / 2.0;
    cairo_arc(cr, c, c + size * 0.02, size * 0.34, kPi * 1.12, kPi * 1.27);
    cairo_set_line_width(cr, size * 0.05);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.7);
    cairo_stroke(cr);
    return canvas.ToPicture();
}

// The hint lesson's arrow, from the lower left corner of its picture to its upper right, where the
// lesson puts the seahorse it shows.
Picture DrawLessonArrow(int size) {
    Canvas canvas(size, size);
    cairo_t* cr = canvas.Cr();
    cairo_translate(cr, 3, size - 3);
    cairo_rotate(cr, -kPi / 4);  // up and to the right: cairo's y runs down
    const double length = (size - 6) * std::sqrt(2.0), head = 18, halfHead = 11, shaft = 4;
    cairo_move_to(cr, 0, -shaft);
    cairo_line_to(cr, length - head, -shaft);
    cairo_line_to(cr, length - head, -halfHead);
    cairo_line_to(cr, length, 0);
    cairo_line_to(cr, length - head, halfHead);
    cairo_line_to(cr, length - head, shaft);
    cairo_line_to(cr, 0, shaft);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, 1.0, 0.85, 0.3);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    FillAndOutline(cr, 0.35, 0.2, 0.02, 2);
    return canvas.ToPicture();
}

// A mode's icon, drawn by the painter on a disc of the mode's colour.
Picture DrawIcon(int size, double r, double g, double b, const std::function<void(cairo_t*, double)>& paint) {
    Canvas canvas(size, size);
    cairo_t* cr = canvas.Cr();
    cairo_arc(cr, size / 2.0, size / 2.0, size * 0.46, 0, kTau);
    cairo_set_source_rgba(cr, r, g, b, 0.9);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    paint(cr, size);
    return canvas.ToPicture();
}

void PaintPebbles(cairo_t* cr, double s) {
    for (int k = 0; k < 3; ++k) {
        cairo_save(cr);
        cairo_translate(cr, s * (0.32 + 0.18 * k), s * (0.6 - 0.12 * (k % 2)));
        cairo_scale(cr, s * 0.1, s * 0.07);
        cairo_arc(cr, 0, 0, 1, 0, kTau);
        cairo_restore(cr);
        cairo_fill(cr);
    }
}

void PaintHelmet(cairo_t* cr, double s) {
    cairo_arc(cr, s / 2, s / 2, s * 0.26, 0, kTau);
    cairo_fill(cr);
    cairo_arc(cr, s / 2, s / 2, s * 0.13, 0, kTau);
    cairo_set_source_rgb(cr, 0.2, 0.4, 0.6);
    cairo_fill(cr);
}

void PaintCoin(cairo_t* cr, double s) {
    cairo_arc(cr, s / 2, s / 2, s * 0.28, 0, kTau);
    cairo_set_source_rgb(cr, 1.0, 0.85, 0.3);
    cairo_fill(cr);
    cairo_arc(cr, s / 2, s / 2, s * 0.2, 0, kTau);
    cairo_set_source_rgb(cr, 0.85, 0.65, 0.15);
    cairo_set_line_width(cr, s * 0.04);
    cairo_stroke(cr);
}

void PaintAnchor(cairo_t* cr, double s) {
    cairo_set_line_width(cr, s * 0.07);
    cairo_move_to(cr, s / 2, s * 0.22);
    cairo_line_to(cr, s / 2, s * 0.75);
    cairo_stroke(cr);
    cairo_arc(cr, s / 2, s * 0.55, s * 0.22, kPi * 0.15, kPi * 0.85);
    cairo_stroke(cr);
    cairo_arc(cr, s / 2, s * 0.2, s * 0.07, 0, kTau);
    cairo_stroke(cr);
}

// The loading screen's picture: deep water with light from above and a sandy floor.
Picture DrawLoadingBackground(int width, int height) {
    Canvas canvas(width, height);
    cairo_t* cr = canvas.Cr();
    cairo_pattern_t* sea = cairo_pattern_create_linear(0, 0, 0, height);
    cairo_pattern_add_color_stop_rgb(sea, 0, 0.15, 0.5, 0.7);
    cairo_pattern_add_color_stop_rgb(sea, 0.8, 0.02, 0.15, 0.3);
    cairo_pattern_add_color_stop_rgb(sea, 1, 0.45, 0.4, 0.25);
    cairo_rectangle(cr, 0, 0, width, height);
    cairo_set_source(cr, sea);
    cairo_fill(cr);
    cairo_pattern_destroy(sea);
    for (int k = 0; k < 6; ++k) {
        const double x = width * (0.1 + 0.16 * k);
        cairo_move_to(cr, x, 0);
        cairo_line_to(cr, x + 40, 0);
        cairo_line_to(cr, x - 60, height * 0.8);
        cairo_line_to(cr, x - 90, height * 0.8);
        cairo_close_path(cr);
        cairo_set_source_rgba(cr, 1, 1, 0.9, 0.06);
        cairo_fill(cr);
    }
    return canvas.ToPicture();
}

// The gauge's dial: a brass ring with marks over the half turn the arrow sweeps.
Picture DrawDial(int size) {
    Canvas canvas(size, size);
    cairo_t* cr = canvas.Cr();
    const double c = size / 2.0;
    cairo_arc(cr, c, c, size * 0.48, 0, kTau);
    cairo_set_source_rgb(cr, 0.7, 0.55, 0.25);
    cairo_fill(cr);
    cairo_arc(cr, c, c, size * 0.42, 0, kTau);
    cairo_set_source_rgb(cr, 0.08, 0.18, 0.25);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0.9, 0.9, 0.8);
    cairo_set_line_width(cr, 2);
    for (int k = 0; k <= 8; ++k) {
        const double a = -kPi / 2 + kPi * k / 8;  // clockwise from straight up, left to right
        cairo_move_to(cr, c + std::sin(a) * size * 0.34, c - std::cos(a) * size * 0.34);
        cairo_line_to(cr, c + std::sin(a) * size * 0.4, c - std::cos(a) * size * 0.4);
    }
    cairo_stroke(cr);
    return canvas.ToPicture();
}

// The arrow, pointing up from its pivot near the bottom.
Picture DrawArrow(int width, int height) {
    Canvas canvas(width, height);
    cairo_t* cr = canvas.Cr();
    cairo_move_to(cr, width / 2.0, 0);
    cairo_line_to(cr, width, height * 0.3);
    cairo_line_to(cr, width * 0.62, height * 0.3);
    cairo_line_to(cr, width * 0.62, height - width / 2.0);
    cairo_line_to(cr, width * 0.38, height - width / 2.0);
    cairo_line_to(cr, width * 0.38, height * 0.3);
    cairo_line_to(cr, 0, height * 0.3);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, 0.95, 0.3, 0.2);
    cairo_fill(cr);
    cairo_arc(cr, width / 2.0, height - width / 2.0, width / 2.0, 0, kTau);
    cairo_set_source_rgb(cr, 0.8, 0.7, 0.4);
    cairo_fill(cr);
    return canvas.ToPicture();
}

// The sector the gauge reveals: a glowing disc.
Picture DrawSector(int size) {
    Canvas canvas(size, size);
    cairo_t* cr = canvas.Cr();
    const double c = size / 2.0;
    cairo_pattern_t* glow = cairo_pattern_create_radial(c, c, 0, c, c, c);
    cairo_pattern_add_color_stop_rgba(glow, 0, 0.4, 0.95, 1.0, 0.8);
    cairo_pattern_add_color_stop_rgba(glow, 1, 0.1, 0.6, 0.8, 0.3);
    cairo_arc(cr, c, c, c - 1, 0, kTau);
    cairo_set_source(cr, glow);
    cairo_fill(cr);
    cairo_pattern_destroy(glow);
    return canvas.ToPicture();
}

// The masks about the loading screen's dial: a dark ring around a round window (the mask) and a
// softer veil (the second mask). Both are clear in the middle, where the dial stands while the
// level loads (its farthest point lies 0.39 of the size from the masks' centre), and clear at
// their rim, so neither shows as a square.
Picture DrawMask(int size, bool window) {
    Canvas canvas(size, size);
    cairo_t* cr = canvas.Cr();
    const double c = size / 2.0;
    cairo_pattern_t* ring = cairo_pattern_create_radial(c, c, 0, c, c, c);
    const double dark = window ? 1.0 : 0.85;
    cairo_pattern_add_color_stop_rgba(ring, 0.0, 0.0, 0.05, 0.1, 0.0);
    cairo_pattern_add_color_stop_rgba(ring, 0.82, 0.0, 0.05, 0.1, 0.0);
    cairo_pattern_add_color_stop_rgba(ring, 0.9, 0.0, 0.05, 0.1, dark);
    cairo_pattern_add_color_stop_rgba(ring, 1.0, 0.0, 0.05, 0.1, 0.0);
    cairo_rectangle(cr, 0, 0, size, size);
    cairo_set_source(cr, ring);
    cairo_fill(cr);
    cairo_pattern_destroy(ring);
    return canvas.ToPicture();
}

Picture DrawBubble(int size) {
    Canvas canvas(size, size);
    cairo_t* cr = canvas.Cr();
    const double c = size / 2.0;
    cairo_arc(cr, c, c, c - 1.5, 0, kTau);
    cairo_set_source_rgba(cr, 0.8, 0.95, 1.0, 0.35);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1.5);
    cairo_set_source_rgba(cr, 0.9, 1.0, 1.0, 0.9);
    cairo_stroke(cr);
    cairo_arc(cr, c * 0.7, c * 0.7, c * 0.25, 0, kTau);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
    cairo_fill(cr);
    return canvas.ToPicture();
}

// A tone whose pitch follows a curve over the sample's time, under a decaying envelope.
Sound Sweep(double seconds, const std::function<double(double)>& pitch, double decay, float peak) {
    Sound s = Mono(22050, seconds);
    double phase = 0.0;
    for (size_t i = 0; i < s.samples.size(); ++i) {
        const double t = double(i) / s.sampleRate;
        phase += kTau * pitch(t / seconds) / s.sampleRate;
        s.samples[i] = float(std::min(1.0, t * 200) * std::exp(-t * decay) * std::sin(phase));
    }
    Normalise(s, peak);
    return s;
}

// Three short high beeps: the time is running out.
Sound SynthTimeIsOut() {
    Sound s = Mono(22050, 0.75);
    for (size_t i = 0; i < s.samples.size(); ++i) {
        const double t = double(i) / s.sampleRate;
        const double local = std::fmod(t, 0.25);
        s.samples[i] = local < 0.15 ? float(std::sin(kTau * 1320 * t) * std::min(1.0, local * 300)) : 0.0f;
    }
    Normalise(s, 0.6f);
    return s;
}

}  // namespace

void MakeHiddenObjectHintArt(const GamePath& out) {
    const std::string dir = "textures/hiddenobject/";
    for (int k = 0; k < 6; ++k)
        WritePng(out(dir + "seahorse_swim" + std::to_string(k) + ".png"), DrawSeahorse(32, 48, kTau * k / 6, 1.0));
    for (int k = 0; k < 4; ++k) {
        // Narrowing to the head-on view and widening again, mirrored halfway.
        const double u = (k + 0.5) / 4;
        WritePng(out(dir + "seahorse_turn" + std::to_string(k) + ".png"),
            DrawSeahorse(32, 48, 0, std::fabs(std::cos(kPi * u))));
    }
    WritePng(out(dir + "hint_vessel.png"), DrawVessel(80, 100));
    WritePng(out(dir + "hint_cover.png"), DrawCover(84, 14, false));
    WritePng(out(dir + "hint_cover_active.png"), DrawCover(84, 14, true));
    // The watch's face holds the mode's name on one line in "name_of_level", the longest name
    // in either language included.
    WritePng(out(dir + "watch.png"), DrawWatch(140));
    WritePng(out(dir + "watch_shadow.png"), DrawWatchShadow(140));
    WritePng(out(dir + "watch_glare.png"), DrawWatchGlare(140));
    WritePng(out(dir + "hint_lesson_arrow.png"), DrawLessonArrow(68));
    const struct {
        const char* name;
        double r, g, b;
        void (*paint)(cairo_t*, double);
    } icons[] = {{"collector", 0.3, 0.6, 0.35, PaintPebbles}, {"diver", 0.2, 0.45, 0.75, PaintHelmet},
        {"gold", 0.7, 0.5, 0.1, PaintCoin}, {"deep_diving", 0.1, 0.3, 0.55, PaintAnchor}};
    for (const auto& icon : icons) {
        WritePng(out(dir + "icon_" + icon.name + ".png"), DrawIcon(72, icon.r, icon.g, icon.b, icon.paint));
        WritePng(out(dir + "icon_" + icon.name + "_small.png"), DrawIcon(36, icon.r, icon.g, icon.b, icon.paint));
    }
    WritePng(out(dir + "loading_back.png"), DrawLoadingBackground(800, 600));
    WritePng(out(dir + "loading_dial.png"), DrawDial(160));
    WritePng(out(dir + "loading_arrow.png"), DrawArrow(14, 70));
    WritePng(out(dir + "loading_sector.png"), DrawSector(128));
    WritePng(out(dir + "loading_mask.png"), DrawMask(256, true));
    WritePng(out(dir + "loading_mask2.png"), DrawMask(256, false));
    WritePng(out(dir + "loading_bubble.png"), DrawBubble(24));

    const FontSpec fonts[] = {
        {"timer", "DejaVuSans-Bold.ttf", 20, 2, {255, 255, 255}, {20, 30, 50}},
        {"name_of_level", "DejaVuSans-Bold.ttf", 13, 1, {255, 240, 200}, {40, 25, 10}},
    };
    const auto codes = FontCodePoints();
    for (const FontSpec& spec : fonts) {
        WriteBakedFont(spec, codes, out("fonts/" + spec.name));
    }

    const std::string sounds = "sounds/hiddenobject/";
    WriteWav(out(sounds + "time_is_out.wav"), SynthTimeIsOut());
    // A rising swish as the clock flies in.
    WriteWav(out(sounds + "timer_appear.wav"), Sweep(
                                                   0.45, [](double u) { return 300 + 700 * u; }, 4, 0.6f));
    // A low creak that bends upward: the lid swings open.
    WriteWav(out(sounds + "open_vessel_cover.wav"),
        Sweep(
            0.5, [](double u) { return 110 + 60 * u + 15 * std::sin(u * kTau * 6); }, 3, 0.6f));
    // A bright two-note chime: one more hint.
    WriteWav(out(sounds + "increase_hints.wav"), Sweep(
                                                     0.4, [](double u) { return u < 0.4 ? 1175 : 1568; }, 5, 0.6f));
}

}  // namespace assetgen

/*
 * Draws the fish's swim and turn frames and the penalty bubble with cairo, bakes four fonts and
 * synthesizes four short sounds, writing each through the GamePath callable. Each drawing helper
 * returns a Picture from a fresh Canvas, and each sound helper fills a 22050 Hz mono Sound sample
 * by sample before handing it to Normalise. MakeHiddenObjectPiecesArt alone sets the sizes and
 * frame counts, and the helpers share no state.
 */
#include "HiddenObjectPiecesArt.h"

#include "Canvas.h"
#include "FontBaker.h"
#include "Picture.h"
#include "Sounds.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <stdexcept>
#include <string>

namespace assetgen {

namespace {

// The fish's side view, head to the left: a body whose tail beats with the phase, a fin and an
// eye. Stripes tell it from the tank's fish.
Picture DrawFishSide(int width, int height, double phase) {
    Canvas canvas(width, height);
    cairo_t* cr = canvas.Cr();
    // For 64 by 40 the body's centre is (28.8, 20), and the tail tip moves up to 7.2 pixels up or
    // down as sin(phase) runs through a beat.
    const double cx = width * 0.45, cy = height / 2.0;
    const double beat = std::sin(phase) * height * 0.18;
    // The tail, its tip swinging up and down.
    cairo_move_to(cr, cx + width * 0.25, cy);
    cairo_line_to(cr, width - 2.0, cy - height * 0.32 + beat);
    cairo_line_to(cr, width - 2.0, cy + height * 0.32 + beat);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, 0.95, 0.55, 0.2);
    cairo_fill(cr);
    // The unit circle is scaled into the body's ellipse, and the matrix is restored before
    // filling, so the gradient and the stripes' line width stay in unscaled pixels while the path
    // keeps its ellipse.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, width * 0.34, height * 0.36);
    cairo_arc(cr, 0, 0, 1, 0, kTau);
    cairo_restore(cr);
    cairo_pattern_t* body = cairo_pattern_create_linear(0, 0, 0, height);
    cairo_pattern_add_color_stop_rgb(body, 0, 1.0, 0.75, 0.3);
    cairo_pattern_add_color_stop_rgb(body, 1, 0.85, 0.35, 0.1);
    cairo_set_source(cr, body);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(body);
    // Clipping to the body keeps the two stripes, at cx - 0.05 w and cx + 0.09 w, inside it; the
    // clip is reset before the fin, which lies outside the body.
    cairo_clip(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.8);
    cairo_set_line_width(cr, 2.0);
    for (int k = 0; k < 2; ++k) {
        const double x = cx - width * 0.05 + k * width * 0.14;
        cairo_move_to(cr, x, 0);
        cairo_line_to(cr, x + 2, height);
    }
    cairo_stroke(cr);
    cairo_reset_clip(cr);
    // The fin under the belly, paddling against the tail.
    cairo_move_to(cr, cx, cy + height * 0.2);
    // The fin's tip follows -sin(phase), against the tail's +sin(phase).
    cairo_line_to(cr, cx + width * 0.1, cy + height * (0.42 - 0.08 * std::sin(phase)));
    cairo_line_to(cr, cx + width * 0.16, cy + height * 0.18);
    cairo_set_source_rgb(cr, 0.9, 0.45, 0.15);
    cairo_fill(cr);
    cairo_arc(cr, cx - width * 0.2, cy - height * 0.08, height * 0.08, 0, kTau);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill(cr);
    // The pupil sits 0.01 w left of the white, toward the head.
    cairo_arc(cr, cx - width * 0.21, cy - height * 0.08, height * 0.045, 0, kTau);
    cairo_set_source_rgb(cr, 0.05, 0.05, 0.1);
    cairo_fill(cr);
    return canvas.ToPicture();
}

// The turn: the body narrows to its front view at the middle of the turn and widens again, the
// tail on the far side.
Picture DrawFishTurn(int width, int height, int frame, int frames) {
    Canvas canvas(width, height);
    cairo_t* cr = canvas.Cr();
    // Frames are sampled at their midpoints: for 6 frames u is 1/12, 3/12 … 11/12, giving widths
    // of 0.97, 0.71, 0.26, 0.26, 0.71 and 0.97 of the side view; the 0.22 floor applies only when
    // a frame lands on u = 0.5.
    const double u = (frame + 0.5) / frames;
    const double squeeze = std::max(0.22, std::fabs(std::cos(kPi * u)));
    const double cx = width / 2.0, cy = height / 2.0;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, width * 0.36 * squeeze, height * 0.36);
    cairo_arc(cr, 0, 0, 1, 0, kTau);
    cairo_restore(cr);
    cairo_set_source_rgb(cr, 0.95, 0.6, 0.25);
    cairo_fill(cr);
    // Both eyes show while the fish faces the viewer.
    const double spread = width * 0.12 * (1 - squeeze);
    for (int side = -1; side <= 1; side += 2) {
        // Near the side view (squeeze above 0.6) one eye is skipped: the right in the first half,
        // the left in the second. With 6 frames, frames 2 and 3 show both eyes, about 5.7 pixels
        // off centre.
        if (squeeze > 0.6 && side == (u < 0.5 ? 1 : -1)) continue;
        cairo_arc(cr, cx + side * spread, cy - height * 0.08, height * 0.07, 0, kTau);
        cairo_set_source_rgb(cr, 0.05, 0.05, 0.1);
        cairo_fill(cr);
    }
    return canvas.ToPicture();
}

Picture DrawPenaltyBubble(int size) {
    Canvas canvas(size, size);
    cairo_t* cr = canvas.Cr();
    // The radius keeps the 1.5-pixel stroke inside the canvas; the fill is fainter at the centre
    // (alpha 0.15) than at the rim (0.55).
    const double r = size / 2.0 - 1.5;
    cairo_arc(cr, size / 2.0, size / 2.0, r, 0, kTau);
    cairo_pattern_t* fill = cairo_pattern_create_radial(size * 0.4, size * 0.4, 1, size / 2.0, size / 2.0, r);
    cairo_pattern_add_color_stop_rgba(fill, 0, 1.0, 0.85, 0.85, 0.15);
    cairo_pattern_add_color_stop_rgba(fill, 1, 0.95, 0.35, 0.35, 0.55);
    cairo_set_source(cr, fill);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(fill);
    cairo_set_source_rgba(cr, 1, 0.8, 0.8, 0.9);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    cairo_arc(cr, size * 0.36, size * 0.34, size * 0.09, 0, kTau);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.95);
    cairo_fill(cr);
    return canvas.ToPicture();
}

// A low, falling growl: something unwelcome swims in.
Sound SynthBadFishAppear() {
    Sound s = Mono(22050, 0.7);
    double phase = 0.0;
    for (size_t i = 0; i < s.samples.size(); ++i) {
        const double t = double(i) / s.sampleRate;
        // The frequency falls from 180 to about 103 Hz over 0.7 s; the attack peaks at 0.05 s, and
        // a 7 Hz sine gates the third harmonic for a wobble.
        phase += kTau * (180 - 110 * t) / s.sampleRate;
        const double envelope = std::min(1.0, t * 20) * std::exp(-t * 3);
        s.samples[i] = float(envelope * (std::sin(phase) + 0.4 * std::sin(3 * phase) * std::sin(kTau * 7 * t)));
    }
    Normalise(s, 0.8f);
    return s;
}

// A quick rising chirp: the fish darts away.
Sound SynthFishClick() {
    Sound s = Mono(22050, 0.18);
    double phase = 0.0;
    for (size_t i = 0; i < s.samples.size(); ++i) {
        const double t = double(i) / s.sampleRate;
        // The pitch rises from 600 to about 1032 Hz; exp(-18 t) leaves about 4 % of the level at
        // the end.
        phase += kTau * (600 + 2400 * t) / s.sampleRate;
        s.samples[i] = float(std::exp(-t * 18) * std::sin(phase));
    }
    Normalise(s, 0.7f);
    return s;
}

// A wet pop: a short noise burst over a falling tone.
Sound SynthBadBubbleClick() {
    Sound s = Mono(22050, 0.15);
    unsigned noise = 1234u;
    double phase = 0.0;
    for (size_t i = 0; i < s.samples.size(); ++i) {
        const double t = double(i) / s.sampleRate;
        noise = noise * 1664525u + 1013904223u;
        // 24 bits divided by 2^23, minus 1, give hiss in [-1, 1); the tone falls from 900 to 450
        // Hz by 0.15 s and never reaches zero.
        const double hiss = double(noise >> 8) / double(1u << 23) - 1.0;
        phase += kTau * (900 - 3000 * t) / s.sampleRate;
        s.samples[i] = float(std::exp(-t * 40) * (0.6 * hiss + std::sin(phase)));
    }
    Normalise(s, 0.7f);
    return s;
}

// Three rising notes and a held chord: the level is done.
Sound SynthLevelComplete() {
    Sound s = Mono(22050, 1.6);
    const double notes[] = {523.25, 659.25, 783.99};
    for (size_t i = 0; i < s.samples.size(); ++i) {
        const double t = double(i) / s.sampleRate;
        double v = 0.0;
        for (int k = 0; k < 3; ++k) {
            // The notes enter at 0, 0.15 and 0.3 s and none is stopped, so from 0.3 s all three
            // sound together, each fading as exp(-1.8 t).
            const double start = 0.15 * k;
            if (t < start) continue;
            const double local = t - start;
            v += std::exp(-local * 1.8) * std::min(1.0, local * 60) * std::sin(kTau * notes[k] * local);
        }
        s.samples[i] = float(v);
    }
    Normalise(s, 0.75f);
    return s;
}

}  // namespace

void MakeHiddenObjectPiecesArt(const GamePath& out) {
    const std::string dir = "textures/hiddenobject/";
    for (int k = 0; k < 8; ++k)
        WritePng(out(dir + "fish_swim" + std::to_string(k) + ".png"), DrawFishSide(64, 40, kTau * k / 8));
    for (int k = 0; k < 6; ++k)
        WritePng(out(dir + "fish_turn" + std::to_string(k) + ".png"), DrawFishTurn(64, 40, k, 6));
    WritePng(out(dir + "penalty_bubble.png"), DrawPenaltyBubble(32));

    const FontSpec fonts[] = {
        {"money23", "DejaVuSans-Bold.ttf", 23, 2, {255, 220, 90}, {40, 25, 5}},
        {"white18", "DejaVuSans-Bold.ttf", 18, 1, {255, 255, 255}, {10, 30, 60}},
        {"panel_white_text", "DejaVuSans-Bold.ttf", 22, 1, {255, 255, 255}, {60, 20, 10}},
        // The hints' counter under the hint button: "5 Hinweise" on one line of its 80 units.
        {"hints_count", "DejaVuSans-Bold.ttf", 12, 1, {255, 255, 255}, {10, 30, 60}},
    };
    const auto codes = FontCodePoints();
    for (const FontSpec& spec : fonts) {
        WriteBakedFont(spec, codes, out("fonts/" + spec.name));
    }

    WriteWav(out("sounds/hiddenobject/bad_fish_appear.wav"), SynthBadFishAppear());
    WriteWav(out("sounds/hiddenobject/fish_click.wav"), SynthFishClick());
    WriteWav(out("sounds/hiddenobject/bad_bubble_click.wav"), SynthBadBubbleClick());
    WriteWav(out("sounds/hiddenobject/level_complete.wav"), SynthLevelComplete());
}

}  // namespace assetgen

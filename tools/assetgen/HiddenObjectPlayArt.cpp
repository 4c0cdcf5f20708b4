/*
 * Draws the play screen's panel, hint socket, hint button states and flashing frame with cairo,
 * and synthesises the screen's short sound effects, writing each to a fixed path under
 * textures/hiddenobject/ or sounds/hiddenobject/ through out. Each Draw function paints on a fresh
 * Canvas of the given size and returns it as a Picture. Sweep and Notes fill a Sound sample by
 * sample and then level it with Normalise. MakeHiddenObjectPlayArt, the one function visible
 * outside the file, calls these helpers with fixed sizes, light levels and pitch curves.
 */
#include "HiddenObjectPlayArt.h"

#include "Canvas.h"
#include "Picture.h"
#include "Sounds.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

namespace assetgen {

namespace {

// The panel: a band of dark sea glass with a lighter rim along its top edge.
Picture DrawPanel(int width, int height) {
    Canvas canvas(width, height);
    cairo_t* cr = canvas.Cr();
    // The gradient runs top to bottom. It starts at the pale rim colour, is already dark glass by
    // 12% of the height (about 14 px of the 120-px panel), and is darkest at the bottom.
    cairo_pattern_t* body = cairo_pattern_create_linear(0, 0, 0, height);
    cairo_pattern_add_color_stop_rgba(body, 0, 0.25, 0.55, 0.65, 0.95);
    cairo_pattern_add_color_stop_rgba(body, 0.12, 0.05, 0.2, 0.3, 0.95);
    cairo_pattern_add_color_stop_rgba(body, 1, 0.02, 0.08, 0.15, 0.98);
    cairo_rectangle(cr, 0, 0, width, height);
    cairo_set_source(cr, body);
    cairo_fill(cr);
    cairo_pattern_destroy(body);
    // Rivets along the rim.
    for (int x = 20; x < width; x += 60) {
        // Each arc is filled before the next one is added, so every rivet is its own path: radius
        // 3, centred 8 px below the top edge.
        cairo_arc(cr, x, 8, 3, 0, kTau);
        cairo_set_source_rgba(cr, 0.7, 0.85, 0.9, 0.9);
        cairo_fill(cr);
    }
    return canvas.ToPicture();
}

// The round socket the hint button sits in.
Picture DrawSocket(int size) {
    Canvas canvas(size, size);
    cairo_t* cr = canvas.Cr();
    // The 2-px margin keeps the disc's antialiased edge inside the canvas.
    cairo_arc(cr, size / 2.0, size / 2.0, size / 2.0 - 2, 0, kTau);
    // The radial gradient runs from 30% of the size out to the rim, dark inside and lighter
    // outward. For the 92-px socket it spans radius 27.6 to 46.
    cairo_pattern_t* ring =
        cairo_pattern_create_radial(size / 2.0, size / 2.0, size * 0.3, size / 2.0, size / 2.0, size / 2.0);
    cairo_pattern_add_color_stop_rgb(ring, 0, 0.1, 0.15, 0.2);
    cairo_pattern_add_color_stop_rgb(ring, 1, 0.55, 0.6, 0.65);
    cairo_set_source(cr, ring);
    cairo_fill(cr);
    cairo_pattern_destroy(ring);
    return canvas.ToPicture();
}

// The hint button: a seahorse's curl on a pearl; brighter when active, darker when pressed, grey
// when disabled.
Picture DrawHintButton(int size, double light, bool grey) {
    Canvas canvas(size, size);
    cairo_t* cr = canvas.Cr();
    const double c = size / 2.0;
    cairo_arc(cr, c, c, c - 3, 0, kTau);
    // Placing the gradient's inner circle at (0.7c, 0.7c) moves the highlight toward the top left.
    cairo_pattern_t* pearl = cairo_pattern_create_radial(c * 0.7, c * 0.7, 2, c, c, c);
    // The base colour is a warm pearl, or a flat 0.6 grey when grey is set.
    const double r = grey ? 0.6 : 0.95, g = grey ? 0.6 : 0.85, b = grey ? 0.6 : 0.55;
    // The inner stop is the colour scaled by light plus 0.2, clamped to 1. For example, red 0.95
    // at light 1.0 gives min(1, 1.15) = 1. The outer stop is 60% of the scaled colour, so light
    // 0.65 (pressed) darkens both stops.
    cairo_pattern_add_color_stop_rgb(
        pearl, 0, std::min(1.0, r * light + 0.2), std::min(1.0, g * light + 0.2), std::min(1.0, b * light + 0.2));
    cairo_pattern_add_color_stop_rgb(pearl, 1, r * light * 0.6, g * light * 0.6, b * light * 0.6);
    cairo_set_source(cr, pearl);
    cairo_fill(cr);
    cairo_pattern_destroy(pearl);
    // The curl: a spiral of a seahorse's tail.
    cairo_set_line_width(cr, size * 0.07);
    // The curl is drawn half transparent on a grey button so it fades with the pearl.
    cairo_set_source_rgba(cr, 0.2, 0.3, 0.45, grey ? 0.5 : 0.9);
    // The spiral is 61 points over 1.4 turns, with the radius shrinking linearly from 0.3 to 0.1
    // of the size. At size 60 that is 18 px down to 6 px.
    for (int i = 0; i <= 60; ++i) {
        const double a = kTau * 1.4 * i / 60.0;
        const double radius = size * (0.3 - 0.2 * i / 60.0);
        const double x = c + radius * std::cos(a), y = c + radius * std::sin(a);
        if (i == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    cairo_stroke(cr);
    return canvas.ToPicture();
}

// The flashing frame around the button.
Picture DrawFrame(int size) {
    Canvas canvas(size, size);
    cairo_t* cr = canvas.Cr();
    // The radius is inset by 3 so half of the 4-px stroke (2 px) plus 1 px of antialiasing stays
    // on the canvas.
    cairo_arc(cr, size / 2.0, size / 2.0, size / 2.0 - 3, 0, kTau);
    cairo_set_line_width(cr, 4);
    cairo_set_source_rgba(cr, 1, 0.95, 0.6, 1);
    cairo_stroke(cr);
    return canvas.ToPicture();
}

// A tone whose pitch follows a curve over the sample's time, under a decaying envelope.
Sound Sweep(double seconds, const std::function<double(double)>& pitch, double decay, double overtone, float peak) {
    Sound s = Mono(22050, seconds);
    double phase = 0.0;
    for (size_t i = 0; i < s.samples.size(); ++i) {
        const double t = double(i) / s.sampleRate;
        // Phase is accumulated per sample instead of computing sin(2π f t), so a changing pitch
        // still gives a continuous wave. The pitch curve receives normalised time u = t / seconds,
        // which runs from 0 up toward 1.
        phase += kTau * pitch(t / seconds) / s.sampleRate;
        // The attack ramps linearly to 1 by 5 ms (t * 200), then decays as exp(-t * decay). With
        // decay 9, the level has fallen to about 0.11 by 0.25 s.
        const double envelope = std::min(1.0, t * 200) * std::exp(-t * decay);
        // overtone weights the second harmonic, so the raw value can reach 1 + overtone in
        // magnitude before Normalise.
        s.samples[i] = float(envelope * (std::sin(phase) + overtone * std::sin(2 * phase)));
    }
    Normalise(s, peak);
    return s;
}

// Notes one after another, each a short plucked tone.
Sound Notes(const std::vector<double>& notes, double step, double ring) {
    // The length is one step per note plus ring for the last note to fade. For example, three
    // notes at 0.07 plus 0.3 gives 0.51 s.
    Sound s = Mono(22050, step * notes.size() + ring);
    for (size_t i = 0; i < s.samples.size(); ++i) {
        const double t = double(i) / s.sampleRate;
        double v = 0.0;
        for (size_t k = 0; k < notes.size(); ++k) {
            // local is the time since note k started. Notes that have not started are skipped,
            // while earlier ones keep sounding, so notes overlap.
            const double local = t - step * k;
            if (local < 0) continue;
            // Each note has a 12.5-ms attack (local * 80) and an exp(-4 * local) decay.
            v += std::exp(-local * 4) * std::min(1.0, local * 80) * std::sin(kTau * notes[k] * local);
        }
        s.samples[i] = float(v);
    }
    Normalise(s, 0.7f);
    return s;
}

}  // namespace

void MakeHiddenObjectPlayArt(const GamePath& out) {
    const std::string dir = "textures/hiddenobject/";
    WritePng(out(dir + "panel.png"), DrawPanel(800, 120));
    WritePng(out(dir + "hint_socket.png"), DrawSocket(92));
    // The four button states differ only in light and grey: 0.85 normal, 1.0 active, 0.65 pressed,
    // and 0.8 grey for disabled.
    WritePng(out(dir + "hint_normal.png"), DrawHintButton(60, 0.85, false));
    WritePng(out(dir + "hint_active.png"), DrawHintButton(60, 1.0, false));
    WritePng(out(dir + "hint_pressed.png"), DrawHintButton(60, 0.65, false));
    WritePng(out(dir + "hint_disabled.png"), DrawHintButton(60, 0.8, true));
    // The frame is 68 px against the 60-px button, 4 px wider on each side, so its ring lies
    // around the button.
    WritePng(out(dir + "hint_frame.png"), DrawFrame(68));

    const std::string sounds = "sounds/hiddenobject/";
    // A dull low buzz: nothing there.
    WriteWav(out(sounds + "wrong_click.wav"), Sweep(
                                                  0.25, [](double) { return 140.0; }, 9, 0.8, 0.7f));
    // A quick upward swish as the item leaves, and the bubbles that follow it.
    WriteWav(out(sounds + "item_up_main.wav"), Sweep(
                                                   0.35, [](double u) { return 400 + 900 * u; }, 6, 0.3, 0.7f));
    // The pitch bounces between 600 and 1100 Hz as |sin(9u)| rises and falls, nearly three humps
    // over the sample.
    WriteWav(out(sounds + "item_up_bubble.wav"),
        Sweep(
            0.3, [](double u) { return 600 + 500 * std::fabs(std::sin(u * 9)); }, 8, 0.1, 0.6f));
    // A rising three-note figure with notes 70 ms apart.
    WriteWav(out(sounds + "hint_found.wav"), Notes({784, 988, 1175}, 0.07, 0.3));
    // The pitch wobbles through two cycles of ±300 Hz while climbing 400 Hz, from 300 Hz at the
    // start to about 700 Hz at the end. The slow decay of 2.5 keeps it audible for the full 0.8 s.
    WriteWav(out(sounds + "morf_effect.wav"),
        Sweep(
            0.8, [](double u) { return 300 + 300 * std::sin(u * kTau * 2) + 400 * u; }, 2.5, 0.4, 0.6f));
    WriteWav(out(sounds + "hint_done.wav"), Notes({1047, 1319}, 0.08, 0.25));
    // Each mode starts with its own three notes.
    WriteWav(out(sounds + "level_start_k.wav"), Notes({392, 494, 587}, 0.12, 0.4));
    WriteWav(out(sounds + "level_start_p.wav"), Notes({330, 392, 494}, 0.12, 0.4));
    WriteWav(out(sounds + "level_start_n.wav"), Notes({294, 370, 440}, 0.12, 0.4));
    WriteWav(out(sounds + "level_start_z.wav"), Notes({523, 659, 784}, 0.12, 0.4));
    WriteWav(out(sounds + "diver_new_3.wav"), Notes({440, 440, 554}, 0.1, 0.3));
}

}  // namespace assetgen

#include "DecorationArt.h"

#include "Canvas.h"
#include "Picture.h"
#include "Sounds.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace assetgen {

namespace {

// --- the light ---

// One frame of the caustics: a net of bright threads that tiles both ways; the threads wander
// with the frame so four frames loop.
Picture DrawCausticsFrame(int size, int frame, int frames) {
    Canvas canvas(size, size);
    cairo_t* cr = canvas.Cr();
    const double phase = kTau * frame / frames;
    cairo_set_line_width(cr, 2.2);
    for (int family = 0; family < 3; ++family) {
        const double angle = family * kPi / 3 + 0.3;
        for (int line = 0; line < 4; ++line) {
            // Each thread is a wavy line; drawn three times over (shifted by the size) so the
            // picture's edges meet.
            for (int copy = -1; copy <= 1; ++copy) {
                for (int copyY = -1; copyY <= 1; ++copyY) {
                    for (int step = 0; step <= 24; ++step) {
                        const double t = (step / 24.0 - 0.5) * 2 * size;
                        const double offset = (line + 0.5) * size / 4.0;
                        const double wave = 4 * std::sin(t * kTau / size * 2 + phase + line);
                        const double x = std::cos(angle) * t - std::sin(angle) * (offset + wave) + copy * size;
                        const double y = std::sin(angle) * t + std::cos(angle) * (offset + wave) + copyY * size;
                        if (step == 0)
                            cairo_move_to(cr, x, y);
                        else
                            cairo_line_to(cr, x, y);
                    }
                    cairo_set_source_rgba(cr, 0.85, 0.97, 1.0, 0.55);
                    cairo_stroke(cr);
                }
            }
        }
    }
    return canvas.ToPicture();
}

// One frame of the sun hole: a soft patch of light that breathes.
Picture DrawSunHoleFrame(int size, int frame, int frames) {
    Canvas canvas(size, size);
    cairo_t* cr = canvas.Cr();
    const double r = size * (0.42 + 0.05 * std::sin(kTau * frame / frames));
    cairo_pattern_t* glow = cairo_pattern_create_radial(size / 2.0, size / 2.0, 0, size / 2.0, size / 2.0, r);
    cairo_pattern_add_color_stop_rgba(glow, 0, 1, 0.97, 0.8, 0.9);
    cairo_pattern_add_color_stop_rgba(glow, 1, 1, 0.97, 0.8, 0);
    cairo_set_source(cr, glow);
    cairo_paint(cr);
    cairo_pattern_destroy(glow);
    return canvas.ToPicture();
}

// --- the background ---

struct Tint {
    double r, g, b;
    Tint Dim(double k) const { return {r * k, g * k, b * k}; }
};

// Sand along the bottom with a wavy top edge.
Picture DrawSand(int width, int height, Tint tint, unsigned seed) {
    Canvas canvas(width, height);
    cairo_t* cr = canvas.Cr();
    cairo_move_to(cr, 0, height);
    for (int x = 0; x <= width; x += 8)
        cairo_line_to(
            cr, x, height * 0.35 + height * 0.12 * std::sin(x * 0.02 + seed) + height * 0.05 * std::sin(x * 0.07));
    cairo_line_to(cr, width, height);
    cairo_close_path(cr);
    cairo_pattern_t* fill = cairo_pattern_create_linear(0, 0, 0, height);
    cairo_pattern_add_color_stop_rgb(fill, 0, tint.r, tint.g, tint.b);
    cairo_pattern_add_color_stop_rgb(fill, 1, tint.r * 0.7, tint.g * 0.7, tint.b * 0.7);
    cairo_set_source(cr, fill);
    cairo_fill(cr);
    cairo_pattern_destroy(fill);
    // Pebbles.
    for (unsigned k = 0; k < 40; ++k) {
        const double x = double((k * 97 + seed * 31) % unsigned(width));
        const double y = height * (0.6 + 0.35 * ((k * 37 + seed) % 100) / 100.0);
        cairo_arc(cr, x, y, 1.5 + (k % 3), 0, kTau);
        cairo_set_source_rgba(cr, tint.r * 0.6, tint.g * 0.6, tint.b * 0.6, 0.8);
        cairo_fill(cr);
    }
    return canvas.ToPicture();
}

// A heap of rounded rocks.
Picture DrawRocks(int width, int height, Tint tint, unsigned seed) {
    Canvas canvas(width, height);
    cairo_t* cr = canvas.Cr();
    for (int k = 0; k < 5; ++k) {
        const double cx = width * (0.15 + 0.17 * k);
        const double r = height * (0.25 + 0.12 * ((seed + k * 7) % 4) / 3.0);
        cairo_save(cr);
        cairo_translate(cr, cx, height - r * 0.8);
        cairo_scale(cr, 1.3, 1.0);
        cairo_arc(cr, 0, 0, r, 0, kTau);
        cairo_restore(cr);
        const double shade = 0.75 + 0.25 * (k % 2);
        cairo_set_source_rgb(cr, tint.r * shade, tint.g * shade, tint.b * shade);
        cairo_fill(cr);
    }
    return canvas.ToPicture();
}

// A tall strip of weed (the swaying plant) or a fan of fronds (the tentacle).
Picture DrawWeed(int width, int height, Tint tint, bool fronds) {
    Canvas canvas(width, height);
    cairo_t* cr = canvas.Cr();
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    const int blades = fronds ? 9 : 4;
    for (int k = 0; k < blades; ++k) {
        const double spread = fronds ? (k - (blades - 1) / 2.0) / blades : (k - 1.5) * 0.1;
        cairo_move_to(cr, width / 2.0, fronds ? height / 2.0 : height);
        const double tipX = width / 2.0 + spread * width * (fronds ? 0.9 : 0.6);
        const double tipY = fronds ? (k % 2 ? 4 : height - 4) : 4 + k * 6;
        cairo_curve_to(cr, width / 2.0 + spread * width * 0.2, height * 0.6, tipX, height * 0.3, tipX, tipY);
        cairo_set_line_width(cr, fronds ? 3 : 6);
        const double shade = 0.7 + 0.3 * (k % 3) / 2.0;
        cairo_set_source_rgb(cr, tint.r * shade, tint.g * shade, tint.b * shade);
        cairo_stroke(cr);
    }
    return canvas.ToPicture();
}

// A shadow on the sand: a dark patch fading out to its edges, drawn over the sand as it is (the
// background's shadows are blended like every other picture, not multiplied). depth is what is
// left of the light in its middle.
Picture DrawShadowPatch(int width, int height, double depth) {
    Canvas canvas(width, height);
    cairo_t* cr = canvas.Cr();
    // An ellipse filling the picture, clear at its rim: the patch has no straight edge.
    cairo_translate(cr, width / 2.0, height / 2.0);
    cairo_scale(cr, width / 2.0, height / 2.0);
    cairo_pattern_t* patch = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(patch, 0, 0.02, 0.02, 0.05, 1.0 - depth);
    cairo_pattern_add_color_stop_rgba(patch, 1, 0.02, 0.02, 0.05, 0.0);
    cairo_set_source(cr, patch);
    cairo_paint(cr);
    cairo_pattern_destroy(patch);
    return canvas.ToPicture();
}

// A little boat's sail on its mast.
Picture DrawTankSail(int width, int height, Tint tint) {
    Canvas canvas(width, height);
    cairo_t* cr = canvas.Cr();
    cairo_set_source_rgb(cr, 0.4, 0.25, 0.1);
    cairo_rectangle(cr, width * 0.1, 0, width * 0.07, height);
    cairo_fill(cr);
    cairo_move_to(cr, width * 0.18, height * 0.05);
    cairo_curve_to(cr, width * 0.8, height * 0.3, width * 0.95, height * 0.7, width * 0.9, height * 0.95);
    cairo_line_to(cr, width * 0.18, height * 0.95);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, tint.r, tint.g, tint.b);
    cairo_fill(cr);
    return canvas.ToPicture();
}

// Rays of light falling from the surface.
// The tank's water behind everything in it: lighter towards the surface, its own colour deep
// down, with soft bands of light from above. The unlit tank's is the same water in the dim light
// of the room: dark, but blue.
Picture DrawTankWater(int width, int height, Tint deep, double light) {
    Canvas canvas(width, height);
    cairo_t* cr = canvas.Cr();
    const Tint surface{
        std::min(1.0, deep.r * 1.9 + 0.08), std::min(1.0, deep.g * 1.75 + 0.08), std::min(1.0, deep.b * 1.6 + 0.08)};
    cairo_pattern_t* water = cairo_pattern_create_linear(0, 0, 0, height);
    cairo_pattern_add_color_stop_rgb(water, 0, surface.r * light, surface.g * light, surface.b * light);
    cairo_pattern_add_color_stop_rgb(water, 1, deep.r * light, deep.g * light, deep.b * light);
    cairo_set_source(cr, water);
    cairo_paint(cr);
    cairo_pattern_destroy(water);
    for (int k = 0; k < 5; ++k) {
        const double x = width * (0.1 + 0.2 * k);
        cairo_pattern_t* fade = cairo_pattern_create_linear(0, 0, 0, height * 0.8);
        cairo_pattern_add_color_stop_rgba(fade, 0, 0.8, 0.95, 1, 0.12 * light);
        cairo_pattern_add_color_stop_rgba(fade, 1, 0.8, 0.95, 1, 0);
        cairo_move_to(cr, x - 30, 0);
        cairo_line_to(cr, x + 30, 0);
        cairo_line_to(cr, x + 90, height * 0.8);
        cairo_line_to(cr, x + 10, height * 0.8);
        cairo_close_path(cr);
        cairo_set_source(cr, fade);
        cairo_fill(cr);
        cairo_pattern_destroy(fade);
    }
    return canvas.ToPicture();
}

Picture DrawTankRays(int width, int height, double strength) {
    Canvas canvas(width, height);
    cairo_t* cr = canvas.Cr();
    for (int k = 0; k < 4; ++k) {
        const double x = width * (0.15 + 0.23 * k);
        cairo_pattern_t* fade = cairo_pattern_create_linear(0, 0, 0, height);
        cairo_pattern_add_color_stop_rgba(fade, 0, 1, 0.98, 0.85, strength);
        cairo_pattern_add_color_stop_rgba(fade, 1, 1, 0.98, 0.85, 0);
        cairo_move_to(cr, x - 10, 0);
        cairo_line_to(cr, x + 10, 0);
        cairo_line_to(cr, x + 35, height);
        cairo_line_to(cr, x - 5, height);
        cairo_close_path(cr);
        cairo_set_source(cr, fade);
        cairo_fill(cr);
        cairo_pattern_destroy(fade);
    }
    return canvas.ToPicture();
}

// A bought bottom (a stripe of coloured gravel) or decoration (a little arch), and the mask
// that glows over it.
Picture DrawBottom(int width, int height, Tint tint, bool mask) {
    Canvas canvas(width, height);
    cairo_t* cr = canvas.Cr();
    for (int k = 0; k < 90; ++k) {
        const double x = (k * 53) % width, y = height * (0.2 + 0.75 * ((k * 29) % 100) / 100.0);
        cairo_arc(cr, x, y, 3 + k % 3, 0, kTau);
        if (mask)
            cairo_set_source_rgba(cr, 1, 1, 0.9, 0.8);
        else
            cairo_set_source_rgb(cr, tint.r * (0.7 + 0.1 * (k % 4)), tint.g * (0.7 + 0.1 * (k % 4)), tint.b);
        cairo_fill(cr);
    }
    return canvas.ToPicture();
}

Picture DrawArch(int width, int height, Tint tint, bool mask) {
    Canvas canvas(width, height);
    cairo_t* cr = canvas.Cr();
    cairo_set_line_width(cr, width * 0.18);
    cairo_arc(cr, width / 2.0, height * 0.55, width * 0.35, kPi, 0);
    cairo_line_to(cr, width * 0.85, height);
    cairo_move_to(cr, width * 0.15, height * 0.55);
    cairo_line_to(cr, width * 0.15, height);
    if (mask)
        cairo_set_source_rgba(cr, 1, 0.95, 0.7, 0.9);
    else
        cairo_set_source_rgb(cr, tint.r, tint.g, tint.b);
    cairo_stroke(cr);
    return canvas.ToPicture();
}

// --- the small decorations ---

// A crab that raises and lowers its claws over the frames.
Picture DrawCrabFrame(int width, int height, int frame, int frames) {
    Canvas canvas(width, height);
    cairo_t* cr = canvas.Cr();
    const double lift = std::sin(kPi * frame / (frames - 1));
    cairo_set_source_rgb(cr, 0.85, 0.3, 0.15);
    cairo_save(cr);
    cairo_translate(cr, width / 2.0, height * 0.65);
    cairo_scale(cr, 1.6, 1.0);
    cairo_arc(cr, 0, 0, height * 0.22, 0, kTau);
    cairo_restore(cr);
    cairo_fill(cr);
    cairo_set_line_width(cr, 2.5);
    for (int side = -1; side <= 1; side += 2) {
        for (int leg = 0; leg < 3; ++leg) {
            cairo_move_to(cr, width / 2.0 + side * width * 0.15, height * (0.68 + 0.05 * leg));
            cairo_line_to(cr, width / 2.0 + side * width * (0.35 + 0.04 * leg), height * 0.95);
        }
        cairo_stroke(cr);
        // The claw rises with the frame.
        const double cx = width / 2.0 + side * width * 0.36, cy = height * (0.45 - 0.3 * lift);
        cairo_move_to(cr, width / 2.0 + side * width * 0.2, height * 0.6);
        cairo_line_to(cr, cx, cy + 6);
        cairo_stroke(cr);
        cairo_arc(cr, cx, cy, 5, 0, kTau);
        cairo_fill(cr);
    }
    cairo_set_source_rgb(cr, 0.05, 0.05, 0.05);
    cairo_arc(cr, width / 2.0 - 5, height * 0.5, 2, 0, kTau);
    cairo_arc(cr, width / 2.0 + 5, height * 0.5, 2, 0, kTau);
    cairo_fill(cr);
    return canvas.ToPicture();
}

// The bell's parts on 64 x 200 pictures (rows top first; the game turns "bell" about the point
// 120 above the bottom and "bell1" about the point 100 above it, at x 32): the bracket with its
// rope, the bell itself, their multiplied shadows, and the still ring on top.
enum class BellPart { Bracket, Body, BracketShadow, BodyShadow, Ring };

Picture DrawBellPart(BellPart part) {
    const int width = 64, height = 200;
    Canvas canvas(width, height);
    cairo_t* cr = canvas.Cr();
    const bool shadow = part == BellPart::BracketShadow || part == BellPart::BodyShadow;
    if (shadow) {
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        cairo_translate(cr, 4, 3);
        cairo_set_source_rgb(cr, 0.55, 0.55, 0.6);
    }
    switch (part) {
        case BellPart::Bracket:
        case BellPart::BracketShadow:
            if (!shadow) cairo_set_source_rgb(cr, 0.45, 0.3, 0.15);
            cairo_rectangle(cr, 29, 20, 6, 62);  // the rope down to the bell's crown at row 80
            cairo_fill(cr);
            break;
        case BellPart::Body:
        case BellPart::BodyShadow:
            if (!shadow) {
                cairo_pattern_t* brass = cairo_pattern_create_linear(8, 0, 56, 0);
                cairo_pattern_add_color_stop_rgb(brass, 0, 0.55, 0.4, 0.1);
                cairo_pattern_add_color_stop_rgb(brass, 0.4, 0.95, 0.8, 0.35);
                cairo_pattern_add_color_stop_rgb(brass, 1, 0.5, 0.35, 0.08);
                cairo_set_source(cr, brass);
                cairo_pattern_destroy(brass);
            }
            cairo_move_to(cr, 32, 100);
            cairo_curve_to(cr, 16, 100, 16, 120, 14, 140);
            cairo_line_to(cr, 8, 158);
            cairo_line_to(cr, 56, 158);
            cairo_line_to(cr, 50, 140);
            cairo_curve_to(cr, 48, 120, 48, 100, 32, 100);
            cairo_close_path(cr);
            cairo_fill(cr);
            cairo_arc(cr, 32, 162, 5, 0, kTau);  // the clapper
            cairo_fill(cr);
            break;
        case BellPart::Ring:
            cairo_set_source_rgb(cr, 0.35, 0.35, 0.38);
            cairo_set_line_width(cr, 4);
            cairo_arc(cr, 32, 14, 9, 0, kTau);
            cairo_stroke(cr);
            break;
    }
    return canvas.ToPicture();
}

// --- sounds ---

Sound Tone(double seconds) {
    Sound s;
    s.sampleRate = 22050;
    s.samples.assign(size_t(seconds * s.sampleRate), 0.0f);
    return s;
}

// A shimmering rise: a new bottom settles in.
Sound SynthDnoBuy() {
    Sound s = Tone(0.9);
    for (size_t i = 0; i < s.samples.size(); ++i) {
        const double t = double(i) / s.sampleRate;
        const double envelope = std::min(1.0, t / 0.05) * std::exp(-t * 3);
        double v = 0;
        for (int k = 0; k < 4; ++k) v += std::sin(kTau * (440 + 220 * k) * (1 + 0.3 * t) * t) / (k + 1);
        s.samples[i] = float(envelope * v);
    }
    Normalise(s, 0.6f);
    return s;
}

// A ship's bell: a struck metal partial series that rings out.
Sound SynthShipBell() {
    Sound s = Tone(1.6);
    const double partials[] = {1.0, 2.0, 2.4, 3.0, 4.2, 5.4};
    for (size_t i = 0; i < s.samples.size(); ++i) {
        const double t = double(i) / s.sampleRate;
        double v = 0;
        for (int k = 0; k < 6; ++k)
            v += std::exp(-t * (1.5 + k)) * std::sin(kTau * 620 * partials[k] * t) / (1 + k * 0.6);
        s.samples[i] = float(std::min(1.0, t / 0.003) * v);
    }
    Normalise(s, 0.7f);
    return s;
}

}  // namespace

void MakeDecorationArt(const GamePath& out) {
    const std::string dir = "textures/tank/decorations/";
    for (int k = 0; k < 4; ++k)
        WritePng(out(dir + "caustic" + std::to_string(k) + ".png"), DrawCausticsFrame(128, k, 4));
    for (int k = 0; k < 4; ++k)
        WritePng(out(dir + "sunhole" + std::to_string(k) + ".png"), DrawSunHoleFrame(128, k, 4));

    // The three tanks and the showcase: each its own colours.
    const Tint sands[] = {{0.85, 0.75, 0.5}, {0.7, 0.7, 0.65}, {0.9, 0.65, 0.5}, {0.8, 0.8, 0.55}};
    const Tint greens[] = {{0.2, 0.6, 0.25}, {0.25, 0.55, 0.45}, {0.5, 0.6, 0.2}, {0.3, 0.65, 0.3}};
    // The tank colours of data/templates/tank/Background.xml, the water's deep end.
    const Tint waters[] = {{0.12, 0.35, 0.47}, {0.16, 0.31, 0.43}, {0.2, 0.35, 0.39}, {0.12, 0.35, 0.47}};
    for (int tank = 0; tank < 4; ++tank) {
        const std::string name = tank < 3 ? std::to_string(tank + 1) : std::string("showcase");
        const std::string at = dir + "tank" + name + "_";
        for (int lit = 0; lit < 2; ++lit) {
            // The unlit variants are darker and bluer: the room light without the lamp.
            const double k = lit ? 1.0 : 0.55;
            const std::string suffix = lit ? ".png" : "_dark.png";
            WritePng(out(at + "sand" + suffix), DrawSand(800, 120, sands[tank].Dim(k), unsigned(tank)));
            WritePng(out(at + "rocks" + suffix), DrawRocks(240, 100, Tint{0.5, 0.48, 0.45}.Dim(k), unsigned(tank)));
            WritePng(out(at + "plant" + suffix), DrawWeed(48, 200, greens[tank].Dim(k), false));
            WritePng(out(at + "tentacle" + suffix), DrawWeed(96, 96, Tint{0.75, 0.35, 0.55}.Dim(k), true));
            WritePng(out(at + "sail" + suffix), DrawTankSail(96, 128, Tint{0.95, 0.9, 0.8}.Dim(k)));
            WritePng(out(at + "rays" + suffix), DrawTankRays(320, 360, lit ? 0.35 : 0.12));
            WritePng(out(at + "water" + suffix), DrawTankWater(800, 600, waters[tank], lit ? 1.0 : 0.5));
        }
        WritePng(out(at + "shadow.png"), DrawShadowPatch(160, 48, 0.55));
        WritePng(out(at + "dno.png"), DrawBottom(800, 60, sands[(tank + 1) % 4], false));
        WritePng(out(at + "dno_glow.png"), DrawBottom(800, 60, sands[0], true));
        WritePng(out(at + "arch.png"), DrawArch(96, 96, Tint{0.6, 0.55, 0.5}, false));
        WritePng(out(at + "arch_dark.png"), DrawArch(96, 96, Tint{0.6, 0.55, 0.5}.Dim(0.55), false));
    }

    for (int k = 0; k < 8; ++k) WritePng(out(dir + "crab" + std::to_string(k) + ".png"), DrawCrabFrame(64, 48, k, 8));
    WritePng(out(dir + "bell.png"), DrawBellPart(BellPart::Bracket));
    WritePng(out(dir + "bell1.png"), DrawBellPart(BellPart::Body));
    WritePng(out(dir + "bellShadow.png"), DrawBellPart(BellPart::BracketShadow));
    WritePng(out(dir + "bell1Shadow.png"), DrawBellPart(BellPart::BodyShadow));
    WritePng(out(dir + "ring.png"), DrawBellPart(BellPart::Ring));
    {
        Canvas canvas(16, 16);
        cairo_t* cr = canvas.Cr();
        cairo_arc(cr, 8, 8, 6.5, 0, kTau);
        cairo_set_source_rgba(cr, 0.85, 0.95, 1, 0.35);
        cairo_fill_preserve(cr);
        cairo_set_source_rgba(cr, 0.95, 1, 1, 0.9);
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
        cairo_arc(cr, 6, 6, 1.6, 0, kTau);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.95);
        cairo_fill(cr);
        WritePng(out(dir + "bubble.png"), canvas.ToPicture());
    }

    WriteWav(out("sounds/tank/dno_buy.wav"), SynthDnoBuy());
    WriteWav(out("sounds/tank/ship_bell.wav"), SynthShipBell());
}

}  // namespace assetgen

#include "ComfortArt.h"

#include "Canvas.h"
#include "Sounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace assetgen {

namespace {

// A soft light beam: brightest at its foot (the picture's bottom row, where the lamp draws its
// origin), fading towards the top and towards both sides.
Picture DrawRay(int width, int height) {
    Picture picture(width, height);
    for (int y = 0; y < height; ++y) {
        const double along = double(height - 1 - y) / double(height - 1);  // 0 at the foot
        for (int x = 0; x < width; ++x) {
            const double across = std::fabs((x + 0.5) / width * 2 - 1);
            const double a = std::pow(1 - along, 1.5) * std::max(0.0, 1 - across * across) * 0.9;
            uint8_t* p = picture.Pixel(x, y);
            p[0] = 255, p[1] = 248, p[2] = 215, p[3] = uint8_t(a * 255);
        }
    }
    return picture;
}

// The glow where the light comes in: a round soft spot.
Picture DrawHole(int size) {
    Picture picture(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const double dx = (x + 0.5) / size * 2 - 1, dy = (y + 0.5) / size * 2 - 1;
            const double a = std::max(0.0, 1 - std::sqrt(dx * dx + dy * dy));
            uint8_t* p = picture.Pixel(x, y);
            p[0] = 255, p[1] = 250, p[2] = 225, p[3] = uint8_t(a * a * 230);
        }
    return picture;
}

// The filter's housing: a rounded grey-green box with an intake grille and a spout on top.
Picture DrawFilterBody(int width, int height) {
    Canvas canvas(width, height);
    cairo_t* cr = canvas.Cr();
    const double w = width, h = height;
    cairo_set_source_rgb(cr, 0.35, 0.45, 0.42);
    cairo_rectangle(cr, w * 0.42, 0, w * 0.16, h * 0.15);
    cairo_fill(cr);
    RoundedRectPath(cr, 2, h * 0.12, w - 4, h * 0.86, 8);
    cairo_pattern_t* shade = cairo_pattern_create_linear(0, 0, w, 0);
    cairo_pattern_add_color_stop_rgb(shade, 0, 0.32, 0.44, 0.40);
    cairo_pattern_add_color_stop_rgb(shade, 0.4, 0.55, 0.68, 0.62);
    cairo_pattern_add_color_stop_rgb(shade, 1, 0.28, 0.38, 0.35);
    cairo_set_source(cr, shade);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(shade);
    cairo_set_source_rgb(cr, 0.18, 0.25, 0.23);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_set_source_rgba(cr, 0.1, 0.15, 0.14, 0.8);
    for (int slot = 0; slot < 6; ++slot) {
        cairo_rectangle(cr, w * 0.2, h * (0.6 + slot * 0.055), w * 0.6, h * 0.025);
        cairo_fill(cr);
    }
    return canvas.ToPicture();
}

// The impeller seen through the housing's window: a hub with six curved blades.
Picture DrawFilterWheel(int size) {
    Canvas canvas(size, size);
    cairo_t* cr = canvas.Cr();
    const double c = size / 2.0, r = size / 2.0 - 1;
    cairo_arc(cr, c, c, r, 0, kTau);
    cairo_set_source_rgb(cr, 0.2, 0.3, 0.32);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0.75, 0.85, 0.82);
    for (int blade = 0; blade < 6; ++blade) {
        const double a = blade * kTau / 6;
        cairo_move_to(cr, c, c);
        cairo_curve_to(cr, c + std::cos(a) * r * 0.6, c + std::sin(a) * r * 0.6, c + std::cos(a + 0.5) * r * 0.9,
            c + std::sin(a + 0.5) * r * 0.9, c + std::cos(a + 0.7) * r * 0.95, c + std::sin(a + 0.7) * r * 0.95);
        cairo_set_line_width(cr, size * 0.08);
        cairo_stroke(cr);
    }
    cairo_arc(cr, c, c, r * 0.2, 0, kTau);
    cairo_set_source_rgb(cr, 0.9, 0.9, 0.85);
    cairo_fill(cr);
    return canvas.ToPicture();
}

// A soft lit patch: warm where the tank light falls (before the filter stands there) or a cool
// sheen over the housing (after).
Picture DrawLitPatch(int width, int height, double r, double g, double b, double strength) {
    Picture picture(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const double dx = (x + 0.5) / width * 2 - 1, dy = (y + 0.5) / height * 2 - 1;
            const double a = std::max(0.0, 1 - (dx * dx + dy * dy)) * strength;
            uint8_t* p = picture.Pixel(x, y);
            p[0] = uint8_t(r * 255), p[1] = uint8_t(g * 255), p[2] = uint8_t(b * 255), p[3] = uint8_t(a * 255);
        }
    return picture;
}

// The feeder's body in two halves: the back (the inside, dark) and the front (the rim and the
// label), with the crumbs drawn between them. The rope feeder is a round pot, the chains feeder
// a tray.
Picture DrawFeederPart(int width, int height, bool front, bool tray) {
    Canvas canvas(width, height);
    cairo_t* cr = canvas.Cr();
    const double w = width, h = height;
    if (tray)
        RoundedRectPath(cr, 3, h * 0.4, w - 6, h * 0.56, 6);
    else
        cairo_arc(cr, w / 2, h * 0.55, std::min(w, h) * 0.42, 0, kTau);
    if (!front) {
        cairo_set_source_rgb(cr, 0.25, 0.16, 0.08);
        cairo_fill(cr);
        return canvas.ToPicture();
    }
    cairo_set_source_rgba(cr, 0.85, 0.55, 0.2, 0.35);
    FillAndOutline(cr, 0.6, 0.35, 0.1, 4);
    cairo_set_source_rgb(cr, 0.9, 0.75, 0.3);
    cairo_rectangle(cr, w * 0.3, h * 0.62, w * 0.4, h * 0.14);
    cairo_fill(cr);
    if (tray) {
        // The chains' bridle: from the tray's corners up to the ring the chain hangs from.
        cairo_set_source_rgb(cr, 0.62, 0.64, 0.66);
        cairo_set_line_width(cr, 1.5);
        cairo_move_to(cr, 6, h * 0.42);
        cairo_line_to(cr, w / 2, 2);
        cairo_line_to(cr, w - 6, h * 0.42);
        cairo_stroke(cr);
    }
    return canvas.ToPicture();
}

// A twisted rope or a chain of links hanging the whole height down the middle of a picture as
// wide as the feeder, which shows only the middle strip of it.
Picture DrawHanger(int width, int height, bool chains) {
    Canvas canvas(width, height);
    cairo_t* cr = canvas.Cr();
    const double c = width / 2.0;
    if (chains) {
        cairo_set_source_rgb(cr, 0.62, 0.64, 0.66);
        cairo_set_line_width(cr, 2);
        for (double y = 0; y < height; y += 11) {
            cairo_save(cr);
            cairo_translate(cr, c, y + 6);
            cairo_scale(cr, 3.5, 6.5);
            cairo_arc(cr, 0, 0, 1, 0, kTau);
            cairo_restore(cr);
            cairo_stroke(cr);
        }
        return canvas.ToPicture();
    }
    cairo_set_source_rgb(cr, 0.72, 0.6, 0.4);
    cairo_rectangle(cr, c - 4, 0, 8, height);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0.5, 0.4, 0.25);
    cairo_set_line_width(cr, 1.2);
    for (double y = 0; y < height; y += 5) {
        cairo_move_to(cr, c - 4, y);
        cairo_line_to(cr, c + 4, y + 3);
        cairo_stroke(cr);
    }
    return canvas.ToPicture();
}

// Fish food: small brown flakes scattered over a square.
Picture DrawFood(int size) {
    Canvas canvas(size, size);
    cairo_t* cr = canvas.Cr();
    uint32_t seed = 12345;
    for (int flake = 0; flake < 14; ++flake) {
        seed = seed * 1103515245u + 12345u;
        const double x = 3 + (seed >> 16) % unsigned(size - 6);
        seed = seed * 1103515245u + 12345u;
        const double y = 3 + (seed >> 16) % unsigned(size - 6);
        cairo_arc(cr, x, y, 1.5, 0, kTau);
        cairo_set_source_rgb(cr, 0.55 + flake % 3 * 0.1, 0.3, 0.12);
        cairo_fill(cr);
    }
    return canvas.ToPicture();
}

// The filter's running water: a low hum under bubbling noise, one second whose end joins its
// start (the hum's frequencies are whole numbers of cycles a second, and the noise is shaped by
// a period-long envelope that starts and ends at the same level).
Sound SynthFilterWork() {
    Sound s;
    s.sampleRate = 22050;
    s.samples.assign(size_t(s.sampleRate), 0.0f);
    uint32_t seed = 99;
    double low = 0;
    for (size_t i = 0; i < s.samples.size(); ++i) {
        const double t = double(i) / s.sampleRate;
        seed = seed * 1664525u + 1013904223u;
        const double noise = double(seed >> 8) / double(1u << 24) * 2 - 1;
        low += (noise - low) * 0.08;
        const double gurgle = 0.6 + 0.4 * std::sin(kTau * 3 * t);
        const double hum = 0.5 * std::sin(kTau * 100 * t) + 0.25 * std::sin(kTau * 200 * t);
        s.samples[i] = float(0.12 * hum + 0.5 * low * gurgle);
    }
    return s;
}

// A bought item's sample: a chime of two notes whose pitch is the item's own.
Sound SynthBuyChime(double base) {
    Sound s;
    s.sampleRate = 22050;
    s.samples.assign(size_t(s.sampleRate * 0.5), 0.0f);
    for (size_t i = 0; i < s.samples.size(); ++i) {
        const double t = double(i) / s.sampleRate;
        const double second = t > 0.12 ? std::exp(-(t - 0.12) * 9) * std::sin(kTau * base * 1.5 * (t - 0.12)) : 0;
        const double first = std::exp(-t * 9) * std::sin(kTau * base * t);
        s.samples[i] = float(0.3 * std::min(1.0, t / 0.005) * (first + second));
    }
    return s;
}

}  // namespace

void MakeComfortArt(const GamePath& out) {
    WritePng(out("textures/tank/ray.png"), DrawRay(48, 256));
    WritePng(out("textures/tank/hole.png"), DrawHole(64));
    WritePng(out("textures/tank/filter_body.png"), DrawFilterBody(64, 128));
    WritePng(out("textures/tank/filter_wheel.png"), DrawFilterWheel(32));
    WritePng(out("textures/tank/filter_light_before.png"), DrawLitPatch(96, 144, 1.0, 0.95, 0.75, 0.45));
    WritePng(out("textures/tank/filter_light_after.png"), DrawLitPatch(64, 128, 0.85, 0.95, 1.0, 0.35));
    WritePng(out("textures/tank/feeder_back.png"), DrawFeederPart(64, 56, false, false));
    WritePng(out("textures/tank/feeder_front.png"), DrawFeederPart(64, 56, true, false));
    WritePng(out("textures/tank/feeder_tray_back.png"), DrawFeederPart(80, 64, false, true));
    WritePng(out("textures/tank/feeder_tray_front.png"), DrawFeederPart(80, 64, true, true));
    WritePng(out("textures/tank/feeder_rope.png"), DrawHanger(64, 256, false));
    WritePng(out("textures/tank/feeder_chains.png"), DrawHanger(80, 256, true));
    WritePng(out("textures/tank/feeder_crumbs.png"), DrawFood(32));
    WriteWav(out("sounds/tank/filter_work.wav"), SynthFilterWork());
    WriteWav(out("sounds/tank/buy_sunlight.wav"), SynthBuyChime(880));
    WriteWav(out("sounds/tank/buy_filter.wav"), SynthBuyChime(660));
    WriteWav(out("sounds/tank/buy_feeder.wav"), SynthBuyChime(523));
}

}  // namespace assetgen

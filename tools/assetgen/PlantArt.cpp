#include "PlantArt.h"

#include "Canvas.h"
#include "Sounds.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

namespace {

// A fern of five blades rising from one foot at the bottom middle, each a long curved leaf.
Picture DrawFern(int width, int height) {
    Canvas canvas(width, height);
    cairo_t* cr = canvas.Cr();
    const double w = width, h = height;
    const double bend[] = {-0.38, -0.18, 0.0, 0.2, 0.36};
    for (int i = 0; i < 5; ++i) {
        const double tipX = w / 2 + bend[i] * w, tipY = h * (0.02 + 0.1 * std::fabs(bend[i]));
        cairo_move_to(cr, w / 2 - 3, h);
        cairo_curve_to(cr, w / 2 - 6, h * 0.6, tipX - 6, h * 0.3, tipX, tipY);
        cairo_curve_to(cr, tipX + 6, h * 0.3, w / 2 + 6, h * 0.6, w / 2 + 3, h);
        cairo_close_path(cr);
        const double g = 0.5 + 0.08 * i;
        cairo_set_source_rgba(cr, 0.15, g, 0.25, 0.95);
        cairo_fill_preserve(cr);
        cairo_set_source_rgba(cr, 0.05, 0.3, 0.12, 0.9);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    }
    return canvas.ToPicture();
}

// A branching coral lit from the left (or, mirrored, from the right: the same shape, its light on
// the other side).
Picture DrawCoral(int width, int height, bool litFromRight) {
    Canvas canvas(width, height);
    cairo_t* cr = canvas.Cr();
    const double w = width, h = height;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    const auto branch = [cr](double x0, double y0, double x1, double y1, double thickness) {
        cairo_set_line_width(cr, thickness);
        cairo_move_to(cr, x0, y0);
        cairo_line_to(cr, x1, y1);
        cairo_stroke(cr);
    };
    cairo_pattern_t* light = cairo_pattern_create_linear(litFromRight ? w : 0, 0, litFromRight ? 0 : w, 0);
    cairo_pattern_add_color_stop_rgb(light, 0, 1.0, 0.62, 0.55);
    cairo_pattern_add_color_stop_rgb(light, 1, 0.6, 0.22, 0.25);
    cairo_set_source(cr, light);
    branch(w * 0.5, h - 4, w * 0.5, h * 0.45, 10);
    branch(w * 0.5, h * 0.6, w * 0.2, h * 0.25, 7);
    branch(w * 0.5, h * 0.5, w * 0.8, h * 0.15, 7);
    branch(w * 0.2, h * 0.25, w * 0.12, h * 0.06, 5);
    branch(w * 0.2, h * 0.3, w * 0.32, h * 0.08, 5);
    branch(w * 0.8, h * 0.15, w * 0.9, h * 0.04, 4);
    cairo_pattern_destroy(light);
    return canvas.ToPicture();
}

// A broad leaf on a stalk, its foot at the bottom middle (where it turns).
Picture DrawLeaf(int width, int height) {
    Canvas canvas(width, height);
    cairo_t* cr = canvas.Cr();
    const double w = width, h = height;
    cairo_set_source_rgb(cr, 0.2, 0.45, 0.15);
    cairo_rectangle(cr, w / 2 - 2, h * 0.5, 4, h * 0.5);
    cairo_fill(cr);
    cairo_move_to(cr, w / 2, h * 0.55);
    cairo_curve_to(cr, 0, h * 0.45, w * 0.1, h * 0.05, w / 2, 2);
    cairo_curve_to(cr, w * 0.9, h * 0.05, w, h * 0.45, w / 2, h * 0.55);
    cairo_set_source_rgba(cr, 0.35, 0.7, 0.25, 0.95);
    cairo_fill(cr);
    return canvas.ToPicture();
}

// A five-armed sea star that turns about its middle.
Picture DrawStar(int size) {
    Canvas canvas(size, size);
    cairo_t* cr = canvas.Cr();
    const double c = size / 2.0, outer = size / 2.0 - 1, inner = outer * 0.4;
    for (int i = 0; i < 10; ++i) {
        const double a = kTau * i / 10 - kPi / 2, r = i % 2 == 0 ? outer : inner;
        if (i == 0)
            cairo_move_to(cr, c + r * std::cos(a), c + r * std::sin(a));
        else
            cairo_line_to(cr, c + r * std::cos(a), c + r * std::sin(a));
    }
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, 0.95, 0.55, 0.2);
    cairo_fill(cr);
    return canvas.ToPicture();
}

// A soft four-pointed glint, added over the plant when it flashes.
Picture DrawGlint(int size) {
    Picture picture(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const double dx = std::fabs((x + 0.5) / size * 2 - 1), dy = std::fabs((y + 0.5) / size * 2 - 1);
            const double a = std::max(0.0, 1 - std::sqrt(dx * dy) * 3 - (dx + dy) * 0.5);
            uint8_t* p = picture.Pixel(x, y);
            p[0] = 255, p[1] = 255, p[2] = 220, p[3] = uint8_t(std::min(1.0, a) * 255);
        }
    return picture;
}

// A round glowing anemone bloom that fades in and out.
Picture DrawBloom(int size) {
    Canvas canvas(size, size);
    cairo_t* cr = canvas.Cr();
    const double c = size / 2.0;
    for (int i = 0; i < 8; ++i) {
        const double a = kTau * i / 8;
        cairo_arc(cr, c + std::cos(a) * c * 0.5, c + std::sin(a) * c * 0.5, c * 0.35, 0, kTau);
        cairo_set_source_rgba(cr, 0.85, 0.4, 0.9, 0.8);
        cairo_fill(cr);
    }
    cairo_arc(cr, c, c, c * 0.3, 0, kTau);
    cairo_set_source_rgb(cr, 1.0, 0.9, 0.4);
    cairo_fill(cr);
    return canvas.ToPicture();
}

// A grey rock the plants stand in.
Picture DrawRock(int width, int height) {
    Canvas canvas(width, height);
    cairo_t* cr = canvas.Cr();
    const double w = width, h = height;
    cairo_move_to(cr, 2, h);
    cairo_curve_to(cr, 0, h * 0.4, w * 0.3, 2, w * 0.55, 4);
    cairo_curve_to(cr, w * 0.85, 6, w, h * 0.5, w - 2, h);
    cairo_close_path(cr);
    cairo_pattern_t* shade = cairo_pattern_create_linear(0, 0, w, h);
    cairo_pattern_add_color_stop_rgb(shade, 0, 0.62, 0.6, 0.55);
    cairo_pattern_add_color_stop_rgb(shade, 1, 0.3, 0.3, 0.28);
    cairo_set_source(cr, shade);
    cairo_fill(cr);
    cairo_pattern_destroy(shade);
    return canvas.ToPicture();
}

// Where the fern can be picked: its whole outline filled, so its thin blades are easy to catch.
Picture DrawFernMask(int width, int height) {
    Canvas canvas(width, height);
    cairo_t* cr = canvas.Cr();
    cairo_save(cr);
    cairo_translate(cr, width / 2.0, height / 2.0);
    cairo_scale(cr, width / 2.0 - 2, height / 2.0 - 2);
    cairo_arc(cr, 0, 0, 1, 0, kTau);
    cairo_restore(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_fill(cr);
    return canvas.ToPicture();
}

// A shop icon: the plant's picture scaled into the square, on nothing (the shop's card and the
// fish's round thought bubble are its ground; a dark square of its own sat inside the bubble and
// under the shop card's buttons).
Picture DrawIcon(int size, const Picture& plant) {
    Picture picture(size, size);
    const double scale = std::max(plant.width, plant.height) / double(size - 8);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            uint8_t* p = picture.Pixel(x, y);
            p[0] = p[1] = p[2] = p[3] = 0;
            const int sx = int((x - 4) * scale + (plant.width - (size - 8) * scale) / 2);
            const int sy = int((y - 4) * scale + (plant.height - (size - 8) * scale) / 2);
            if (sx < 0 || sy < 0 || sx >= plant.width || sy >= plant.height) continue;
            const uint8_t* q = plant.Pixel(sx, sy);
            for (int c = 0; c < 4; ++c) p[c] = q[c];
        }
    return picture;
}

// A red ring with a bar: here the plant may not stand.
Picture DrawDisallowed(int size) {
    Canvas canvas(size, size);
    cairo_t* cr = canvas.Cr();
    const double c = size / 2.0;
    cairo_set_line_width(cr, size / 8.0);
    cairo_arc(cr, c, c, c - size / 8.0, 0, kTau);
    cairo_set_source_rgba(cr, 0.9, 0.1, 0.1, 0.9);
    cairo_stroke(cr);
    cairo_move_to(cr, c - c * 0.55, c + c * 0.55);
    cairo_line_to(cr, c + c * 0.55, c - c * 0.55);
    cairo_stroke(cr);
    return canvas.ToPicture();
}

// Two short low buzzes: no.
Sound SynthNotAllow() {
    Sound s = Mono(22050, 0.32);
    for (size_t i = 0; i < s.samples.size(); ++i) {
        const double t = double(i) / s.sampleRate;
        const double gate = (t < 0.12 || (t > 0.18 && t < 0.3)) ? 1.0 : 0.0;
        const double square = std::sin(kTau * 150 * t) > 0 ? 1.0 : -1.0;
        s.samples[i] = float(gate * (0.6 * square + 0.4 * std::sin(kTau * 300 * t)));
    }
    Normalise(s, 0.5f);
    return s;
}

}  // namespace

void MakePlantArt(const GamePath& out) {
    const Picture fern = DrawFern(64, 160);
    const Picture coral = DrawCoral(72, 96, false);
    WritePng(out("textures/tank/plants/fern.png"), fern);
    WritePng(out("textures/tank/plants/fern_mask.png"), DrawFernMask(64, 160));
    WritePng(out("textures/tank/plants/coral.png"), coral);
    WritePng(out("textures/tank/plants/coral_mirrored.png"), DrawCoral(72, 96, true));
    WritePng(out("textures/tank/plants/leaf.png"), DrawLeaf(40, 80));
    WritePng(out("textures/tank/plants/star.png"), DrawStar(32));
    WritePng(out("textures/tank/plants/glint.png"), DrawGlint(32));
    WritePng(out("textures/tank/plants/bloom.png"), DrawBloom(32));
    WritePng(out("textures/tank/plants/rock.png"), DrawRock(80, 40));
    WritePng(out("textures/tank/plants/icon_fern.png"), DrawIcon(48, fern));
    WritePng(out("textures/tank/plants/icon_coral.png"), DrawIcon(48, coral));
    WritePng(out("textures/tank/plants/icon_anemone.png"), DrawIcon(48, DrawBloom(32)));
    WritePng(out("textures/tank/plants/placement_disallowed.png"), DrawDisallowed(32));
    WriteWav(out("sounds/tank/not_allow.wav"), SynthNotAllow());
}

}  // namespace assetgen

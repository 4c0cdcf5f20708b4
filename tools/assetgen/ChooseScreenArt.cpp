#include "ChooseScreenArt.h"

#include "Canvas.h"
#include "Pictures.h"
#include "Sounds.h"

#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <string>

namespace assetgen {

namespace {

// The tanks' colours: a sea green, a coral red, a deep blue.
constexpr Rgb kTankColour[3] = {{0.15, 0.6, 0.5}, {0.85, 0.35, 0.3}, {0.2, 0.35, 0.8}};

// ---------------------------------------------------------------- models

// An axis-aligned box as the model text format the game reads: 8 corners, 12 faces, each side
// with the whole picture on it.
std::string BoxModel(double x0, double x1, double y0, double y1, double z0, double z1) {
    const double xs[2] = {x0, x1}, ys[2] = {y0, y1}, zs[2] = {z0, z1};
    std::string text = "*3DSMAX_ASCIIEXPORT\t200\n*GEOMOBJECT {\n\t*MESH {\n\t\t*MESH_NUMVERTEX 8\n"
                       "\t\t*MESH_VERTEX_LIST {\n";
    char line[160];
    for (int i = 0; i < 8; ++i) {
        std::snprintf(line, sizeof line, "\t\t\t*MESH_VERTEX %d\t%.4f\t%.4f\t%.4f\n", i, xs[i & 1], ys[(i >> 1) & 1],
            zs[(i >> 2) & 1]);
        text += line;
    }
    // Each side as two triangles, wound counter-clockwise seen from outside.
    const int sides[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
    text += "\t\t}\n\t\t*MESH_FACE_LIST {\n";
    int face = 0;
    for (const auto& s : sides) {
        std::snprintf(line, sizeof line, "\t\t\t*MESH_FACE %d: A: %d B: %d C: %d\n", face++, s[0], s[1], s[2]);
        text += line;
        std::snprintf(line, sizeof line, "\t\t\t*MESH_FACE %d: A: %d B: %d C: %d\n", face++, s[0], s[2], s[3]);
        text += line;
    }
    text += "\t\t}\n\t\t*MESH_TVERTLIST {\n\t\t\t*MESH_TVERT 0\t0.0\t0.0\t0.0\n\t\t\t*MESH_TVERT 1\t1.0\t0.0\t0.0\n"
            "\t\t\t*MESH_TVERT 2\t1.0\t1.0\t0.0\n\t\t\t*MESH_TVERT 3\t0.0\t1.0\t0.0\n\t\t}\n\t\t*MESH_TFACELIST {\n";
    for (int f = 0; f < 12; ++f) {
        std::snprintf(
            line, sizeof line, "\t\t\t*MESH_TFACE %d\t0\t%d\t%d\n", f, f % 2 == 0 ? 1 : 2, f % 2 == 0 ? 2 : 3);
        text += line;
    }
    return text + "\t\t}\n\t}\n}\n";
}

// ---------------------------------------------------------------- pictures

void Fill(cairo_t* cr, const Rgb& c, double shade, double alpha = 1.0) {
    cairo_set_source_rgba(cr, c.r * shade, c.g * shade, c.b * shade, alpha);
    cairo_fill(cr);
}

// The tank the player comes from, for the screen's corner: a small glass tank in its water (the
// tank colours of data/templates/tank/Background.xml), with sand, a plant and a fish, and the tank's
// number on a badge of its book's colour.
constexpr Rgb kTankWater[3] = {{0.12, 0.35, 0.47}, {0.16, 0.31, 0.43}, {0.2, 0.35, 0.39}};

Picture DrawTankIcon(int tank) {
    Canvas canvas(96, 76);
    cairo_t* cr = canvas.Cr();
    const Rgb& water = kTankWater[tank - 1];
    RoundedRectPath(cr, 2, 8, 92, 66, 5);
    cairo_pattern_t* depth = cairo_pattern_create_linear(0, 8, 0, 74);
    cairo_pattern_add_color_stop_rgb(depth, 0, water.r * 1.9, water.g * 1.75, water.b * 1.6);
    cairo_pattern_add_color_stop_rgb(depth, 1, water.r, water.g, water.b);
    cairo_set_source(cr, depth);
    cairo_fill(cr);
    cairo_pattern_destroy(depth);
    cairo_move_to(cr, 4, 62);
    cairo_curve_to(cr, 30, 56, 60, 64, 92, 58);
    cairo_line_to(cr, 92, 72);
    cairo_line_to(cr, 4, 72);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, 0.85, 0.75, 0.5);
    cairo_fill(cr);
    cairo_move_to(cr, 20, 62);
    cairo_curve_to(cr, 12, 48, 26, 36, 18, 22);
    cairo_set_source_rgb(cr, 0.25, 0.65, 0.3);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    EllipsePath(cr, 54, 38, 10, 6);
    cairo_move_to(cr, 62, 38);
    cairo_line_to(cr, 70, 32);
    cairo_line_to(cr, 70, 44);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, 1.0, 0.6, 0.2);
    cairo_fill(cr);
    // The glass: a light rim and the tank's lid.
    RoundedRectPath(cr, 2, 8, 92, 66, 5);
    cairo_set_source_rgba(cr, 0.85, 0.95, 1.0, 0.9);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    cairo_rectangle(cr, 0, 4, 96, 5);
    cairo_set_source_rgb(cr, 0.3, 0.32, 0.35);
    cairo_fill(cr);
    cairo_arc(cr, 80, 22, 11, 0, 2 * kPi);
    Fill(cr, kTankColour[tank - 1], 1.0);
    canvas.SetColor(1, 1, 1);
    canvas.SetFont("DejaVuSans-Bold.ttf", 15);
    canvas.CentredText(std::to_string(tank), 80, 28);
    return canvas.ToPicture();
}

// A closed book seen from the front, leaning a little: its cover in the tank's colour with a
// fish and the tank's number.
Picture DrawBookIcon(int tank) {
    Canvas canvas(80, 110);
    cairo_t* cr = canvas.Cr();
    const Rgb& c = kTankColour[tank - 1];
    RoundedRectPath(cr, 8, 4, 66, 100, 6);
    Fill(cr, c, 0.55);
    RoundedRectPath(cr, 4, 2, 66, 100, 6);
    Fill(cr, c, 1.0);
    cairo_rectangle(cr, 4, 2, 8, 100);
    Fill(cr, c, 0.7);
    // The fish on the cover.
    EllipsePath(cr, 40, 44, 18, 10);
    cairo_set_source_rgb(cr, 1.0, 0.85, 0.3);
    cairo_fill(cr);
    cairo_move_to(cr, 56, 44);
    cairo_line_to(cr, 68, 34);
    cairo_line_to(cr, 68, 54);
    cairo_close_path(cr);
    cairo_fill(cr);
    canvas.SetColor(1, 1, 1);
    canvas.SetFont("DejaVuSans-Bold.ttf", 28);
    canvas.CentredText(std::to_string(tank), 40, 92);
    return canvas.ToPicture();
}

// The grey veil over a locked book.
Picture DrawLockedVeil() {
    Canvas canvas(80, 110);
    cairo_t* cr = canvas.Cr();
    RoundedRectPath(cr, 4, 2, 66, 100, 6);
    cairo_set_source_rgba(cr, 0.1, 0.12, 0.15, 0.55);
    cairo_fill(cr);
    return canvas.ToPicture();
}

Picture DrawBookShadow() {
    Canvas canvas(80, 110);
    cairo_t* cr = canvas.Cr();
    cairo_pattern_t* glow = cairo_pattern_create_radial(40, 56, 10, 40, 56, 54);
    cairo_pattern_add_color_stop_rgba(glow, 0, 1.0, 0.9, 0.5, 0.8);
    cairo_pattern_add_color_stop_rgba(glow, 1, 1.0, 0.9, 0.5, 0.0);
    cairo_rectangle(cr, 0, 0, 80, 110);
    cairo_set_source(cr, glow);
    cairo_fill(cr);
    cairo_pattern_destroy(glow);
    return canvas.ToPicture();
}

Picture DrawPadlock() {
    Canvas canvas(48, 56);
    cairo_t* cr = canvas.Cr();
    cairo_set_line_width(cr, 6);
    cairo_arc(cr, 24, 22, 12, kPi, 2 * kPi);
    cairo_set_source_rgb(cr, 0.6, 0.6, 0.65);
    cairo_stroke(cr);
    RoundedRectPath(cr, 6, 22, 36, 30, 4);
    cairo_set_source_rgb(cr, 0.85, 0.65, 0.2);
    cairo_fill(cr);
    cairo_arc(cr, 24, 34, 4, 0, 2 * kPi);
    cairo_set_source_rgb(cr, 0.2, 0.15, 0.05);
    cairo_fill(cr);
    return canvas.ToPicture();
}

// The bright wave that runs down a breaking lock's book, in the cover's own units (a third of a
// pixel where the screen sets the books): 200 wide with the water over the cover's face alone (from
// 22 to 194, the room it sways in), 65 high as the clip shows it, its crest on top and the water
// below it clearing away, so the book shows through.
Picture DrawLockWave() {
    Canvas canvas(200, 65);
    cairo_t* cr = canvas.Cr();
    const auto crest = [](double x) { return 10 + 5 * std::sin(x * 0.09); };
    cairo_move_to(cr, 22, 65);
    for (int x = 22; x <= 194; x += 2) cairo_line_to(cr, x, crest(x));
    cairo_line_to(cr, 194, 65);
    cairo_close_path(cr);
    cairo_pattern_t* water = cairo_pattern_create_linear(0, 5, 0, 65);
    cairo_pattern_add_color_stop_rgba(water, 0, 0.75, 0.95, 1.0, 0.7);
    cairo_pattern_add_color_stop_rgba(water, 1, 0.75, 0.95, 1.0, 0.0);
    cairo_set_source(cr, water);
    cairo_fill(cr);
    cairo_pattern_destroy(water);
    cairo_move_to(cr, 22, crest(22));
    for (int x = 24; x <= 194; x += 2) cairo_line_to(cr, x, crest(x));
    cairo_set_source_rgba(cr, 1.0, 1.0, 1.0, 0.9);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    return canvas.ToPicture();
}

Picture DrawCover(const Rgb& c) {
    Canvas canvas(128, 128);
    cairo_t* cr = canvas.Cr();
    cairo_rectangle(cr, 0, 0, 128, 128);
    Fill(cr, c, 0.9);
    cairo_set_line_width(cr, 4);
    cairo_rectangle(cr, 10, 10, 108, 108);
    cairo_set_source_rgb(cr, 1.0, 0.85, 0.35);
    cairo_stroke(cr);
    return canvas.ToPicture();
}

Picture DrawPage() {
    Canvas canvas(128, 128);
    cairo_t* cr = canvas.Cr();
    cairo_rectangle(cr, 0, 0, 128, 128);
    cairo_set_source_rgb(cr, 0.96, 0.93, 0.84);
    cairo_fill(cr);
    cairo_set_line_width(cr, 1);
    for (int y = 8; y < 128; y += 8) {
        cairo_move_to(cr, 0, y + 0.5);
        cairo_line_to(cr, 128, y + 0.5);
    }
    cairo_set_source_rgb(cr, 0.8, 0.76, 0.66);
    cairo_stroke(cr);
    return canvas.ToPicture();
}

Picture DrawCassetteFace(int width, int height) {
    Canvas canvas(width, height);
    cairo_t* cr = canvas.Cr();
    RoundedRectPath(cr, 1, 1, width - 2, height - 2, 4);
    cairo_set_source_rgb(cr, 0.12, 0.12, 0.14);
    cairo_fill(cr);
    RoundedRectPath(cr, width * 0.12, height * 0.12, width * 0.76, height * 0.4, 3);
    cairo_set_source_rgb(cr, 0.95, 0.9, 0.75);
    cairo_fill(cr);
    for (double cx : {width * 0.3, width * 0.7}) {
        cairo_arc(cr, cx, height * 0.68, height * 0.13, 0, 2 * kPi);
        cairo_set_source_rgb(cr, 0.55, 0.55, 0.6);
        cairo_fill(cr);
    }
    return canvas.ToPicture();
}

// A reel: a disc with three spokes, so its turning shows.
Picture DrawReel(int size) {
    Canvas canvas(size, size);
    cairo_t* cr = canvas.Cr();
    const double c = size / 2.0;
    cairo_arc(cr, c, c, c - 2, 0, 2 * kPi);
    cairo_set_source_rgb(cr, 0.35, 0.25, 0.2);
    cairo_fill(cr);
    cairo_set_line_width(cr, size * 0.06);
    cairo_set_source_rgb(cr, 0.9, 0.9, 0.9);
    for (int i = 0; i < 3; ++i) {
        const double a = i * 2 * kPi / 3;
        cairo_move_to(cr, c, c);
        cairo_line_to(cr, c + std::cos(a) * c * 0.8, c + std::sin(a) * c * 0.8);
    }
    cairo_stroke(cr);
    return canvas.ToPicture();
}

// The cassette's front over its reels: a frame with two round windows.
Picture DrawReelsFront() {
    Canvas canvas(352, 178);
    cairo_t* cr = canvas.Cr();
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    RoundedRectPath(cr, 2, 2, 348, 174, 12);
    cairo_arc(cr, 91, 89, 60, 0, 2 * kPi);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 261, 89, 60, 0, 2 * kPi);
    cairo_set_source_rgba(cr, 0.1, 0.1, 0.12, 0.95);
    cairo_fill(cr);
    return canvas.ToPicture();
}

// A cup: a bowl on a stem and foot, in silver, gold or (the mega cup) a rainbow of the tanks.
Picture DrawCup(int width, int height, const Rgb& metal, int tank) {
    Canvas canvas(width, height);
    cairo_t* cr = canvas.Cr();
    const double w = width, h = height;
    cairo_pattern_t* shine = cairo_pattern_create_linear(0, 0, w, 0);
    cairo_pattern_add_color_stop_rgb(shine, 0, metal.r * 0.6, metal.g * 0.6, metal.b * 0.6);
    cairo_pattern_add_color_stop_rgb(
        shine, 0.4, std::fmin(1, metal.r * 1.3), std::fmin(1, metal.g * 1.3), std::fmin(1, metal.b * 1.3));
    cairo_pattern_add_color_stop_rgb(shine, 1, metal.r * 0.5, metal.g * 0.5, metal.b * 0.5);
    cairo_move_to(cr, w * 0.1, h * 0.05);
    cairo_line_to(cr, w * 0.9, h * 0.05);
    cairo_curve_to(cr, w * 0.9, h * 0.45, w * 0.7, h * 0.55, w * 0.55, h * 0.58);
    cairo_line_to(cr, w * 0.55, h * 0.8);
    cairo_line_to(cr, w * 0.75, h * 0.86);
    cairo_line_to(cr, w * 0.75, h * 0.95);
    cairo_line_to(cr, w * 0.25, h * 0.95);
    cairo_line_to(cr, w * 0.25, h * 0.86);
    cairo_line_to(cr, w * 0.45, h * 0.8);
    cairo_line_to(cr, w * 0.45, h * 0.58);
    cairo_curve_to(cr, w * 0.3, h * 0.55, w * 0.1, h * 0.45, w * 0.1, h * 0.05);
    cairo_close_path(cr);
    cairo_set_source(cr, shine);
    cairo_fill(cr);
    cairo_pattern_destroy(shine);
    // The tank's mark on the bowl (none on the mega cup, which gets three).
    const auto mark = [&](double cx, const Rgb& c) {
        cairo_arc(cr, cx, h * 0.25, w * 0.07, 0, 2 * kPi);
        cairo_set_source_rgb(cr, c.r, c.g, c.b);
        cairo_fill(cr);
    };
    if (tank > 0)
        mark(w * 0.5, kTankColour[tank - 1]);
    else
        for (int i = 0; i < 3; ++i) mark(w * (0.3 + 0.2 * i), kTankColour[i]);
    return canvas.ToPicture();
}

Picture DrawAura(int width, int height, const Rgb& c) {
    Canvas canvas(width, height);
    cairo_t* cr = canvas.Cr();
    cairo_pattern_t* glow =
        cairo_pattern_create_radial(width / 2.0, height / 2.0, 4, width / 2.0, height / 2.0, width / 2.0);
    cairo_pattern_add_color_stop_rgba(glow, 0, c.r, c.g, c.b, 0.7);
    cairo_pattern_add_color_stop_rgba(glow, 1, c.r, c.g, c.b, 0.0);
    cairo_rectangle(cr, 0, 0, width, height);
    cairo_set_source(cr, glow);
    cairo_fill(cr);
    cairo_pattern_destroy(glow);
    return canvas.ToPicture();
}

// A shadow the cup multiplies onto what lies below: opaque white (no change) around a soft grey
// patch. A multiplied picture's alpha plays no part, so a clear edge would darken to black.
Picture DrawMultipliedShadow(int width, int height, double depth) {
    Canvas canvas(width, height);
    cairo_t* cr = canvas.Cr();
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_translate(cr, width / 2.0, height / 2.0);
    cairo_scale(cr, width / 2.0, height / 2.0);
    cairo_pattern_t* patch = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgb(patch, 0, depth, depth, depth * 1.1);
    cairo_pattern_add_color_stop_rgb(patch, 1, 1, 1, 1);
    cairo_set_source(cr, patch);
    cairo_paint(cr);
    cairo_pattern_destroy(patch);
    return canvas.ToPicture();
}

// ---------------------------------------------------------------- sounds

// A tone sliding from one pitch to another under an envelope that rises and falls.
Sound Sweep(double seconds, double fromHz, double toHz, double level, bool noisy) {
    Sound s = Mono(22050, seconds);
    const size_t count = s.samples.size();
    double phase = 0.0;
    unsigned state = 77u;
    for (size_t i = 0; i < count; ++i) {
        const double t = double(i) / double(count);
        const double hz = fromHz + (toHz - fromHz) * t;
        phase += 2 * kPi * hz / s.sampleRate;
        state = state * 1664525u + 1013904223u;
        const double noise = noisy ? (double(state >> 8) / double(1u << 23) - 1.0) * 0.5 : 0.0;
        const double envelope = std::sin(kPi * t) * std::exp(-2.0 * t);
        s.samples[i] = float((std::sin(phase) + noise) * envelope * level);
    }
    Normalise(s, float(level));
    return s;
}

}  // namespace

void MakeChooseScreenArt(const GamePath& out) {
    WriteJpeg(out("textures/choose/choose_back.jpg"), DrawUnderwaterScene(800, 600, 31, true), 85, false);
    for (int tank = 1; tank <= 3; ++tank) {
        const std::string n = std::to_string(tank);
        WritePng(out("textures/choose/book_icon_" + n + ".png"), DrawBookIcon(tank));
        WritePng(out("textures/choose/tank_icon_" + n + ".png"), DrawTankIcon(tank));
        WritePng(out("textures/choose/book_cover_" + n + ".png"), DrawCover(kTankColour[tank - 1]));
        WritePng(out("textures/choose/cup_silver_" + n + ".png"), DrawCup(48, 64, {0.75, 0.78, 0.82}, tank));
        WritePng(out("textures/choose/cup_gold_" + n + ".png"), DrawCup(48, 64, {0.95, 0.75, 0.25}, tank));
    }
    WritePng(out("textures/choose/corner_plate.png"), DrawReadingPlate(108, 106));
    WritePng(out("textures/choose/book_cover_locked.png"), DrawCover({0.4, 0.4, 0.45}));
    WritePng(out("textures/choose/book_page.png"), DrawPage());
    WritePng(out("textures/choose/book_locked.png"), DrawLockedVeil());
    WritePng(out("textures/choose/book_shadow.png"), DrawBookShadow());
    WritePng(out("textures/choose/book_lock.png"), DrawPadlock());
    WritePng(out("textures/choose/lock_wave.png"), DrawLockWave());
    WritePng(out("textures/choose/cassette.png"), DrawCassetteFace(128, 64));
    WritePng(out("textures/choose/cassette_picture.png"), DrawCassetteFace(110, 64));
    WritePng(out("textures/choose/reel_left.png"), DrawReel(165));
    WritePng(out("textures/choose/reel_right.png"), DrawReel(167));
    WritePng(out("textures/choose/reels_front.png"), DrawReelsFront());
    WritePng(out("textures/choose/cup_mega.png"), DrawCup(80, 104, {0.95, 0.85, 0.55}, 0));
    WritePng(out("textures/choose/cup_aura.png"), DrawAura(64, 80, {1.0, 0.95, 0.6}));
    WritePng(out("textures/choose/cup_aura_mega.png"), DrawAura(100, 124, {1.0, 0.8, 0.9}));
    WritePng(out("textures/choose/cup_shadow.png"), DrawMultipliedShadow(48, 64, 0.5));

    // The book's boxes: the right cover lies at z 0, the page block on it; the left cover is made
    // on the far side of the spine (x < 0, z < 0) and turned 180 degrees about it onto the page.
    // The screen draws them at the scale 3 where a model's default is 7.1 (see ChooseTank.xml), so
    // they are larger by as much.
    const auto book = [](double x0, double x1, double y0, double y1, double z0, double z1) {
        const double k = 7.1 / 3.0;
        return BoxModel(x0 * k, x1 * k, y0 * k, y1 * k, z0 * k, z1 * k);
    };
    WriteTextFile(out("models/choose/book_right.ase"), book(0, 14, -10, 10, 0, 0.5));
    WriteTextFile(out("models/choose/book_page.ase"), book(0.3, 13.7, -9.7, 9.7, 0.5, 4.5));
    WriteTextFile(out("models/choose/book_left.ase"), book(-14, 0, -10, 10, -5, -4.5));
    WriteTextFile(out("models/choose/cassette.ase"), BoxModel(-12.5, 12.5, -7.5, 7.5, -2, 2));

    WriteWav(out("sounds/choose/mouse_over_book.wav"), Sweep(0.15, 900, 1200, 0.4, false));
    WriteWav(out("sounds/choose/click_book.wav"), Sweep(0.08, 2000, 1500, 0.6, true));
    WriteWav(out("sounds/choose/book_fly_out.wav"), Sweep(0.7, 300, 900, 0.6, true));
    WriteWav(out("sounds/choose/book_fly_in.wav"), Sweep(0.7, 900, 300, 0.6, true));
    WriteWav(out("sounds/choose/blocked_book.wav"), Sweep(0.25, 180, 140, 0.7, false));
    WriteWav(out("sounds/choose/break_book_lock.wav"), Sweep(1.2, 2500, 400, 0.7, true));
    WriteWav(out("sounds/choose/cassete_fly_in.wav"), Sweep(0.6, 400, 1000, 0.6, true));
    WriteWav(out("sounds/choose/cassete_fly_out.wav"), Sweep(0.6, 1000, 400, 0.6, true));
    WriteWav(out("sounds/choose/over_cassete.wav"), Sweep(0.12, 700, 800, 0.4, false));
    WriteWav(out("sounds/choose/rools.wav"), Sweep(0.9, 60, 90, 0.5, true));
    WriteWav(out("sounds/choose/cup_fly.wav"), Sweep(1.0, 600, 1800, 0.6, false));
    WriteWav(out("sounds/choose/cup_click.wav"), Sweep(0.3, 1800, 1700, 0.5, false));
}

}  // namespace assetgen

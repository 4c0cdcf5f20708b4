#include "FrontScreenArt.h"

#include "Canvas.h"
#include "GuiPictures.h"
#include "PanelPictures.h"
#include "PeripheryPictures.h"
#include "Pictures.h"
#include "Sounds.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace assetgen {

namespace {

// The head's layers share one frame, 160 x 128, drawn one over the other at the same corner:
// the face with its mouth, the goggle with the eyes' whites, the irises, the lids, the brows.
constexpr int kHeadWidth = 160;
constexpr int kHeadHeight = 128;
constexpr double kEyeX[2] = {55, 105};
constexpr double kEyeY = 52;
constexpr double kEyeRadius = 15;
constexpr double kFace[3] = {0.25, 0.68, 0.62};

void FaceColour(cairo_t* cr, double shade) {
    cairo_set_source_rgb(cr, kFace[0] * shade, kFace[1] * shade, kFace[2] * shade);
}

// The face with one of three mouths: a closed smile, a little open one, a round "oh".
Picture DrawHeadFace(int mouth) {
    Canvas canvas(kHeadWidth, kHeadHeight);
    cairo_t* cr = canvas.Cr();
    // Side fins, then the round face over them.
    for (int side = -1; side <= 1; side += 2) {
        cairo_move_to(cr, 80 + side * 62, 70);
        cairo_line_to(cr, 80 + side * 78, 54);
        cairo_line_to(cr, 80 + side * 76, 92);
        cairo_close_path(cr);
        FaceColour(cr, 0.75);
        cairo_fill(cr);
    }
    cairo_save(cr);
    cairo_translate(cr, 80, 70);
    cairo_scale(cr, 66, 54);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
    cairo_pattern_t* skin = cairo_pattern_create_radial(64, 50, 6, 80, 70, 70);
    cairo_pattern_add_color_stop_rgb(skin, 0, kFace[0] * 1.5, kFace[1] * 1.25, kFace[2] * 1.25);
    cairo_pattern_add_color_stop_rgb(skin, 1, kFace[0] * 0.7, kFace[1] * 0.7, kFace[2] * 0.7);
    cairo_set_source(cr, skin);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(skin);
    cairo_set_source_rgb(cr, 0.05, 0.25, 0.25);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // Freckles on the cheeks.
    for (int side = -1; side <= 1; side += 2)
        for (int i = 0; i < 3; ++i) {
            cairo_arc(cr, 80 + side * (34 + 5 * i), 86 + (i % 2) * 4, 1.6, 0, 2 * kPi);
            cairo_set_source_rgba(cr, 0.9, 0.45, 0.35, 0.8);
            cairo_fill(cr);
        }
    cairo_set_source_rgb(cr, 0.35, 0.05, 0.1);
    cairo_set_line_width(cr, 3);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    if (mouth == 0) {
        cairo_arc_negative(cr, 80, 88, 18, kPi * 0.85, kPi * 0.15);
        cairo_stroke(cr);
    } else {
        cairo_save(cr);
        cairo_translate(cr, 80, 104);
        cairo_scale(cr, mouth == 1 ? 13 : 9, mouth == 1 ? 6 : 11);
        cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
        cairo_restore(cr);
        FillAndOutline(cr, 0.05, 0.2, 0.2, 1.5);
    }
    return canvas.ToPicture();
}

// The diving goggle: its strap, the rims and, behind the glass, the whites of the eyes.
Picture DrawHeadGoggle() {
    Canvas canvas(kHeadWidth, kHeadHeight);
    cairo_t* cr = canvas.Cr();
    cairo_rectangle(cr, 14, kEyeY - 5, 132, 10);
    cairo_set_source_rgb(cr, 0.15, 0.15, 0.2);
    cairo_fill(cr);
    for (double x : kEyeX) {
        cairo_arc(cr, x, kEyeY, kEyeRadius, 0, 2 * kPi);
        cairo_set_source_rgb(cr, 0.97, 0.97, 0.95);
        cairo_fill(cr);
        cairo_arc(cr, x, kEyeY, kEyeRadius + 3, 0, 2 * kPi);
        cairo_set_source_rgba(cr, 0.6, 0.85, 1.0, 0.25);
        FillAndOutline(cr, 0.95, 0.55, 0.1, 4);
    }
    return canvas.ToPicture();
}

// The irises: brown rings with a pupil and a spark; the three differ in the pupil's size.
Picture DrawHeadIris(int index) {
    Canvas canvas(kHeadWidth, kHeadHeight);
    cairo_t* cr = canvas.Cr();
    for (double x : kEyeX) {
        cairo_arc(cr, x, kEyeY + 1, 7.5, 0, 2 * kPi);
        cairo_set_source_rgb(cr, 0.45, 0.28, 0.1);
        cairo_fill(cr);
        cairo_arc(cr, x, kEyeY + 1, 3.0 + index, 0, 2 * kPi);
        cairo_set_source_rgb(cr, 0.02, 0.02, 0.05);
        cairo_fill(cr);
        cairo_arc(cr, x - 2.5, kEyeY - 2, 1.8, 0, 2 * kPi);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_fill(cr);
    }
    return canvas.ToPicture();
}

// Upper lids covering a share of each eye from the top (1 closes it), with a dark lash line.
Picture DrawHeadLids(double share) {
    Canvas canvas(kHeadWidth, kHeadHeight);
    cairo_t* cr = canvas.Cr();
    const double top = kEyeY - kEyeRadius - 1, edge = top + share * (2 * kEyeRadius + 2);
    for (double x : kEyeX) {
        cairo_save(cr);
        cairo_arc(cr, x, kEyeY, kEyeRadius + 0.5, 0, 2 * kPi);
        cairo_clip(cr);
        cairo_rectangle(cr, x - kEyeRadius - 1, top, 2 * kEyeRadius + 2, edge - top);
        FaceColour(cr, 0.9);
        cairo_fill(cr);
        cairo_move_to(cr, x - kEyeRadius - 1, edge);
        cairo_line_to(cr, x + kEyeRadius + 1, edge);
        cairo_set_source_rgb(cr, 0.05, 0.15, 0.15);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    return canvas.ToPicture();
}

// The brows above the goggle: at rest, or raised and arched.
Picture DrawHeadBrows(bool raised) {
    Canvas canvas(kHeadWidth, kHeadHeight);
    cairo_t* cr = canvas.Cr();
    cairo_set_source_rgb(cr, 0.1, 0.2, 0.25);
    cairo_set_line_width(cr, 5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    const double y = raised ? 22 : 28, lift = raised ? 7 : 3;
    for (int side = -1; side <= 1; side += 2) {
        const double x = side < 0 ? kEyeX[0] : kEyeX[1];
        cairo_move_to(cr, x - 13, y + (side < 0 ? 2 : 0));
        cairo_curve_to(cr, x - 5, y - lift, x + 5, y - lift, x + 13, y + (side < 0 ? 0 : 2));
        cairo_stroke(cr);
    }
    return canvas.ToPicture();
}

// The head's speech bubble as the phrase's mesh takes it: the body above, its tail at the bottom
// right (the mesh mirrors the picture, so the tail points to the head on the left); the band
// from four sixths to five sixths of the height stretches with the text, so it is plain body.
Picture DrawSpeechBubble(int width, int height) {
    Canvas canvas(width, height);
    cairo_t* cr = canvas.Cr();
    const double bodyLeft = 4, bodyRight = width - 66, bodyTop = 3, bodyBottom = height - 24;
    // The body and the tail, whose root reaches into the body.
    const auto bodyPath = [&] {
        cairo_new_path(cr);
        RoundedRectPath(cr, bodyLeft, bodyTop, bodyRight - bodyLeft, bodyBottom - bodyTop, 20);
    };
    const auto tailPath = [&] {
        cairo_new_path(cr);
        cairo_move_to(cr, bodyRight - 80, bodyBottom - 10);
        cairo_line_to(cr, bodyRight - 80, bodyBottom - 2);
        cairo_curve_to(cr, bodyRight - 60, bodyBottom + 14, width - 40, height - 2, width - 4, height - 3);
        cairo_curve_to(cr, width - 40, height - 16, bodyRight - 10, bodyBottom + 2, bodyRight - 20, bodyBottom - 2);
        cairo_line_to(cr, bodyRight - 20, bodyBottom - 10);
        cairo_close_path(cr);
    };
    const auto rim = [&] {
        cairo_set_source_rgb(cr, 0.8, 0.93, 1.0);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    };
    // The rims, then the deep blue (so the game's white lettering reads on it) over their inner
    // halves and the tail's root.
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, width, height);
    cairo_rectangle(cr, bodyRight - 78, bodyBottom - 12, 56, 14);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_clip(cr);
    bodyPath();
    rim();
    tailPath();
    rim();
    cairo_restore(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgba(cr, 0.06, 0.22, 0.42, 0.92);
    bodyPath();
    cairo_fill(cr);
    tailPath();
    cairo_fill(cr);
    return canvas.ToPicture();
}

// A credits medallion: a golden ring around a fish.
Picture DrawCreditsMedal(int size, const FishColors& fish) {
    Canvas canvas(size, size);
    cairo_t* cr = canvas.Cr();
    const double c = size / 2.0;
    cairo_arc(cr, c, c, c - 4, 0, 2 * kPi);
    cairo_set_source_rgba(cr, 0.05, 0.2, 0.35, 0.85);
    FillAndOutline(cr, 0.95, 0.75, 0.25, 5);
    Picture picture = canvas.ToPicture();
    const Picture body = DrawFish(size * 3 / 4, size * 3 / 8, fish);
    const int left = (size - body.width) / 2, top = (size - body.height) / 2;
    for (int y = 0; y < body.height; ++y)
        for (int x = 0; x < body.width; ++x) {
            const uint8_t* from = body.Pixel(x, y);
            uint8_t* to = picture.Pixel(left + x, top + y);
            const int a = from[3];
            for (int k = 0; k < 3; ++k) to[k] = uint8_t((from[k] * a + to[k] * (255 - a) + 127) / 255);
            to[3] = uint8_t(std::max<int>(to[3], a));
        }
    return picture;
}

// The goodbye's small answer buttons: a face with a tick (yes) or a cross (no), so they need no
// words.
Picture DrawAnswerButton(FaceState state, bool yes) {
    Picture face = DrawButtonFace(64, 32, state);
    Canvas canvas(64, 32);
    cairo_t* cr = canvas.Cr();
    cairo_set_line_width(cr, 4);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    if (yes) {
        cairo_move_to(cr, 22, 16);
        cairo_line_to(cr, 29, 23);
        cairo_line_to(cr, 42, 9);
        cairo_set_source_rgb(cr, 0.3, 0.95, 0.4);
    } else {
        cairo_move_to(cr, 24, 8);
        cairo_line_to(cr, 40, 24);
        cairo_move_to(cr, 40, 8);
        cairo_line_to(cr, 24, 24);
        cairo_set_source_rgb(cr, 1.0, 0.4, 0.35);
    }
    cairo_stroke(cr);
    const Picture mark = canvas.ToPicture();
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 64; ++x) {
            const uint8_t* from = mark.Pixel(x, y);
            uint8_t* to = face.Pixel(x, y);
            const int a = from[3];
            for (int k = 0; k < 3; ++k) to[k] = uint8_t((from[k] * a + to[k] * (255 - a) + 127) / 255);
            to[3] = uint8_t(std::max<int>(to[3], a));
        }
    return face;
}

// A soft bell note added into a stereo loop; what rings past the end wraps to its start.
void AddBell(Sound& s, double start, double length, int midi, double level, double pan) {
    const size_t frames = s.samples.size() / 2;
    const double hz = NoteHz(midi);
    const size_t first = size_t(start * s.sampleRate), count = size_t(length * s.sampleRate);
    for (size_t i = 0; i < count; ++i) {
        const double t = double(i) / s.sampleRate;
        const double envelope = std::min(1.0, t * 80.0) * std::exp(-3.0 * t / length);
        const double v = level * envelope * (std::sin(kTau * hz * t) + 0.3 * std::sin(kTau * 2 * hz * t));
        const size_t at = (first + i) % frames;
        s.samples[at * 2] += float(v * (1.0 - pan) * 0.5);
        s.samples[at * 2 + 1] += float(v * (1.0 + pan) * 0.5);
    }
}

// A menu tune of four bars that loops without a seam; each tank has its own key and melody.
Sound SynthMenuTune(int root, const int (&melody)[8], double beat) {
    Sound s;
    s.sampleRate = 22050;
    s.channels = 2;
    s.samples.assign(size_t(s.sampleRate * 16 * beat) * 2, 0.0f);
    const int steps[4] = {0, 5, 7, 3};
    for (int bar = 0; bar < 4; ++bar) {
        for (int n : {0, 4, 7}) AddBell(s, bar * 4 * beat, 4 * beat, root + steps[bar] + n, 0.1, n == 4 ? -0.5 : 0.4);
        for (int b = 0; b < 4; b += 2) AddBell(s, (bar * 4 + b) * beat, beat * 1.8, root - 12 + steps[bar], 0.25, 0.0);
    }
    for (int i = 0; i < 16; ++i) AddBell(s, i * beat, beat * 1.4, root + 12 + melody[i % 8], 0.18, 0.3 * std::sin(i));
    Normalise(s, 0.7f);
    return s;
}

// The logo's chime: five rising bubbly notes.
Sound SynthLogoChime() {
    Sound s;
    s.sampleRate = 22050;
    s.channels = 2;
    s.samples.assign(size_t(s.sampleRate * 2.0) * 2, 0.0f);
    const int notes[5] = {72, 76, 79, 84, 88};
    for (int i = 0; i < 5; ++i) AddBell(s, 0.12 * i, 1.2, notes[i], 0.3, -0.6 + 0.3 * i);
    // Nothing may wrap into the start of a sample that does not loop: the notes end in time.
    Normalise(s, 0.8f);
    return s;
}

// A panel sliding: filtered noise swelling and fading over 0.45 s.
Sound SynthWindowMoving() {
    Sound s;
    s.sampleRate = 22050;
    s.channels = 1;
    const size_t count = size_t(0.45 * s.sampleRate);
    s.samples.assign(count, 0.0f);
    unsigned state = 2024u;
    double low = 0.0;
    for (size_t i = 0; i < count; ++i) {
        state = state * 1664525u + 1013904223u;
        const double noise = double(state >> 8) / double(1u << 23) - 1.0;
        const double t = double(i) / double(count);
        const double cut = 0.05 + 0.25 * t;
        low += cut * (noise - low);
        s.samples[i] = float(low * std::sin(kPi * t));
    }
    Normalise(s, 0.6f);
    return s;
}

}  // namespace

void MakeFrontScreenArt(const GamePath& out) {
    for (int mouth = 0; mouth < 3; ++mouth)
        WritePng(out("textures/front/head_lips" + std::to_string(mouth) + ".png"), DrawHeadFace(mouth));
    WritePng(out("textures/front/head_goggle.png"), DrawHeadGoggle());
    const double lidShares[3] = {0.45, 0.25, 0.08};
    for (int i = 0; i < 3; ++i) {
        WritePng(out("textures/front/head_lid" + std::to_string(i) + ".png"), DrawHeadLids(lidShares[i]));
        WritePng(out("textures/front/head_iris" + std::to_string(i) + ".png"), DrawHeadIris(i));
    }
    WritePng(out("textures/front/head_closed.png"), DrawHeadLids(1.0));
    WritePng(out("textures/front/head_brow0.png"), DrawHeadBrows(false));
    WritePng(out("textures/front/head_brow1.png"), DrawHeadBrows(true));
    WritePng(out("textures/front/head_bubble_small.png"), DrawSpeechBubble(380, 138));
    const FaceState states[3] = {FaceState::Normal, FaceState::Active, FaceState::Pressed};
    const char* stateNames[3] = {"normal", "active", "pressed"};
    for (int i = 0; i < 3; ++i) {
        WritePng(out(std::string("textures/front/yes_") + stateNames[i] + ".png"), DrawAnswerButton(states[i], true));
        WritePng(out(std::string("textures/front/no_") + stateNames[i] + ".png"), DrawAnswerButton(states[i], false));
    }

    // The title logo: the letters of the name besides the initials the gallery has, and three
    // swaying plants.
    for (const char* letter : {"O", "R", "V", "A", "L"}) {
        std::string lower(1, char(letter[0] - 'A' + 'a'));
        WritePng(out("textures/front/logo_letter_" + lower + ".png"), DrawLogoLetter(32, 40, letter));
    }
    WritePng(out("textures/front/logo_plant_1.png"), DrawPlant(64, 160, 5, 21));
    WritePng(out("textures/front/logo_plant_2.png"), DrawPlant(48, 120, 4, 22));
    WritePng(out("textures/front/logo_plant_3.png"), DrawPlant(80, 128, 7, 23));
    WriteJpeg(out("textures/front/title_back.jpg"), DrawUnderwaterScene(800, 600, 9, true), 88, false);

    WritePng(out("textures/front/credits_medal_1.png"), DrawCreditsMedal(96, {{1.0, 0.5, 0.1}, {1.0, 0.95, 0.9}}));
    WritePng(out("textures/front/credits_medal_2.png"), DrawCreditsMedal(96, {{0.2, 0.45, 1.0}, {1.0, 0.9, 0.2}}));

    WritePng(out("textures/front/panel_players.png"), DrawDialogCard(460, 330));
    // Wide enough for the German title "Gib deinen Namen ein" in its band.
    WritePng(out("textures/front/panel_name.png"), DrawDialogCard(460, 170));
    WritePng(out("textures/front/panel_options.png"), DrawDialogCard(440, 380));

    WriteWav(out("sounds/front/corvala_sound.wav"), SynthLogoChime());
    WriteWav(out("sounds/front/window_moving.wav"), SynthWindowMoving());
    const int melodies[3][8] = {{0, 4, 7, 9, 7, 4, 2, 0}, {7, 5, 4, 2, 4, 5, 7, 12}, {0, 3, 5, 7, 10, 7, 5, 3}};
    const int roots[3] = {60, 62, 57};
    const double beats[3] = {0.5, 0.45, 0.55};
    for (int tank = 0; tank < 3; ++tank)
        WriteVorbis(out("music/menu" + std::to_string(tank + 1) + ".ogg"),
            SynthMenuTune(roots[tank], melodies[tank], beats[tank]));
}

}  // namespace assetgen

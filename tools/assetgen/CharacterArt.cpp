#include "CharacterArt.h"

#include "Canvas.h"
#include "FontBaker.h"
#include "Picture.h"
#include "Sounds.h"
#include "SpeechSounds.h"

#include <cairo.h>

#include <cmath>
#include <fstream>
#include <stdexcept>
#include <string>

namespace assetgen {

namespace {

// Every layer of a character shares one frame, drawn one over the other at the same corner.
constexpr int kCharacterWidth = 120;
constexpr int kHeight = 140;

struct Look {
    double body[3];
    double stripe[3];
    bool seahorse;
};

const Look kCusto = {{1.0, 0.5, 0.12}, {1.0, 1.0, 1.0}, false};
const Look kJenni = {{0.95, 0.75, 0.2}, {0.85, 0.45, 0.2}, true};

// The eyes of both faces stand here (y from the top).
constexpr double kCharacterEyeX[2] = {46, 74};
constexpr double kCharacterEyeY = 58;

void Body(cairo_t* cr, const Look& look) {
    if (look.seahorse) {
        // A curled tail, the long body and the snout.
        cairo_set_line_width(cr, 14);
        cairo_set_source_rgb(cr, look.body[0] * 0.85, look.body[1] * 0.85, look.body[2] * 0.85);
        cairo_arc(cr, 70, 118, 14, -kPi / 2, 1.4 * kPi);
        cairo_stroke(cr);
        cairo_save(cr);
        cairo_translate(cr, 60, 72);
        cairo_scale(cr, 38, 52);
        cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
        cairo_restore(cr);
        cairo_set_source_rgb(cr, look.body[0], look.body[1], look.body[2]);
        cairo_fill(cr);
        cairo_rectangle(cr, 86, 70, 26, 12);
        cairo_fill(cr);
        // A crest along the back.
        cairo_set_source_rgb(cr, look.stripe[0], look.stripe[1], look.stripe[2]);
        for (int i = 0; i < 5; ++i) {
            cairo_move_to(cr, 24 + i * 3, 40 + i * 14);
            cairo_line_to(cr, 12 + i * 3, 46 + i * 14);
            cairo_line_to(cr, 24 + i * 3, 52 + i * 14);
            cairo_close_path(cr);
            cairo_fill(cr);
        }
        return;
    }
    // A round clownfish with fins and two white bands.
    cairo_set_source_rgb(cr, look.body[0] * 0.8, look.body[1] * 0.8, look.body[2] * 0.8);
    for (int side = -1; side <= 1; side += 2) {
        cairo_move_to(cr, 60 + side * 44, 80);
        cairo_line_to(cr, 60 + side * 58, 62);
        cairo_line_to(cr, 60 + side * 56, 104);
        cairo_close_path(cr);
        cairo_fill(cr);
    }
    cairo_save(cr);
    cairo_translate(cr, 60, 76);
    cairo_scale(cr, 48, 56);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
    cairo_set_source_rgb(cr, look.body[0], look.body[1], look.body[2]);
    cairo_fill_preserve(cr);
    cairo_save(cr);
    cairo_clip(cr);
    cairo_set_source_rgb(cr, look.stripe[0], look.stripe[1], look.stripe[2]);
    cairo_rectangle(cr, 20, 20, 10, 120);
    cairo_rectangle(cr, 90, 20, 10, 120);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_set_source_rgb(cr, 0.2, 0.1, 0.05);
    cairo_set_line_width(cr, 2);
    cairo_save(cr);
    cairo_translate(cr, 60, 76);
    cairo_scale(cr, 48, 56);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
    cairo_stroke(cr);
}

void Eye(cairo_t* cr, double x, bool open) {
    if (!open) {
        // A closed eye: a curved lash line.
        cairo_set_source_rgb(cr, 0.1, 0.05, 0.05);
        cairo_set_line_width(cr, 3);
        cairo_arc(cr, x, kCharacterEyeY - 4, 8, 0.15 * kPi, 0.85 * kPi);
        cairo_stroke(cr);
        return;
    }
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_arc(cr, x, kCharacterEyeY, 9, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0.05, 0.05, 0.1);
    cairo_arc(cr, x + 1, kCharacterEyeY + 1, 4.5, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_arc(cr, x + 2.5, kCharacterEyeY - 1.5, 1.5, 0, 2 * kPi);
    cairo_fill(cr);
}

// The face of an emotion: "usual" has both eyes open, "wink" closes the right one.
Picture DrawFace(const Look& look, bool wink) {
    Canvas canvas(kCharacterWidth, kHeight);
    cairo_t* cr = canvas.Cr();
    Body(cr, look);
    Eye(cr, kCharacterEyeX[0], true);
    Eye(cr, kCharacterEyeX[1], !wink);
    // The closed mouth, where the talking mouths are drawn over it (32 x 18 at 44, 86).
    cairo_set_source_rgb(cr, 0.35, 0.05, 0.05);
    cairo_set_line_width(cr, 3);
    cairo_arc(cr, 60, 88, 12, 0.2 * kPi, 0.8 * kPi);
    cairo_stroke(cr);
    return canvas.ToPicture();
}

// Both eyes closed, over the face where the eyes are: the blink.
Picture DrawClosedEyes(const Look& look) {
    Canvas canvas(48, 24);
    cairo_t* cr = canvas.Cr();
    cairo_set_source_rgb(cr, look.body[0], look.body[1], look.body[2]);
    for (double x : kCharacterEyeX) {
        cairo_arc(cr, x - 36, 12, 10, 0, 2 * kPi);
        cairo_fill(cr);
    }
    cairo_translate(cr, -36, 12 - kCharacterEyeY);
    for (double x : kCharacterEyeX) Eye(cr, x, false);
    return canvas.ToPicture();
}

// A mouth 32 x 18: 0 a closed smile, 1 a little open, 2 wide open.
Picture DrawMouth(int opening) {
    Canvas canvas(32, 18);
    cairo_t* cr = canvas.Cr();
    if (opening == 0) {
        cairo_set_source_rgb(cr, 0.35, 0.05, 0.05);
        cairo_set_line_width(cr, 3);
        cairo_arc(cr, 16, 2, 12, 0.2 * kPi, 0.8 * kPi);
        cairo_stroke(cr);
        return canvas.ToPicture();
    }
    cairo_save(cr);
    cairo_translate(cr, 16, 9);
    cairo_scale(cr, 11, opening == 1 ? 4 : 8);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
    cairo_set_source_rgb(cr, 0.4, 0.05, 0.08);
    FillAndOutline(cr, 0.2, 0.02, 0.02, 1.5);
    return canvas.ToPicture();
}

// The raised brow over the winking eye.
Picture DrawBrow() {
    Canvas canvas(28, 12);
    cairo_t* cr = canvas.Cr();
    cairo_set_source_rgb(cr, 0.15, 0.07, 0.03);
    cairo_set_line_width(cr, 4);
    cairo_move_to(cr, 3, 9);
    cairo_curve_to(cr, 9, 1, 19, 1, 25, 7);
    cairo_stroke(cr);
    return canvas.ToPicture();
}

// The speech panel: a cream card with a tail on its lower right, towards Jenni, who stands to the
// right of it; the panel is mirrored for "custo", who stands to the left.
Picture DrawSpeechPanel() {
    // Wide enough for the dialogs' lines (at most 300 wide, centred 25 off the middle, away from
    // the speaker) with room to the rim on either side.
    Canvas canvas(400, 130);
    cairo_t* cr = canvas.Cr();
    RoundedRectPath(cr, 4, 4, 392, 108, 18);
    cairo_move_to(cr, 370, 110);
    cairo_line_to(cr, 392, 127);
    cairo_line_to(cr, 340, 110);
    cairo_set_source_rgba(cr, 0.98, 0.95, 0.85, 0.95);
    FillAndOutline(cr, 0.35, 0.25, 0.15, 3);
    return canvas.ToPicture();
}

// The tip window's card, 360 x 40: a dark blue card whose middle rows the window repeats to its
// height. Opaque: the white words on it stay readable whatever the tank shows behind.
Picture DrawTipCard() {
    Canvas canvas(360, 40);
    cairo_t* cr = canvas.Cr();
    cairo_rectangle(cr, 2, 0, 356, 40);
    cairo_set_source_rgb(cr, 0.05, 0.15, 0.35);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0.6, 0.8, 1.0);
    cairo_rectangle(cr, 2, 0, 2, 40);
    cairo_rectangle(cr, 356, 0, 2, 40);
    cairo_rectangle(cr, 2, 0, 356, 2);
    cairo_rectangle(cr, 2, 38, 356, 2);
    cairo_fill(cr);
    return canvas.ToPicture();
}

// The bubble behind a speaker.
Picture DrawAvatarBack() {
    Canvas canvas(150, 150);
    cairo_t* cr = canvas.Cr();
    cairo_pattern_t* glow = cairo_pattern_create_radial(75, 75, 10, 75, 75, 74);
    cairo_pattern_add_color_stop_rgba(glow, 0, 0.7, 0.9, 1.0, 0.9);
    cairo_pattern_add_color_stop_rgba(glow, 1, 0.1, 0.4, 0.7, 0.6);
    cairo_arc(cr, 75, 75, 72, 0, 2 * kPi);
    cairo_set_source(cr, glow);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(glow);
    cairo_set_source_rgb(cr, 0.9, 0.95, 1.0);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    return canvas.ToPicture();
}

// A round dialog button with a sign: "next" a chevron, "ok" and "yes" a tick, "no" a cross,
// "skip" a double chevron. The state lightens it (0 normal, 1 lit, 2 pressed).
Picture DrawDialogButton(const std::string& sign, int state) {
    Canvas canvas(44, 44);
    cairo_t* cr = canvas.Cr();
    const double shade = state == 1 ? 1.2 : (state == 2 ? 0.75 : 1.0);
    const bool red = sign == "no";
    cairo_arc(cr, 22, 22, 19, 0, 2 * kPi);
    cairo_set_source_rgb(cr, (red ? 0.75 : 0.2) * shade, (red ? 0.25 : 0.55) * shade, (red ? 0.2 : 0.8) * shade);
    FillAndOutline(cr, 0.95, 0.9, 0.7, 2.5);
    cairo_set_line_width(cr, 4);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_source_rgb(cr, 1, 1, 1);
    if (sign == "next" || sign == "skip") {
        const int count = sign == "skip" ? 2 : 1;
        for (int i = 0; i < count; ++i) {
            const double x = 18 + (count == 2 ? i * 8 - 4 : 0);
            cairo_move_to(cr, x, 13);
            cairo_line_to(cr, x + 8, 22);
            cairo_line_to(cr, x, 31);
        }
    } else if (sign == "no") {
        cairo_move_to(cr, 15, 15);
        cairo_line_to(cr, 29, 29);
        cairo_move_to(cr, 29, 15);
        cairo_line_to(cr, 15, 29);
    } else {
        cairo_move_to(cr, 13, 23);
        cairo_line_to(cr, 20, 30);
        cairo_line_to(cr, 31, 15);
    }
    cairo_stroke(cr);
    return canvas.ToPicture();
}

// The arrow that points at the sand where a decoration goes: drawn pointing right, as every
// arrow picture is; its name ("down") turns it.
Picture DrawSandArrow() {
    Canvas canvas(64, 40);
    cairo_t* cr = canvas.Cr();
    cairo_move_to(cr, 2, 12);
    cairo_line_to(cr, 38, 12);
    cairo_line_to(cr, 38, 2);
    cairo_line_to(cr, 62, 20);
    cairo_line_to(cr, 38, 38);
    cairo_line_to(cr, 38, 28);
    cairo_line_to(cr, 2, 28);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, 0.95, 0.8, 0.45);
    FillAndOutline(cr, 0.45, 0.3, 0.1, 2);
    return canvas.ToPicture();
}

// A soft two-note chime (rising for a hint, falling for a tip).
Sound SynthChime(double first, double second) {
    Sound s = Mono(22050, 0.5);
    for (size_t i = 0; i < s.samples.size(); ++i) {
        const double t = double(i) / s.sampleRate;
        const double f = t < 0.15 ? first : second;
        const double start = t < 0.15 ? 0.0 : 0.15;
        const double envelope = std::exp(-(t - start) * 9.0) * std::min(1.0, (t - start) * 200.0);
        s.samples[i] = float(0.5 * envelope * (std::sin(2 * kPi * f * t) + 0.3 * std::sin(4 * kPi * f * t)));
    }
    Normalise(s, 0.6f);
    return s;
}

void MakeFonts(const GamePath& out) {
    const FontSpec fonts[] = {
        {"tutorial", "DejaVuSans.ttf", 15, 0, {60, 35, 15}, {0, 0, 0}},
        {"tutorial_italic", "DejaVuSans-Oblique.ttf", 13, 0, {90, 70, 50}, {0, 0, 0}},
    };
    const auto codes = FontCodePoints();
    for (const FontSpec& spec : fonts) {
        WriteBakedFont(spec, codes, out("fonts/" + spec.name));
    }
}

}  // namespace

void MakeCharacterArt(const GamePath& out) {
    const std::string dir = "textures/characters/";
    for (const auto& character : {std::make_pair("custo", &kCusto), std::make_pair("jenni", &kJenni)}) {
        const std::string name = character.first;
        const Look& look = *character.second;
        WritePng(out(dir + name + "_usual.png"), DrawFace(look, false));
        WritePng(out(dir + name + "_wink.png"), DrawFace(look, true));
        WritePng(out(dir + name + "_eyes.png"), DrawClosedEyes(look));
    }
    for (int i = 0; i < 3; ++i) WritePng(out(dir + "mouth" + std::to_string(i) + ".png"), DrawMouth(i));
    WritePng(out(dir + "brow.png"), DrawBrow());
    WritePng(out(dir + "speech_panel.png"), DrawSpeechPanel());
    WritePng(out(dir + "avatar_back.png"), DrawAvatarBack());
    WritePng(out(dir + "tip_card.png"), DrawTipCard());
    for (const char* sign : {"next", "ok", "yes", "no", "skip"}) {
        static const char* const states[] = {"normal", "active", "pressed"};
        for (int state = 0; state < 3; ++state)
            WritePng(out(dir + "button_" + sign + "_" + states[state] + ".png"), DrawDialogButton(sign, state));
    }
    WritePng(out(dir + "sand_arrow_down.png"), DrawSandArrow());
    MakeFonts(out);
    WriteWav(out("sounds/characters/hint_show.wav"), SynthChime(660, 880));
    WriteWav(out("sounds/characters/tip_show.wav"), SynthChime(880, 660));
    WriteVorbis(out("sounds/characters/voice_custo.ogg"), SynthSpeech(1.6, 150, 11u));
    WriteVorbis(out("sounds/characters/voice_jenni.ogg"), SynthSpeech(1.3, 230, 23u));
}

}  // namespace assetgen

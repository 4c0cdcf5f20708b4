#include "ShopPanelArt.h"

#include "Canvas.h"
#include "Picture.h"
#include "ShopShapes.h"
#include "Sounds.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace assetgen {

namespace {

// The panel is 440 x 124: the tabs at its left, the bed of five 64 x 80 slots, the arrows and the
// slider under it, the two round buttons at its right (Tank.xml places them).
constexpr int kPanelWidth = 440;
constexpr int kPanelHeight = 124;

void Fill(cairo_t* cr, double r, double g, double b, double a = 1.0) {
    cairo_set_source_rgba(cr, r, g, b, a);
    cairo_fill(cr);
}

// The slider's track (Tank.xml's SlideBar: x 64, length 306, its centre line 15 above the panel's
// foot, 12 high): the thumb slides along this groove, which stays where it is.
constexpr int kTrackLeft = 64;
constexpr int kTrackLength = 306;
constexpr int kTrackCentre = 15;

// Sea-glass blue, framed in brass, with the slider's groove between the arrows.
Picture DrawGround() {
    Canvas canvas(kPanelWidth, kPanelHeight);
    cairo_t* cr = canvas.Cr();
    cairo_pattern_t* water = cairo_pattern_create_linear(0, 0, 0, kPanelHeight);
    cairo_pattern_add_color_stop_rgba(water, 0, 0.16, 0.42, 0.56, 0.92);
    cairo_pattern_add_color_stop_rgba(water, 1, 0.06, 0.2, 0.32, 0.95);
    cairo_set_source(cr, water);
    cairo_pattern_destroy(water);
    FillFramedCard(cr, 1, 1, kPanelWidth - 2, kPanelHeight - 2, 14, 3, 0.78, 0.62, 0.3);
    const double top = kPanelHeight - kTrackCentre - 7;
    RoundedRectPath(cr, kTrackLeft - 2, top, kTrackLength + 4, 14, 7);
    cairo_set_source_rgba(cr, 0.01, 0.06, 0.11, 0.9);
    cairo_fill_preserve(cr);
    cairo_set_source_rgba(cr, 0.5, 0.7, 0.8, 0.6);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    return canvas.ToPicture();
}

// The bed the slots lie in, and the shade its upper edge casts over them.
Picture DrawBed() {
    Canvas canvas(356, 88);
    RoundedRectPath(canvas.Cr(), 0, 0, 356, 88, 8);
    Fill(canvas.Cr(), 0.03, 0.12, 0.2, 0.75);
    return canvas.ToPicture();
}

Picture DrawShade() {
    Canvas canvas(356, 8);
    cairo_pattern_t* shade = cairo_pattern_create_linear(0, 0, 0, 8);
    cairo_pattern_add_color_stop_rgba(shade, 0, 0, 0, 0, 0.45);
    cairo_pattern_add_color_stop_rgba(shade, 1, 0, 0, 0, 0);
    cairo_set_source(canvas.Cr(), shade);
    cairo_paint(canvas.Cr());
    cairo_pattern_destroy(shade);
    return canvas.ToPicture();
}

// A slot: a rounded tile, sandy for decorations and comfort, watery for fish.
Picture DrawSlot(bool fish) {
    Canvas canvas(64, 80);
    cairo_t* cr = canvas.Cr();
    if (fish) {
        cairo_set_source_rgb(cr, 0.3, 0.62, 0.78);
    } else {
        cairo_set_source_rgb(cr, 0.86, 0.76, 0.55);
    }
    FillFramedCard(cr, 1, 1, 62, 78, 9, 2, 0.95, 0.88, 0.6);
    return canvas.ToPicture();
}

// The owned badge: a green disc with a tick.
Picture DrawBadge() {
    Canvas canvas(22, 22);
    cairo_t* cr = canvas.Cr();
    cairo_arc(cr, 11, 11, 10, 0, kTau);
    Fill(cr, 0.2, 0.7, 0.3);
    cairo_set_line_width(cr, 3);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_move_to(cr, 6, 11);
    cairo_line_to(cr, 10, 15);
    cairo_line_to(cr, 16, 7);
    cairo_stroke(cr);
    return canvas.ToPicture();
}

// The tabs, one band of 32 each from the top: fish, decorations, comfort. The selected band is
// bright, the lit one (under the pointer) warm, the others dim; each carries its sign.
Picture DrawTabs(int selected, int lit) {
    Canvas canvas(30, 96);
    cairo_t* cr = canvas.Cr();
    for (int band = 0; band < 3; ++band) {
        const double y = band * 32;
        RoundedRectPath(cr, 1, y + 1, 28, 30, 6);
        if (band == selected) {
            Fill(cr, 0.95, 0.85, 0.5);
        } else if (band == lit) {
            Fill(cr, 0.8, 0.6, 0.35);
        } else {
            Fill(cr, 0.45, 0.38, 0.25);
        }
        cairo_set_source_rgb(cr, 0.15, 0.25, 0.35);
        if (band == 0) {
            cairo_move_to(cr, 6, y + 16);
            cairo_curve_to(cr, 10, y + 8, 18, y + 8, 20, y + 16);
            cairo_curve_to(cr, 18, y + 24, 10, y + 24, 6, y + 16);
            cairo_move_to(cr, 19, y + 16);
            cairo_line_to(cr, 25, y + 11);
            cairo_line_to(cr, 25, y + 21);
            cairo_close_path(cr);
            cairo_fill(cr);
        } else if (band == 1) {
            cairo_move_to(cr, 15, y + 27);
            cairo_curve_to(cr, 8, y + 18, 20, y + 12, 14, y + 5);
            cairo_set_line_width(cr, 3);
            cairo_stroke(cr);
        } else {
            cairo_arc(cr, 15, y + 16, 7, 0, kTau);
            cairo_fill(cr);
        }
    }
    return canvas.ToPicture();
}

// An arrow pointing left or right; disabled it is grey.
enum class Face { Normal, Active, Pressed, Disabled };

void FaceColor(cairo_t* cr, Face face) {
    switch (face) {
        case Face::Normal:
            cairo_set_source_rgb(cr, 0.9, 0.75, 0.35);
            break;
        case Face::Active:
            cairo_set_source_rgb(cr, 1.0, 0.9, 0.5);
            break;
        case Face::Pressed:
            cairo_set_source_rgb(cr, 0.7, 0.55, 0.2);
            break;
        case Face::Disabled:
            cairo_set_source_rgb(cr, 0.45, 0.45, 0.45);
            break;
    }
}

Picture DrawArrow(bool right, Face face) {
    Canvas canvas(18, 16);
    cairo_t* cr = canvas.Cr();
    const double tip = right ? 17 : 1, back = right ? 3 : 15;
    cairo_move_to(cr, tip, 8);
    cairo_line_to(cr, back, 1);
    cairo_line_to(cr, back, 15);
    cairo_close_path(cr);
    FaceColor(cr, face);
    cairo_fill(cr);
    return canvas.ToPicture();
}

Picture DrawKnob(Face face) {
    Canvas canvas(16, 12);
    RoundedRectPath(canvas.Cr(), 1, 1, 14, 10, 4);
    FaceColor(canvas.Cr(), face);
    cairo_fill(canvas.Cr());
    return canvas.ToPicture();
}

// The round minus and plus of a fish slot.
Picture DrawSign(bool plus, Face face) {
    Canvas canvas(18, 18);
    cairo_t* cr = canvas.Cr();
    cairo_arc(cr, 9, 9, 8, 0, kTau);
    FaceColor(cr, face);
    cairo_fill(cr);
    cairo_set_line_width(cr, 3);
    cairo_set_source_rgb(cr, 0.15, 0.2, 0.3);
    cairo_move_to(cr, 4, 9);
    cairo_line_to(cr, 14, 9);
    if (plus) {
        cairo_move_to(cr, 9, 4);
        cairo_line_to(cr, 9, 14);
    }
    cairo_stroke(cr);
    return canvas.ToPicture();
}

// The round buttons at the panel's right: the tank choice (three little tanks) and a dive (a
// diver's bubbles going down).
Picture DrawRoundButton(bool dive, Face face) {
    Canvas canvas(40, 40);
    cairo_t* cr = canvas.Cr();
    cairo_arc(cr, 20, 20, 19, 0, kTau);
    FaceColor(cr, face);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0.1, 0.25, 0.4);
    if (dive) {
        for (int k = 0; k < 3; ++k) {
            cairo_arc(cr, 20, 10 + k * 9, 3 + k, 0, kTau);
            cairo_fill(cr);
        }
    } else {
        for (int k = 0; k < 3; ++k) {
            cairo_rectangle(cr, 7 + k * 9, 14, 7, 12);
            cairo_fill(cr);
        }
    }
    return canvas.ToPicture();
}

// The description's circle of light and the shop's character: a small seahorse.
Picture DrawCircle() {
    Canvas canvas(64, 64);
    cairo_pattern_t* glow = cairo_pattern_create_radial(32, 32, 4, 32, 32, 31);
    cairo_pattern_add_color_stop_rgba(glow, 0, 1, 0.95, 0.7, 0.8);
    cairo_pattern_add_color_stop_rgba(glow, 1, 1, 0.95, 0.7, 0);
    cairo_set_source(canvas.Cr(), glow);
    cairo_paint(canvas.Cr());
    cairo_pattern_destroy(glow);
    return canvas.ToPicture();
}

Picture DrawCharacter() {
    Canvas canvas(40, 64);
    cairo_t* cr = canvas.Cr();
    cairo_set_source_rgb(cr, 0.95, 0.6, 0.2);
    cairo_arc(cr, 22, 12, 9, 0, kTau);
    cairo_fill(cr);
    cairo_move_to(cr, 28, 10);
    cairo_line_to(cr, 38, 13);
    cairo_line_to(cr, 28, 16);
    cairo_fill(cr);
    cairo_set_line_width(cr, 9);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, 18, 20);
    cairo_curve_to(cr, 8, 34, 28, 44, 16, 56);
    cairo_curve_to(cr, 10, 62, 6, 56, 10, 52);
    cairo_stroke(cr);
    cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
    cairo_arc(cr, 24, 10, 2, 0, kTau);
    cairo_fill(cr);
    return canvas.ToPicture();
}

// Bell tones at the given pitches, one after the other.
Sound SynthNotes(std::initializer_list<double> pitches, double noteLength, double decay) {
    Sound s = Mono(22050, noteLength * double(pitches.size()) + 0.25);
    int n = 0;
    for (double pitch : pitches) {
        const double start = n++ * noteLength;
        for (size_t i = 0; i < s.samples.size(); ++i) {
            const double t = double(i) / s.sampleRate - start;
            if (t < 0) continue;
            s.samples[i] += float(std::sin(kTau * pitch * t) * std::min(1.0, t / 0.005) * std::exp(-t * decay));
        }
    }
    Normalise(s, 0.55f);
    return s;
}

// A quick upward sweep of bubbles: the fish goes into the tank, or out of it (downward).
Sound SynthSplashSweep(bool up) {
    Sound s = Mono(22050, 0.4);
    for (size_t i = 0; i < s.samples.size(); ++i) {
        const double t = double(i) / s.sampleRate;
        const double pitch = up ? 400 + 1400 * t : 1200 - 1400 * t;
        const double wobble = 0.5 + 0.5 * std::sin(kTau * 18 * t);
        s.samples[i] = float(std::sin(kTau * pitch * t) * wobble * std::exp(-t * 6));
    }
    Normalise(s, 0.5f);
    return s;
}

}  // namespace

void MakeShopPanelArt(const GamePath& out) {
    const std::string dir = "textures/tank/shop/";
    WritePng(out(dir + "ground.png"), DrawGround());
    WritePng(out(dir + "bed.png"), DrawBed());
    WritePng(out(dir + "shade.png"), DrawShade());
    WritePng(out(dir + "slot.png"), DrawSlot(false));
    WritePng(out(dir + "fish_slot.png"), DrawSlot(true));
    WritePng(out(dir + "bought.png"), DrawBadge());
    for (int s = 0; s < 3; ++s)
        for (int h = 0; h < 3; ++h)
            WritePng(out(dir + "tabs" + std::to_string(s) + std::to_string(h) + ".png"), DrawTabs(s, h));
    const struct {
        Face face;
        const char* name;
    } faces[] = {
        {Face::Normal, "normal"}, {Face::Active, "active"}, {Face::Pressed, "pressed"}, {Face::Disabled, "disabled"}};
    for (const auto& f : faces) {
        WritePng(out(dir + "left_" + f.name + ".png"), DrawArrow(false, f.face));
        WritePng(out(dir + "right_" + f.name + ".png"), DrawArrow(true, f.face));
        if (f.face == Face::Disabled) continue;
        WritePng(out(dir + "minus_" + f.name + ".png"), DrawSign(false, f.face));
        WritePng(out(dir + "plus_" + f.name + ".png"), DrawSign(true, f.face));
        WritePng(out(dir + "dive_" + f.name + ".png"), DrawRoundButton(true, f.face));
        // The knob and the sliding button have no pressed picture.
        if (f.face == Face::Pressed) continue;
        WritePng(out(dir + "knob_" + f.name + ".png"), DrawKnob(f.face));
        WritePng(out(dir + "tanks_" + f.name + ".png"), DrawRoundButton(false, f.face));
    }
    WritePng(out(dir + "circle.png"), DrawCircle());
    WritePng(out(dir + "character.png"), DrawCharacter());

    const std::string sounds = "sounds/tank/shop/";
    WriteWav(out(sounds + "fish_buy.wav"), SynthSplashSweep(true));
    WriteWav(out(sounds + "fish_sell.wav"), SynthSplashSweep(false));
    WriteWav(out(sounds + "beauty_buy.wav"), SynthNotes({523, 659, 784}, 0.09, 7));
    WriteWav(out(sounds + "beauty_sell.wav"), SynthNotes({784, 523}, 0.12, 7));
    WriteWav(out(sounds + "over_shop_icon.wav"), SynthNotes({1568}, 0.05, 30));
}

}  // namespace assetgen

#include "BasketArt.h"

#include "Canvas.h"
#include "Picture.h"
#include "Sounds.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace assetgen {

namespace {

// The basket is 96 pixels wide; its body 72 high, the lid's frames 48 high above it.
constexpr int kBasketWidth = 96;
constexpr int kBodyHeight = 72;
constexpr int kLidHeight = 48;

// The wicker body's outline: wider at the rim than at the foot.
void BodyPath(cairo_t* cr, double inset) {
    cairo_move_to(cr, 4 + inset, 10 + inset);
    cairo_line_to(cr, kBasketWidth - 4 - inset, 10 + inset);
    cairo_line_to(cr, kBasketWidth - 14 - inset, kBodyHeight - 2 - inset);
    cairo_line_to(cr, 14 + inset, kBodyHeight - 2 - inset);
    cairo_close_path(cr);
}

// The inside wall seen over the rim: dark wicker.
Picture DrawBack() {
    Canvas canvas(kBasketWidth, kBodyHeight);
    cairo_t* cr = canvas.Cr();
    BodyPath(cr, 0);
    cairo_set_source_rgb(cr, 0.32, 0.2, 0.1);
    cairo_fill(cr);
    cairo_set_line_width(cr, 2);
    cairo_set_source_rgba(cr, 0.2, 0.12, 0.05, 0.9);
    for (int row = 0; row < 6; ++row) {
        const double y = 16 + row * 10;
        cairo_move_to(cr, 8 + row * 1.6, y);
        cairo_line_to(cr, kBasketWidth - 8 - row * 1.6, y);
        cairo_stroke(cr);
    }
    return canvas.ToPicture();
}

// The front wall: light wicker up to the rim, with its sign (a coin, or a cross) on it.
Picture DrawFront(bool cancel) {
    Canvas canvas(kBasketWidth, kBodyHeight);
    cairo_t* cr = canvas.Cr();
    cairo_rectangle(cr, 0, 26, kBasketWidth, kBodyHeight);
    cairo_clip(cr);
    BodyPath(cr, 0);
    cairo_set_source_rgb(cr, 0.78, 0.58, 0.3);
    cairo_fill(cr);
    cairo_set_line_width(cr, 2.4);
    for (int column = 0; column < 9; ++column) {
        const double x = 12 + column * 9.0;
        cairo_move_to(cr, x, 26);
        cairo_line_to(cr, x + (48 - x) * 0.12, kBodyHeight - 3);
        cairo_set_source_rgba(cr, 0.55, 0.38, 0.16, 0.8);
        cairo_stroke(cr);
    }
    cairo_reset_clip(cr);
    // The rim.
    RoundedRectPath(cr, 2, 22, kBasketWidth - 4, 8, 4);
    cairo_set_source_rgb(cr, 0.6, 0.42, 0.2);
    cairo_fill(cr);
    const double cx = kBasketWidth / 2.0, cy = 50;
    if (cancel) {
        cairo_arc(cr, cx, cy, 13, 0, kTau);
        cairo_set_source_rgb(cr, 0.85, 0.15, 0.12);
        cairo_fill(cr);
        cairo_set_line_width(cr, 4);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_move_to(cr, cx - 6, cy - 6);
        cairo_line_to(cr, cx + 6, cy + 6);
        cairo_move_to(cr, cx + 6, cy - 6);
        cairo_line_to(cr, cx - 6, cy + 6);
        cairo_stroke(cr);
    } else {
        cairo_arc(cr, cx, cy, 13, 0, kTau);
        cairo_set_source_rgb(cr, 0.98, 0.8, 0.2);
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 2);
        cairo_set_source_rgb(cr, 0.7, 0.5, 0.05);
        cairo_stroke(cr);
        cairo_arc(cr, cx, cy, 7, 0, kTau);
        cairo_stroke(cr);
    }
    return canvas.ToPicture();
}

// The lid, hinged at its back edge, swung up by a quarter turn over the frames: frame 0 lies
// shut on the rim, the last stands open.
Picture DrawLid(int frame, int frames) {
    Canvas canvas(kBasketWidth, kLidHeight);
    cairo_t* cr = canvas.Cr();
    const double open = double(frame) / (frames - 1);
    // Seen from the front, the lid's depth shrinks as it turns up; its top edge rises.
    const double height = 8 + 34 * open;
    const double bottom = kLidHeight - 2;
    RoundedRectPath(cr, 4, bottom - height, kBasketWidth - 8, height, 4);
    cairo_set_source_rgb(cr, 0.7 - 0.2 * open, 0.5 - 0.15 * open, 0.24 - 0.08 * open);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1.5);
    cairo_set_source_rgb(cr, 0.45, 0.3, 0.12);
    cairo_stroke(cr);
    // The handle rides on the lid's top edge.
    cairo_arc(cr, kBasketWidth / 2.0, bottom - height, 6, kPi, 0);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    return canvas.ToPicture();
}

// A creak and a soft thump: wicker opening.
Sound SynthBasketOpen() {
    Sound s = Mono(22050, 0.35);
    unsigned noise = 12345;
    for (size_t i = 0; i < s.samples.size(); ++i) {
        const double t = double(i) / s.sampleRate;
        noise = noise * 1103515245u + 12345u;
        const double grain = (double((noise >> 16) & 0x7FFF) / 32767.0 - 0.5);
        const double creak = std::sin(kTau * (300 + 500 * t) * t) * std::exp(-t * 6) * (0.6 + 0.4 * grain);
        const double thump = std::sin(kTau * 90 * t) * std::exp(-std::pow((t - 0.25) * 40, 2));
        s.samples[i] = float(creak * 0.7 + thump);
    }
    Normalise(s, 0.6f);
    return s;
}

// Two falling tones: the item goes back to the shop.
Sound SynthBeautyCancel() {
    Sound s = Mono(22050, 0.5);
    for (size_t i = 0; i < s.samples.size(); ++i) {
        const double t = double(i) / s.sampleRate;
        const double pitch = t < 0.2 ? 660 : 440;
        const double local = t < 0.2 ? t : t - 0.2;
        s.samples[i] = float(std::sin(kTau * pitch * t) * std::min(1.0, local / 0.01) * std::exp(-local * 8));
    }
    Normalise(s, 0.5f);
    return s;
}

}  // namespace

void MakeBasketArt(const GamePath& out) {
    const std::string dir = "textures/tank/basket/";
    WritePng(out(dir + "back.png"), DrawBack());
    WritePng(out(dir + "front_sell.png"), DrawFront(false));
    WritePng(out(dir + "front_cancel.png"), DrawFront(true));
    for (int k = 0; k < 4; ++k) WritePng(out(dir + "lid" + std::to_string(k) + ".png"), DrawLid(k, 4));
    // The plate the tank's helps stand on while an item is held (the basket's and the mirror's):
    // white words on the bright water were hard to read. Wide enough for the longest of them.
    WritePng(out("textures/tank/help_plate.png"), DrawReadingPlate(320, 30));
    WriteWav(out("sounds/tank/basket_open.wav"), SynthBasketOpen());
    WriteWav(out("sounds/tank/beauty_cancel.wav"), SynthBeautyCancel());
}

}  // namespace assetgen

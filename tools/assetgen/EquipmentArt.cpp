/*
 * Draws the tank's thermometer, compressor and medic box pictures and synthesises two sounds, then
 * writes them all under textures/tank/ and sounds/tank/. The thermometer's back, face and shade
 * are all 48 x 180 pictures drawn from the same tube and dial constants, so they line up when
 * stacked. The spirit is a separate strip whose 8 x 130 size matches the tube (164 - 34 = 130
 * rows, 8 wide). The compressor pictures come from one routine whose kind picks body, glow or dark
 * cover.
 */
#include "EquipmentArt.h"
#include "Canvas.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

namespace {

// The tube of the thermometer, in picture rows (top first): the spirit shows through it.
constexpr double kTubeLeft = 20, kTubeWidth = 8, kTubeTop = 34, kTubeBottom = 164;
// The dial's centre.
constexpr double kDialX = 24, kDialY = 16, kDialRadius = 12;

// Builds the rounded path and fills it at once, so the caller must set the source before calling;
// the fill consumes the path, so each call starts fresh.
void FillRounded(cairo_t* cr, double x, double y, double w, double h, double r) {
    RoundedRectPath(cr, x, y, w, h, r);
    cairo_fill(cr);
}

}  // namespace

// Layers wood, dial and tube bed in that order, each painted over the last.
Picture DrawThermometerBack(int width, int height) {
    Canvas canvas(width, height);
    cairo_t* cr = canvas.Cr();
    cairo_pattern_t* wood = cairo_pattern_create_linear(0, 0, width, 0);
    cairo_pattern_add_color_stop_rgb(wood, 0, 0.45, 0.28, 0.12);
    cairo_pattern_add_color_stop_rgb(wood, 0.5, 0.62, 0.42, 0.2);
    cairo_pattern_add_color_stop_rgb(wood, 1, 0.45, 0.28, 0.12);
    cairo_set_source(cr, wood);
    FillRounded(cr, 2, 2, width - 4, height - 4, 8);
    cairo_pattern_destroy(wood);
    // The dial: a cream disc with a brass rim.
    cairo_arc(cr, kDialX, kDialY, kDialRadius, 0, kTau);
    cairo_set_source_rgb(cr, 0.96, 0.92, 0.8);
    FillAndOutline(cr, 0.8, 0.62, 0.25, 2);
    // The tube's bed: a light groove the spirit stands in.
    canvas.SetColor(0.9, 0.9, 0.92);
    // The bed is the tube grown by 2 on every side: x 18 to 30, rows 32 to 166, so a two-pixel rim
    // of groove shows round the spirit.
    FillRounded(cr, kTubeLeft - 2, kTubeTop - 2, kTubeWidth + 4, kTubeBottom - kTubeTop + 4, 5);
    return canvas.ToPicture();
}

// Paints only the glass outline, scale and glint, leaving the tube's inside transparent.
Picture DrawThermometerFace(int width, int height) {
    Canvas canvas(width, height);
    cairo_t* cr = canvas.Cr();
    // The glass tube's outline and its bulb; the inside stays clear.
    cairo_set_source_rgba(cr, 0.85, 0.95, 1.0, 0.9);
    cairo_set_line_width(cr, 1.5);
    RoundedRectPath(cr, kTubeLeft - 1.5, kTubeTop - 1.5, kTubeWidth + 3, kTubeBottom - kTubeTop + 3, 5);
    cairo_stroke(cr);
    // The scale: a tick every tenth of the tube, a long one every half.
    canvas.SetColor(0.15, 0.1, 0.05);
    // Eleven ticks from row 164 (i = 0) up to row 34 (i = 10), 13 rows apart; all start at x 31,
    // and i = 0, 5 and 10 run to x 40 while the rest stop at x 35.
    for (int i = 0; i <= 10; ++i) {
        const double y = kTubeBottom - (kTubeBottom - kTubeTop) * i / 10.0;
        cairo_move_to(cr, kTubeLeft + kTubeWidth + 3, y);
        cairo_line_to(cr, kTubeLeft + kTubeWidth + (i % 5 == 0 ? 12 : 7), y);
    }
    // All eleven ticks are queued as one path and stroked once with this width.
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    // A glint down the glass.
    cairo_set_source_rgba(cr, 1, 1, 1, 0.5);
    // A strip 1.5 wide at x 21, inset 4 rows at each end: rows 38 to 160.
    cairo_rectangle(cr, kTubeLeft + 1, kTubeTop + 4, 1.5, kTubeBottom - kTubeTop - 8);
    cairo_fill(cr);
    return canvas.ToPicture();
}

// Only the tube's rectangle is filled, darkening from clear at x 20 to 30% black at x 28.
Picture DrawThermometerShade(int width, int height) {
    Canvas canvas(width, height);
    cairo_t* cr = canvas.Cr();
    cairo_pattern_t* shade = cairo_pattern_create_linear(kTubeLeft, 0, kTubeLeft + kTubeWidth, 0);
    cairo_pattern_add_color_stop_rgba(shade, 0, 0, 0, 0, 0.0);
    cairo_pattern_add_color_stop_rgba(shade, 1, 0, 0, 0, 0.3);
    cairo_set_source(cr, shade);
    cairo_rectangle(cr, kTubeLeft, kTubeTop, kTubeWidth, kTubeBottom - kTubeTop);
    cairo_fill(cr);
    cairo_pattern_destroy(shade);
    return canvas.ToPicture();
}

// The gradient spans the whole picture's width, so the caller's picture size fixes the spirit's
// size.
Picture DrawThermometerSpirit(int width, int height) {
    Canvas canvas(width, height);
    cairo_t* cr = canvas.Cr();
    cairo_pattern_t* spirit = cairo_pattern_create_linear(0, 0, width, 0);
    cairo_pattern_add_color_stop_rgb(spirit, 0, 0.65, 0.05, 0.05);
    cairo_pattern_add_color_stop_rgb(spirit, 0.4, 0.95, 0.2, 0.15);
    cairo_pattern_add_color_stop_rgb(spirit, 1, 0.6, 0.05, 0.05);
    cairo_set_source(cr, spirit);
    cairo_rectangle(cr, 0, 0, width, height);
    cairo_fill(cr);
    cairo_pattern_destroy(spirit);
    return canvas.ToPicture();
}

// With height 6 the pivot is row 3: the triangle runs from x 1 (rows 1 and 5) to its tip at (13,
// 3), and the brass cap of radius 2.5 covers the pivot at x 3.
Picture DrawThermometerArrow(int width, int height) {
    Canvas canvas(width, height);
    cairo_t* cr = canvas.Cr();
    // The pivot sits 3 pixels in from the lower left (the thermometer turns the arrow there).
    const double pivotY = height - 3.0;
    cairo_move_to(cr, 1, pivotY - 2);
    cairo_line_to(cr, width - 1, pivotY);
    cairo_line_to(cr, 1, pivotY + 2);
    cairo_close_path(cr);
    canvas.SetColor(0.1, 0.1, 0.12);
    cairo_fill(cr);
    cairo_arc(cr, 3, pivotY, 2.5, 0, kTau);
    canvas.SetColor(0.8, 0.62, 0.25);
    cairo_fill(cr);
    return canvas.ToPicture();
}

// Kind 1 returns a warm radial glow and kind 2 a translucent dark-blue cover, both in the body's
// rounded outline; any other kind draws the body itself. hue scales only the red of the body's
// stops: at 1.4 the edge and middle reds are 0.35 and 0.77, at 0.6 they are 0.15 and 0.33.
Picture DrawCompressorPart(int width, int height, int kind, double hue) {
    Canvas canvas(width, height);
    cairo_t* cr = canvas.Cr();
    if (kind == 1) {
        cairo_pattern_t* glow = cairo_pattern_create_radial(
            width / 2.0, height / 2.0, 2, width / 2.0, height / 2.0, std::max(width, height) / 2.0);
        cairo_pattern_add_color_stop_rgba(glow, 0, 1.0, 0.95, 0.6, 0.7);
        cairo_pattern_add_color_stop_rgba(glow, 1, 1.0, 0.85, 0.3, 0.0);
        cairo_set_source(cr, glow);
        FillRounded(cr, 2, 2, width - 4, height - 4, 8);
        cairo_pattern_destroy(glow);
        return canvas.ToPicture();
    }
    if (kind == 2) {
        cairo_set_source_rgba(cr, 0.0, 0.02, 0.08, 0.45);
        FillRounded(cr, 2, 2, width - 4, height - 4, 8);
        return canvas.ToPicture();
    }
    cairo_pattern_t* body = cairo_pattern_create_linear(0, 0, width, 0);
    cairo_pattern_add_color_stop_rgb(body, 0, 0.25 * hue, 0.35, 0.45);
    cairo_pattern_add_color_stop_rgb(body, 0.45, 0.55 * hue, 0.7, 0.8);
    cairo_pattern_add_color_stop_rgb(body, 1, 0.25 * hue, 0.35, 0.45);
    cairo_set_source(cr, body);
    FillRounded(cr, 2, 2, width - 4, height - 4, 8);
    cairo_pattern_destroy(body);
    // Vents across the middle.
    canvas.SetColor(0.1, 0.15, 0.2);
    // Three slots 3 high at 30%, 45% and 60% of the height: rows 24, 36 and 48 on the 80-row body,
    // rows 7.2, 10.8 and 14.4 on the 24-row lid.
    for (int i = 0; i < 3; ++i) FillRounded(cr, width * 0.2, height * (0.3 + 0.15 * i), width * 0.6, 3, 1.5);
    return canvas.ToPicture();
}

// A light shell with a darker panel inset 4 pixels further on each side.
Picture DrawMedicBoxBack(int width, int height) {
    Canvas canvas(width, height);
    cairo_t* cr = canvas.Cr();
    canvas.SetColor(0.92, 0.92, 0.88);
    FillRounded(cr, 2, 2, width - 4, height - 4, 6);
    canvas.SetColor(0.75, 0.75, 0.7);
    FillRounded(cr, 6, 6, width - 12, height - 12, 4);
    return canvas.ToPicture();
}

// On a 64-row picture top is about 21.3, so the flap spans rows 21.3 to 62 and the cross's arm is
// about 12.2.
Picture DrawMedicBoxFront(int width, int height) {
    Canvas canvas(width, height);
    cairo_t* cr = canvas.Cr();
    // The front flap covers the lower two thirds; the pill rises out over it.
    const double top = height / 3.0;
    canvas.SetColor(0.97, 0.97, 0.95);
    FillRounded(cr, 2, top, width - 4, height - top - 2, 6);
    canvas.SetColor(0.85, 0.1, 0.1);
    const double cx = width / 2.0, cy = top + (height - top) / 2.0, arm = (height - top) * 0.3;
    // Both bars go into one path and one fill, so their overlap in the middle is filled once.
    cairo_rectangle(cr, cx - arm / 3, cy - arm, arm * 2 / 3, arm * 2);
    cairo_rectangle(cr, cx - arm, cy - arm / 3, arm * 2, arm * 2 / 3);
    cairo_fill(cr);
    return canvas.ToPicture();
}

// With height 10, r is 4: the red left half arcs round centre (5, 5) from the bottom point through
// the left to the top point, then squares off at the middle column x 8; the cream right half
// mirrors it.
Picture DrawPill(int width, int height) {
    Canvas canvas(width, height);
    cairo_t* cr = canvas.Cr();
    const double r = height / 2.0 - 1;
    canvas.SetColor(0.95, 0.3, 0.25);
    cairo_arc(cr, r + 1, height / 2.0, r, kPi / 2, 3 * kPi / 2);
    cairo_line_to(cr, width / 2.0, 1);
    cairo_line_to(cr, width / 2.0, height - 1);
    cairo_close_path(cr);
    cairo_fill(cr);
    canvas.SetColor(0.98, 0.96, 0.9);
    cairo_arc(cr, width - r - 1, height / 2.0, r, -kPi / 2, kPi / 2);
    cairo_line_to(cr, width / 2.0, height - 1);
    cairo_line_to(cr, width / 2.0, 1);
    cairo_close_path(cr);
    cairo_fill(cr);
    return canvas.ToPicture();
}

// 0.45 s at 22050 Hz is 9922 samples. Each note is skipped until its start, ramps in over 4 ms,
// decays as e^(-9u) and carries an overtone at 2.01 times its pitch at 0.3 weight.
Sound SynthEquipmentBuy() {
    Sound s;
    s.sampleRate = 22050;
    s.channels = 1;
    s.samples.assign(size_t(s.sampleRate * 0.45), 0.0f);
    // Two bell notes a fifth apart, the second a little later.
    const double notes[][2] = {{784, 0.0}, {1175, 0.12}};
    for (size_t i = 0; i < s.samples.size(); ++i) {
        const double t = double(i) / s.sampleRate;
        double v = 0;
        for (const auto& note : notes) {
            const double u = t - note[1];
            if (u < 0) continue;
            v += std::exp(-u * 9) * (std::sin(kTau * note[0] * u) + 0.3 * std::sin(kTau * note[0] * 2.01 * u)) *
                 std::min(1.0, u / 0.004);
        }
        s.samples[i] = float(v);
    }
    Normalise(s, 0.6f);
    return s;
}

// The loop is 11025 samples: 50 cycles of the 100 Hz hum, 100 and 150 of its 200 and 300 Hz
// partials, and 10 of the flutter, which swings the level between 0.5 and 1.0.
Sound SynthCompressorHum() {
    Sound s;
    s.sampleRate = 22050;
    s.channels = 1;
    // Half a second of whole cycles (a 100 Hz hum and a 20 Hz flutter), so the loop joins.
    s.samples.assign(size_t(s.sampleRate / 2), 0.0f);
    for (size_t i = 0; i < s.samples.size(); ++i) {
        const double t = double(i) / s.sampleRate;
        const double flutter = 0.75 + 0.25 * std::sin(kTau * 20 * t);
        s.samples[i] = float(
            flutter * (std::sin(kTau * 100 * t) + 0.4 * std::sin(kTau * 200 * t) + 0.15 * std::sin(kTau * 300 * t)));
    }
    Normalise(s, 0.35f);
    return s;
}

// Sizes are chosen here, not in the drawers: the 8 x 130 spirit matches the tube, and the arrow's
// 6-row height puts its pivot at row 3.
void MakeEquipmentArt(const GamePath& out) {
    WritePng(out("textures/tank/therm_back.png"), DrawThermometerBack(48, 180));
    WritePng(out("textures/tank/therm_face.png"), DrawThermometerFace(48, 180));
    WritePng(out("textures/tank/therm_face1.png"), DrawThermometerShade(48, 180));
    WritePng(out("textures/tank/therm_spirit.png"), DrawThermometerSpirit(8, 130));
    WritePng(out("textures/tank/therm_arrow.png"), DrawThermometerArrow(14, 6));
    WritePng(out("textures/tank/compressor_body.png"), DrawCompressorPart(64, 80, 0, 1.0));
    WritePng(out("textures/tank/compressor_body_light.png"), DrawCompressorPart(64, 80, 1, 1.0));
    WritePng(out("textures/tank/compressor_body_dark.png"), DrawCompressorPart(64, 80, 2, 1.0));
    WritePng(out("textures/tank/compressor_lid.png"), DrawCompressorPart(64, 24, 0, 1.4));
    WritePng(out("textures/tank/compressor_lid_light.png"), DrawCompressorPart(64, 24, 1, 1.4));
    WritePng(out("textures/tank/compressor_small.png"), DrawCompressorPart(48, 56, 0, 0.6));
    WritePng(out("textures/tank/compressor_small_light.png"), DrawCompressorPart(48, 56, 1, 0.6));
    WritePng(out("textures/tank/compressor_small_dark.png"), DrawCompressorPart(48, 56, 2, 0.6));
    WritePng(out("textures/tank/medic_back.png"), DrawMedicBoxBack(72, 64));
    WritePng(out("textures/tank/medic_front.png"), DrawMedicBoxFront(72, 64));
    WritePng(out("textures/tank/pill.png"), DrawPill(16, 10));
    WriteWav(out("sounds/tank/buy_equipment.wav"), SynthEquipmentBuy());
    WriteWav(out("sounds/tank/compressor_work.wav"), SynthCompressorHum());
}

}  // namespace assetgen

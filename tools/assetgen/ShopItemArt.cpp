#include "ShopItemArt.h"

#include "Canvas.h"
#include "FontBaker.h"
#include "ShopShapes.h"

#include <cmath>
#include <fstream>
#include <stdexcept>
#include <string>

namespace assetgen {

namespace {

constexpr int kIconSize = 48;

// An equipment icon's ground, under its pale signs: a dark blue disc with a lighter rim, round as
// the fish's thought bubble it shows in (a square card sat inside the bubble's round cloud).
// The fish and the plants stand on nothing but the shop's card or the cloud.
void DrawDisc(cairo_t* cr) {
    const double c = kIconSize / 2.0;
    cairo_arc(cr, c, c, c - 2, 0, kTau);
    cairo_set_source_rgba(cr, 0.12, 0.24, 0.36, 0.65);
    cairo_fill_preserve(cr);
    cairo_set_source_rgba(cr, 0.55, 0.75, 0.9, 0.9);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

// A fish facing left: an oval body, a forked tail, a fin on top, an eye; stripes when asked.
Picture DrawFishIcon(const Rgb& body, const Rgb& fins, bool stripes) {
    Canvas canvas(kIconSize, kIconSize);
    cairo_t* cr = canvas.Cr();
    const double cx = 21, cy = 24;
    cairo_move_to(cr, 32, cy);
    cairo_line_to(cr, 43, cy - 9);
    cairo_line_to(cr, 40, cy);
    cairo_line_to(cr, 43, cy + 9);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, fins.r, fins.g, fins.b);
    cairo_fill(cr);
    cairo_move_to(cr, 14, cy - 7);
    cairo_curve_to(cr, 18, cy - 16, 26, cy - 14, 28, cy - 6);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, 14, 9);
    cairo_arc(cr, 0, 0, 1, 0, kTau);
    cairo_restore(cr);
    cairo_set_source_rgb(cr, body.r, body.g, body.b);
    cairo_fill_preserve(cr);
    if (stripes) {
        cairo_save(cr);
        cairo_clip(cr);
        cairo_set_source_rgb(cr, fins.r, fins.g, fins.b);
        for (int i = 0; i < 3; ++i) cairo_rectangle(cr, 17 + 6 * i, cy - 10, 2.5, 20);
        cairo_fill(cr);
        cairo_restore(cr);
    } else {
        cairo_new_path(cr);
    }
    cairo_arc(cr, 12, cy - 2, 2.2, 0, kTau);
    cairo_set_source_rgb(cr, 0.05, 0.05, 0.08);
    cairo_fill(cr);
    return canvas.ToPicture();
}

// The comfort equipment, each a simple sign of what it does.
enum class Equipment { Sunlight, Feed, Thermoregulator, Compressor, AquaFilter, Medic };

Picture DrawEquipmentIcon(Equipment kind, int number) {
    Canvas canvas(kIconSize, kIconSize);
    cairo_t* cr = canvas.Cr();
    DrawDisc(cr);
    const double c = kIconSize / 2.0;
    switch (kind) {
        case Equipment::Sunlight:
            // A sun: a disc and eight rays.
            cairo_set_source_rgb(cr, 1.0, 0.85, 0.25);
            cairo_arc(cr, c, c, 8, 0, kTau);
            cairo_fill(cr);
            cairo_set_line_width(cr, 2.5);
            for (int i = 0; i < 8; ++i) {
                const double a = i * kTau / 8;
                cairo_move_to(cr, c + 11 * std::cos(a), c + 11 * std::sin(a));
                cairo_line_to(cr, c + 17 * std::cos(a), c + 17 * std::sin(a));
            }
            cairo_stroke(cr);
            break;
        case Equipment::Feed:
            // A feeding tray with falling flakes.
            cairo_set_source_rgb(cr, 0.75, 0.55, 0.3);
            cairo_rectangle(cr, 10, 12, 28, 7);
            cairo_fill(cr);
            cairo_set_source_rgb(cr, 0.95, 0.8, 0.4);
            for (int i = 0; i < 6; ++i) {
                cairo_arc(cr, 14 + 4.5 * i, 25 + 5 * (i % 3), 1.8, 0, kTau);
                cairo_fill(cr);
            }
            break;
        case Equipment::Thermoregulator:
            // A thermometer: a tube and a red bulb.
            RoundedRectPath(cr, c - 4, 8, 8, 26, 4);
            cairo_set_source_rgb(cr, 0.9, 0.92, 0.95);
            cairo_fill(cr);
            cairo_set_source_rgb(cr, 0.85, 0.15, 0.1);
            cairo_rectangle(cr, c - 1.5, 18, 3, 18);
            cairo_fill(cr);
            cairo_arc(cr, c, 36, 6, 0, kTau);
            cairo_fill(cr);
            break;
        case Equipment::Compressor:
            // A pump with a column of bubbles, one or two.
            cairo_set_source_rgb(cr, 0.6, 0.65, 0.7);
            cairo_rectangle(cr, 8, 32, 18, 9);
            cairo_fill(cr);
            cairo_set_source_rgba(cr, 0.8, 0.95, 1.0, 0.95);
            cairo_set_line_width(cr, 1.5);
            for (int column = 0; column < number; ++column)
                for (int i = 0; i < 3; ++i) {
                    cairo_arc(cr, 30 + 7 * column, 28 - 8 * i, 2.5 + i * 0.7, 0, kTau);
                    cairo_stroke(cr);
                }
            break;
        case Equipment::AquaFilter:
            // A filter box with a wheel.
            cairo_set_source_rgb(cr, 0.3, 0.55, 0.45);
            cairo_rectangle(cr, 11, 10, 26, 28);
            cairo_fill(cr);
            cairo_set_source_rgb(cr, 0.85, 0.9, 0.9);
            cairo_set_line_width(cr, 2);
            cairo_arc(cr, c, c, 8, 0, kTau);
            cairo_stroke(cr);
            for (int i = 0; i < 4; ++i) {
                const double a = i * kTau / 4;
                cairo_move_to(cr, c, c);
                cairo_line_to(cr, c + 8 * std::cos(a), c + 8 * std::sin(a));
            }
            cairo_stroke(cr);
            break;
        case Equipment::Medic:
            // A white box with a red cross.
            cairo_set_source_rgb(cr, 0.95, 0.95, 0.95);
            cairo_rectangle(cr, 10, 12, 28, 24);
            cairo_fill(cr);
            cairo_set_source_rgb(cr, 0.85, 0.1, 0.1);
            cairo_rectangle(cr, c - 3, 16, 6, 16);
            cairo_rectangle(cr, c - 8, 21, 16, 6);
            cairo_fill(cr);
            break;
    }
    return canvas.ToPicture();
}

// The money panel: a wooden board with rounded ends, cut by the game into six columns of which
// the middle ones stretch, so the ends keep their shape.
Picture DrawMoneyPanel(int width, int height) {
    Canvas canvas(width, height);
    cairo_t* cr = canvas.Cr();
    cairo_pattern_t* wood = cairo_pattern_create_linear(0, 0, 0, height);
    cairo_pattern_add_color_stop_rgb(wood, 0, 0.62, 0.42, 0.2);
    cairo_pattern_add_color_stop_rgb(wood, 1, 0.4, 0.25, 0.1);
    cairo_set_source(cr, wood);
    cairo_pattern_destroy(wood);
    FillFramedCard(cr, 1, 1, width - 2, height - 2, height / 2.0 - 1, 2, 0.95, 0.8, 0.35);
    return canvas.ToPicture();
}

// The card of the shop's dialogs (not enough money, selling a fish or a decoration).
Picture DrawShopDialogCard(int width, int height) {
    Canvas canvas(width, height);
    cairo_t* cr = canvas.Cr();
    cairo_set_source_rgba(cr, 0.08, 0.2, 0.35, 0.92);
    FillFramedCard(cr, 2, 2, width - 4, height - 4, 18, 3, 0.95, 0.8, 0.35);
    return canvas.ToPicture();
}

void WriteText(const std::string& path, const std::string& text) {
    std::ofstream file(path, std::ios::binary);
    file << text;
    file.close();
    if (!file) throw std::runtime_error("cannot write " + path);
}

void MakeShopFonts(const GamePath& out) {
    const FontSpec fonts[] = {
        {"russian", "DejaVuSans-Bold.ttf", 13, 1, {255, 255, 255}, {20, 30, 60}},
        {"name_of_items", "DejaVuSerif-Bold.ttf", 18, 0, {150, 90, 25}, {0, 0, 0}},
        {"price_gold", "DejaVuSans-Bold.ttf", 16, 1, {255, 210, 60}, {70, 40, 5}},
        {"price_gold_red", "DejaVuSans-Bold.ttf", 16, 1, {235, 60, 40}, {70, 15, 5}},
    };
    std::vector<uint32_t> codes = FontCodePoints();
    // The counts' face carries the Russian alphabet too, as its name promises.
    for (uint32_t code : CyrillicCodePoints()) codes.push_back(code);
    for (const FontSpec& spec : fonts) {
        const BakedFont font = BakeFont(spec, codes);
        WritePng(out("fonts/" + spec.name + ".png"), font.picture);
        WriteText(out("fonts/" + spec.name + ".txt"), font.metrics);
    }
}

}  // namespace

void MakeShopItemArt(const GamePath& out) {
    const std::string dir = "textures/shop/";
    // The fish in their tank colours (FishArt.cpp).
    WritePng(out(dir + "icon_goldfish.png"), DrawFishIcon({0.98, 0.55, 0.12}, {1.0, 0.78, 0.3}, false));
    WritePng(out(dir + "icon_angelfish.png"), DrawFishIcon({0.85, 0.85, 0.7}, {0.25, 0.2, 0.15}, true));
    WritePng(out(dir + "icon_neon.png"), DrawFishIcon({0.2, 0.55, 0.95}, {0.9, 0.15, 0.2}, false));
    WritePng(out(dir + "icon_guppy.png"), DrawFishIcon({0.55, 0.7, 0.95}, {0.95, 0.45, 0.75}, true));
    WritePng(out(dir + "icon_sunlight.png"), DrawEquipmentIcon(Equipment::Sunlight, 1));
    WritePng(out(dir + "icon_feed.png"), DrawEquipmentIcon(Equipment::Feed, 1));
    WritePng(out(dir + "icon_thermoregulator.png"), DrawEquipmentIcon(Equipment::Thermoregulator, 1));
    WritePng(out(dir + "icon_compressor1.png"), DrawEquipmentIcon(Equipment::Compressor, 1));
    WritePng(out(dir + "icon_compressor2.png"), DrawEquipmentIcon(Equipment::Compressor, 2));
    WritePng(out(dir + "icon_aquafilter.png"), DrawEquipmentIcon(Equipment::AquaFilter, 1));
    WritePng(out(dir + "icon_medic.png"), DrawEquipmentIcon(Equipment::Medic, 1));
    WritePng(out(dir + "money_panel.png"), DrawMoneyPanel(180, 40));
    WritePng(out(dir + "shop_dialog_card.png"), DrawShopDialogCard(340, 200));
    MakeShopFonts(out);
}

}  // namespace assetgen

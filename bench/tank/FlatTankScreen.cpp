/*
 * Builds, once, a flat list of textures with their places and a list of texts with fonts and
 * places, then draws them every frame in a fixed order through the render device. A swaying leaf,
 * two frame-cycled animations, additive bubbles and a sliced panel are drawn between those
 * entries. The constructor fills _pictures and _labels in exactly the order Draw walks them by
 * running index, so the two must change together. Update advances the shared clock _time and the
 * bubbles. Draw reads both and restores every device state it pushes or switches.
 */
#include "FlatTankScreen.h"

#include "core/math/Color.h"
#include "engine/render/FloatRect.h"
#include "engine/render/RenderDevice.h"
#include "engine/resources/ResourceManager.h"

#include <cmath>

namespace tankbench {

namespace {

// With 20 bubbles the last starts at y 60 + 19 * 23 = 497, above the 520 line where Update wraps
// them.
constexpr int kScreenBubbles = 20;
// The money panel texture is cut into four columns and two rows, each drawn as a 40 by 16
// rectangle.
constexpr int kPanelSlices = 8;
constexpr float kTurnToRadians = 3.14159265f / 180.0f;

// Looked up once here and kept as a pointer, so Draw does no lookup.
UsingPointer<Texture> LookUpPicture(const std::string& id) { return resourceManager.GetTexture(id); }

// The frames of an animation as textures of their own, so the frame needs no lookup.
std::vector<UsingPointer<Texture>> Frames(const std::string& id) {
    std::vector<UsingPointer<Texture>> frames;
    const UsingPointer<Animation> animation = resourceManager.UseAnimation(id);
    // A missing animation gives an empty list, which Draw checks before it picks a frame.
    if (animation == NULL) return frames;
    for (int i = 0; i < animation->GetFramesCount(); ++i) frames.push_back(animation->GetFrame(i));
    return frames;
}

}  // namespace

void FlatTankScreen::Add(const std::string& id, int x, int y, bool shadowed) {
    _pictures.push_back({LookUpPicture(id), Point(x, y), shadowed});
}

FlatTankScreen::FlatTankScreen()
    : _leaf(LookUpPicture("plant_leaf")), _bubble(LookUpPicture("tank_bubble")), _panel(LookUpPicture("money_panel")),
      _sunhole(Frames("sunhole")), _crab(Frames("crab")) {
    // The front plant's rock, then the bell in its parts.
    Add("plant_rock", 760, 24);
    Add("bellShadow", 40, 160);
    Add("bell", 40, 160);
    Add("bell1Shadow", 40, 160);
    Add("bell1", 40, 160);
    Add("ring", 40, 160);
    // Six pictures come before this mark: the rock at index 0 and the five bell parts. Draw places
    // the light, the crab and the bubbles around them, and its running index starts here.
    _firstAfterBubbles = _pictures.size();
    for (int y : {84, 62, 40}) Add("bar_back", 20, y);
    for (int x : {610, 630, 650}) Add("cup_row_off", x, 134);
    for (int y : {60, 16, 104}) Add("gui_button_normal", 420, y, true);
    Add("basket_back", 820, 290);
    Add("basket_front_sell", 820, 240);
    const std::vector<UsingPointer<Texture>> lid = Frames("basket_lid");
    // The lid takes the first frame of its animation. With no frames it holds a null texture,
    // which drawPicture skips, but it still takes its slot so the indices in Draw stay in line.
    _pictures.push_back({lid.empty() ? UsingPointer<Texture>() : lid.front(), Point(820, 290), false});
    for (const char* id : {"shop_ground", "shop_bed", "shop_tabs00", "shop_left_normal", "shop_right_normal",
             "shop_knob_normal", "shop_slot", "shop_slot", "shop_slot", "shop_circle", "shop_character", "shop_shade",
             "shop_tanks_normal", "shop_dive_normal"})
        Add(id, 290, 440);
    // After these the list holds 37 pictures: 6, then 3 bars, 3 cups, 3 buttons, 17 basket and
    // shop pieces, and 5 more buttons. These are the counts Draw walks.
    for (int x : {10, 200, 390, 600}) Add("gui_button_normal", x, 540, true);
    Add("gui_button_normal", 600, 16, true);
    // Where the screen prints its texts, as it prints them, with the shop's after its panel.
    _labels = {{"arial", "0%", 285, 42, 1}, {"arial", "0%", 285, 64, 1}, {"arial", "0%", 285, 86, 1},
        {"arial", "Indicators up", 459, 73, 0}, {"arial", "Check for a cup", 449, 29, 0},
        {"arial", "Show the panel", 450, 117, 0}, {"arial", "Dive", 694, 445, 0}, {"arial", "Tanks", 694, 493, 0},
        {"arial", "A right click mirrors the plant", 286, 651, 0}, {"arial", "Money:", 614, 79, 0},
        {"money23", "$0", 722, 77, 2}, {"arial", "Tank 1", 74, 553, 0}, {"arial", "Tank 2", 264, 553, 0},
        {"arial", "Tank 3", 454, 553, 0}, {"arial", "Other player", 640, 553, 0},
        {"arial", "Back to the menu", 621, 29, 0}};
    // x alternates between 700 and 720, y steps by 23 from 60, and speed cycles through 50 to 90.
    // Bubble 7, for example, starts at (720, 221) with speed 70.
    for (int i = 0; i < kScreenBubbles; ++i)
        _bubbles.push_back({700.0f + float(i % 2) * 20.0f, 60.0f + float(i) * 23.0f, 50.0f + float(i % 5) * 10.0f});
}

void FlatTankScreen::Update(float dt) {
    _time += dt;
    for (Bubble& bubble : _bubbles) {
        bubble.y += bubble.speed * dt;
        // A bubble past 520 goes back to 60, so the bubbles loop in that band without end.
        if (bubble.y > 520.0f) bubble.y = 60.0f;
    }
}

void FlatTankScreen::Draw() {
    RenderDevice& device = Render::device;
    const auto drawPicture = [&device](const Picture& picture) {
        if (picture.texture == NULL) return;
        if (picture.shadowed) {
            // The pushes are popped in reverse order, so later draws keep their color and alpha.
            device.PushAlpha(0.5f);
            device.PushColor(Color(0, 0, 0, 255));
            picture.texture->DrawSilhouette(picture.at);
            device.PopColor();
            device.PopAlpha();
        }
        picture.texture->Draw(picture.at);
    };
    const auto print = [&device](const Label& label) {
        device.SetCurrentFont(label.font);
        device.PrintString(FPoint(label.x, label.y), label.text, 1.0f, label.align, false);
    };
    // The front plant's leaf sways about its pivot.
    if (_leaf != NULL) {
        // The leaf sways up to 12 degrees either way, one full swing every 2π/1.3, about 4.8
        // seconds.
        const float turn = 12.0f * std::sin(_time * 1.3f) * kTurnToRadians;
        const float cs = std::cos(turn), sn = std::sin(turn), w = 40, h = 64;
        // Each corner offset is rotated and moved to the pivot (780, 54). At angle zero the
        // corners are (760, 54), (800, 54), (800, 118) and (760, 118), so the leaf hangs from its
        // top edge.
        const auto corner = [&](float x, float y) { return FPoint(780 + cs * x - sn * y, 54 + sn * x + cs * y); };
        _leaf->DrawQuadPoints(
            corner(-w / 2, 0), corner(w / 2, 0), corner(w / 2, h), corner(-w / 2, h), FloatRect::Whole());
    }
    drawPicture(_pictures[0]);
    // The light from above: a quad whose corners fade, over the frames of its animation.
    if (!_sunhole.empty()) {
        // The frame index steps every 0.12 s and wraps by the frame count. At _time 1.0 it is 8,
        // which picks frame 8 % n.
        const UsingPointer<Texture>& frame = _sunhole[size_t(_time / 0.12f) % _sunhole.size()];
        frame->DrawQuad(FPoint(520, 400), Color(255, 255, 255, 51), FPoint(680, 400), Color(255, 255, 255, 204),
            FPoint(680, 580), Color(255, 255, 255, 127), FPoint(520, 580), Color(255, 255, 255, 25),
            FloatRect::Whole());
    }
    if (!_crab.empty()) _crab[size_t(_time / 0.15f) % _crab.size()]->Draw(Point(592, 44));
    for (size_t i = 1; i < _firstAfterBubbles; ++i) drawPicture(_pictures[i]);
    if (_bubble != NULL) {
        // Additive blending only for the bubbles; it is set back to Alpha so the later pictures
        // blend as the caller expects.
        device.SetBlendMode(BlendMode::Add);
        for (const Bubble& bubble : _bubbles)
            _bubble->DrawRect(Rect(int(bubble.x), int(bubble.y), 12, 12), FloatRect::Whole());
        device.SetBlendMode(BlendMode::Alpha);
    }
    // The bars and their percentages, the cup row, the developer panel's buttons and texts.
    size_t picture = _firstAfterBubbles, label = 0;
    // Pictures 6 to 8 are the bars, and labels 0 to 2 are their percentages.
    for (int i = 0; i < 3; ++i) drawPicture(_pictures[picture++]);
    for (int i = 0; i < 3; ++i) print(_labels[label++]);
    for (int i = 0; i < 3; ++i) drawPicture(_pictures[picture++]);
    // Each of the three panel buttons is followed by its text, labels 3 to 5.
    for (int i = 0; i < 3; ++i) {
        drawPicture(_pictures[picture++]);
        print(_labels[label++]);
    }
    // The basket out of sight, the shop panel and its two labels, the mouse's help.
    for (int i = 0; i < 17; ++i) drawPicture(_pictures[picture++]);
    // Labels 6 to 8 come after the 17 basket and shop pieces.
    for (int i = 0; i < 3; ++i) print(_labels[label++]);
    // The money panel in its stretched slices, its caption and amount.
    if (_panel != NULL) {
        for (int i = 0; i < kPanelSlices; ++i) {
            // i % 4 picks the column and i / 4 the row. For i = 5 this samples s 0.25 to 0.5 and t
            // 0.5 to 1, drawn at (640, 82).
            const float s0 = float(i % 4) / 4, s1 = float(i % 4 + 1) / 4, t0 = float(i / 4) / 2, t1 = t0 + 0.5f;
            _panel->DrawRect(Rect(600 + (i % 4) * 40, 66 + (i / 4) * 16, 40, 16), FloatRect(s0, s1, t0, t1));
        }
    }
    for (int i = 0; i < 2; ++i) print(_labels[label++]);
    // The switches, the way back to the menu.
    for (int i = 0; i < 5; ++i) {
        // The last five pictures and labels 11 to 15 end both lists exactly. An extra entry in
        // either list would go undrawn, and a missing one would be read past the end.
        drawPicture(_pictures[picture++]);
        print(_labels[label++]);
    }
}

}  // namespace tankbench

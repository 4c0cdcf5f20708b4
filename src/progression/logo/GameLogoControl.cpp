/*
 * Builds the title logo from its element: every "bubble" child becomes a Bubble, every "plant"
 * child a Tentenaki2 drawn at its own offset, and the intro sound plays as the control is made. A
 * one-shot timer of "showTime" seconds drives the intro. Update advances it while the state is 0,
 * then drops it once it has flared and switches to state 1. Draw reads its position f to fade the
 * plants in and to give each bubble its staggered progress. Bubbles and plants update in both
 * states, so they keep moving after the intro.
 */
#include "progression/logo/GameLogoControl.h"

#include "animation/mesh/Tentenaki2.h"
#include "core/xml/ElementReader.h"
#include "core/xml/ReadCoordinate.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderScopes.h"
#include "engine/resources/ResourceManager.h"
#include "engine/sound/SoundSample.h"
#include "engine/sound/SoundSystemImpl.h"

namespace {

// An absent or empty attribute gives no texture, so a bubble may lack any of its three pictures.
UsingPointer<Texture> OptionalTexture(const ElementReader& reader, const std::string& attribute) {
    const std::string name = reader.GetStringOrDef(attribute, "");
    if (name.empty()) return nullptr;
    return UsingPointer<Texture>(resourceManager.GetTexture(name));
}

}  // namespace

GameLogoControl::GameLogoControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
    : MouseTransparentControl(parent, xe) {
    Sound::soundSystem.PlaySamplePanned("corvala_sound", Sound::SoundSample::NO_PAN, false);
    const ElementReader reader(xe);
    const ElementReader options = reader.GetChild("options");
    _delta = options.GetFloat("delta");
    _showTimer.reset(new FlarePosition(options.GetFloat("showTime"), true, 0.0f, 0.0f, 0.0f));
    for (const ElementReader& bubble : reader.GetChildren("bubble")) {
        const UsingPointer<Texture> bottom = OptionalTexture(bubble, "bottom");
        const UsingPointer<Texture> up = OptionalTexture(bubble, "up");
        const UsingPointer<Texture> letter = OptionalTexture(bubble, "letter");
        Point letterOffset(0, 0);
        // The letter's offset is read only with a letter; without one it stays (0, 0).
        if (letter != nullptr)
            letterOffset = Point(ReadCoordinate(bubble, "letterX"), ReadCoordinate(bubble, "letterY"));
        const float radius = bubble.GetFloat("radius");
        const Point position(ReadCoordinate(bubble, "x"), ReadCoordinate(bubble, "y"));
        _bubbles.emplace_back(position, bottom, radius, letterOffset, letter, up);
    }
    for (const ElementReader& plant : reader.GetChildren("plant")) {
        const UsingPointer<Texture> texture(resourceManager.GetTexture(plant.GetString("textureId")));
        _plants.emplace_back(
            new Tentenaki2(texture, plant.GetFloatOrDef("maxShift", 1.0f), plant.GetIntOrDef("width", 4),
                plant.GetIntOrDef("height", 4), plant.GetIntOrDef("centerx", 2), plant.GetIntOrDef("centery", 2)));
        // Positions run parallel to _plants, and DrawPlants pairs them by index.
        _plantPositions.emplace_back(ReadCoordinate(plant, "x"), ReadCoordinate(plant, "y"));
    }
}

GameLogoControl::~GameLogoControl() = default;

float GameLogoControl::BubbleProgress(size_t index, float f) const {
    const float n = static_cast<float>(_bubbles.size());
    // Even the last bubble reaches 1 before the intro ends. Example with 3 bubbles and delta 0.5:
    // at f 0.4, bubble 0 gets 1.0, bubble 1 gets 0.5 and bubble 2 gets 0.0.
    return f * (n * _delta + 1.0f) - static_cast<float>(index) * _delta;
}

void GameLogoControl::Update(float dt) {
    for (Bubble& bubble : _bubbles) bubble.Update(dt);
    for (const std::unique_ptr<Tentenaki2>& plant : _plants) plant->Update(dt);
    // In state 1 the timer is gone, so the lines below must not run.
    if (_state != 0) return;
    _showTimer->Update(dt);
    if (_showTimer->HasFlared()) {
        _state = 1;
        _showTimer.reset();
    }
}

void GameLogoControl::DrawPlants() {
    for (size_t k = 0; k < _plants.size(); ++k) {
        // The scope restores the transform after each plant, so the translations do not add up.
        MatrixScope matrix(Render::device);
        Render::device.Translate(
            static_cast<float>(_plantPositions[k].x), static_cast<float>(_plantPositions[k].y), 0.0f);
        _plants[k]->Draw();
    }
}

void GameLogoControl::Draw() {
    // Before its first update the intro shows its first instant; a timer that has nothing to
    // flare (showTime 0) ends the intro at that update.
    if (_state == 0 && !_showTimer->IsFlaring()) return;
    MatrixScope matrix(Render::device);
    const Point position = GetScreenPos();
    Render::device.Translate(static_cast<float>(position.x), static_cast<float>(position.y), 0.0f);
    if (_state == 1) {
        DrawPlants();
        for (Bubble& bubble : _bubbles) bubble.Draw(1.0f);
        return;
    }
    const float f = _showTimer->GetPosition();
    {
        AlphaScope alpha(Render::device, f);
        DrawPlants();
    }
    for (size_t i = 0; i < _bubbles.size(); ++i) _bubbles[i].Draw(BubbleProgress(i, f));
}

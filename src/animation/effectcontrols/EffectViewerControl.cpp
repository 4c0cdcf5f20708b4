/*
 * Keeps the names read from the element and an index into them. Each accepted press moves the
 * index on, wrapping at the end, and replaces whatever runs in the control's own effect list with
 * the new effect at the screen centre. The control steps that list in its own Update and draws the
 * current name beneath it.
 */
#include "animation/effectcontrols/EffectViewerControl.h"

#include "core/report/ReportError.h"
#include "core/xml/ElementReader.h"
#include "gui/framework/input/MouseDownEvent.h"
#include "gui/periphery/DisplayText.h"

namespace {

const char* const NAME_FONT = "arial";
const Point NAME_POSITION(10, 570);
// The centre of the logical screen.
constexpr float CENTRE_X = 400.0f;
constexpr float CENTRE_Y = 300.0f;

}  // namespace

EffectViewerControl::EffectViewerControl(
    const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
    : Control(parent, xe) {
    for (const ElementReader& effect : ElementReader(xe).GetChildren("effect")) {
        const std::string name = effect.GetString("idEffect");
        if (effect.Has("idEffect")) _effects.push_back(name);
    }
    CHECK_AS(!_effects.empty(), "_effects.size() > 0");
    CheckDisplayFont(NAME_FONT, ElementReader(), "");
    ShowCurrentEffect();
}

std::string EffectViewerControl::GetCurrentEffect() const {
    return _currentEffect < _effects.size() ? _effects[_currentEffect] : std::string();
}

void EffectViewerControl::ShowCurrentEffect() {
    // The constructor's check reports an empty list but does not stop construction, so this guard
    // keeps the index off an empty vector.
    if (!CHECK_AS(_currentEffect < _effects.size(), "_currentEffect != _effects.end()")) return;
    _running.FinishAll();
    _running.AddEffect(_effects[_currentEffect], CENTRE_X, CENTRE_Y);
}

void EffectViewerControl::MouseDown(ObjectWeakPointer<MouseDownEvent> event) {
    if (event->IsMouseCaptured()) return;
    if (!CHECK_AS(_currentEffect < _effects.size(), "_currentEffect != _effects.end()")) return;
    // With three names, index 2 becomes (2 + 1) % 3 = 0, back to the first.
    _currentEffect = (_currentEffect + 1) % _effects.size();
    ShowCurrentEffect();
}

void EffectViewerControl::Update(float dt) { _running.Update(dt); }

void EffectViewerControl::Draw() {
    _running.Draw();
    PrintDisplayText(NAME_FONT, NAME_POSITION, GetCurrentEffect(), 0);
}

/*
 * Starts one named effect into a holder at construction and pauses it at once, then lets messages
 * drive it: "start" resumes that copy, and "restart" finishes everything and starts a new copy
 * that runs at once. Both play the optional sound. Draw moves the matrix to the control's screen
 * position, and the scope restores it afterwards.
 */
#include "animation/effectcontrols/EffectShowingControl.h"

#include "core/report/ReportError.h"
#include "core/xml/ElementReader.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderScopes.h"
#include "engine/sound/SoundSample.h"
#include "engine/sound/SoundSystemImpl.h"

namespace {
// Compared by string value, so writing soundId="none" in the element mutes it the same as leaving
// the attribute out.
const char* const NO_SOUND = "none";
}  // namespace

EffectShowingControl::EffectShowingControl(
    const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
    : MouseTransparentControl(parent, xe), MessageReceiver(xe) {
    const ElementReader reader(xe);
    _effectName = reader.GetChild("effect").GetString("name");
    _soundId = reader.GetStringOrDef("soundId", NO_SOUND);
    // At the effect's own origin, which the draw puts at the control's position.
    if (!_effectName.empty()) _effects.StartEffect(_effectName);
    // Paused straight away so that the observer's updates do not advance it before "start"; with
    // an empty name there is nothing to pause.
    _effects.PauseAll();
}

void EffectShowingControl::AcceptMessage(std::string message) {
    if (message == "start") {
        CHECK_AS(!_isStarted, "!_isStarted");
        _isStarted = true;
        _effects.ResumeAll();
        PlaySound();
    } else if (message == "restart") {
        // The observer deletes the finished ones in its next update.
        _effects.FinishAll();
        // Unlike the constructor, no pause follows here, so the fresh copy runs from its first
        // frame.
        if (!_effectName.empty()) _effects.StartEffect(_effectName);
        _isStarted = true;
        PlaySound();
    } else {
        MessageReceiver::AcceptMessage(message);
    }
}

void EffectShowingControl::PlaySound() {
    if (_soundId != NO_SOUND) Sound::soundSystem.PlaySamplePanned(_soundId, Sound::SoundSample::NO_PAN, false);
}

void EffectShowingControl::Draw() {
    RenderDevice& device = Render::device;
    MatrixScope matrix(device);
    const Point screen = GetScreenPos();
    device.Translate(float(screen.x), float(screen.y), 0.0f);
    _effects.DrawAll();
}

/*
 * Reads its settings once into a data struct, then counts a pause timer down in Update. When the
 * timer drops below zero, it starts a firework at a random offset from the control's place in its
 * parent, draws a new pause and plays the sound.
 */
#include "animation/effectcontrols/FireWorkControl.h"

#include "core/math/Math.h"
#include "core/xml/ElementReader.h"
#include "engine/sound/SoundSample.h"
#include "engine/sound/SoundSystemImpl.h"

FireWorkControlData FireWorkControlData::Read(const ElementReader& reader) {
    FireWorkControlData data;
    data.effectName = reader.GetString("effect");
    data.width = reader.GetSize("width");
    data.height = reader.GetSize("heigth");
    data.minPause = reader.GetFloat("minPause");
    data.maxPause = reader.GetFloat("maxPause");
    data.soundId = reader.GetChild("sound").GetString("soundId");
    return data;
}

FireWorkControl::FireWorkControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
    : PlacedEffectsControl(parent, xe), _data(FireWorkControlData::Read(ElementReader(xe))) {}

void FireWorkControl::Update(float dt) {
    _pauseTimer -= dt;
    if (_pauseTimer >= 0.0f) return;
    const int dx = Math::randomIntRange(0, _data.width);
    const int dy = Math::randomIntRange(0, _data.height);
    // The point is in the parent's frame, matching the base class's Draw, which translates to the
    // parent's screen origin.
    StartAt(_data.effectName, float(GetInParentPos().x + dx), float(GetInParentPos().y + dy));
    _pauseTimer = Math::randomRange(_data.minPause, _data.maxPause);
    Sound::soundSystem.PlaySamplePanned(_data.soundId, Sound::SoundSample::NO_PAN, false);
}

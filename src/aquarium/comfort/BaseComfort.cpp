#include "aquarium/comfort/BaseComfort.h"

#include "aquarium/comfort/TankVariableName.h"
#include "engine/sound/SoundSample.h"
#include "engine/sound/SoundSystemImpl.h"

BaseComfort::BaseComfort(const ElementReader& reader) : _data(ComfortData::Read(reader)) { BaseComfort::Rebind(); }

void BaseComfort::Rebind() {
    _boundName = TankVariableName::Bind(_data.variable, TankVariableName::CurrentTank());
    _variable = ObjectSmartPointer<IntVariable>(new IntVariable(_boundName, 0));
    // Taking the value as it stands is what keeps an item installed before from switching on.
    _lastValue = _variable->GetValue();
}

void BaseComfort::Update(float) {
    const int value = _variable->GetValue();
    if (_lastValue == 0 && value == 1) {
        SwitchOn();
        // The sample's own pan (NO_PAN), not one the item chooses.
        Sound::soundSystem.PlaySamplePanned(_data.buySample, Sound::SoundSample::NO_PAN, false);
    }
    _lastValue = value;
}

bool BaseComfort::IsInstalled() { return _variable->GetValue() > 0; }

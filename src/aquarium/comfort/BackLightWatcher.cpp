/*
 * Binds the per-tank light variable once, at construction, and calls LightOn only when its value
 * steps from exactly 0 to exactly 1.
 */
#include "aquarium/comfort/BackLightWatcher.h"

#include "aquarium/comfort/TankVariableName.h"
#include "core/xml/ElementReader.h"

BackLightWatcher::BackLightWatcher(const ElementReader& reader) {
    const ElementReader light = reader.GetChild("lightVariable");
    const std::string nameTemplate = light.GetString("name");
    // A name without the marker is reported and watched as written.
    if (light && !TankVariableName::HasMarker(nameTemplate))
        light.ReportFault("name", "variableName.find(\".tankId.\") != std::string::npos");
    _boundName = TankVariableName::Bind(nameTemplate, TankVariableName::CurrentTank());
    _lightVariable = ObjectSmartPointer<IntVariable>(new IntVariable(_boundName, 0));
    // Starting from the stored value means a light that is already on at construction never calls
    // LightOn.
    _lastLightValue = _lightVariable->GetValue();
}

void BackLightWatcher::Update(float) {
    const int value = _lightVariable->GetValue();
    // A jump such as 0 to 2 is not a step, so LightOn is not called for it.
    if (_lastLightValue == 0 && value == 1) LightOn();
    _lastLightValue = value;
}

bool BackLightWatcher::IsLightOn() { return _lightVariable->GetValue() > 0; }

#pragma once
#include "core/object/ObjectSmartPointer.h"
#include "core/storage/GlobalLocal.h"
#include "core/storage/PermanentVariableOrDef.h"

#include <string>

class ElementReader;

// The second base of the equipment that lights up with the tank's light (the compressors, the
// filter): it watches the per-tank light variable named by the element's lightVariable/name and
// calls LightOn on its step from 0 to 1. It stays bound to the tank it was built in: the tank
// builds its equipment anew when the tank changes.
class BackLightWatcher {
public:
    explicit BackLightWatcher(const ElementReader& reader);
    virtual ~BackLightWatcher() = default;
    BackLightWatcher(const BackLightWatcher&) = delete;
    BackLightWatcher& operator=(const BackLightWatcher&) = delete;

    virtual void LightOn() = 0;
    virtual void Update(float dt);

    bool IsLightOn();
    const std::string& GetLightVariableName() const { return _boundName; }

private:
    using IntVariable = PermanentVariableOrDef<Local, int>;

    std::string _boundName;
    ObjectSmartPointer<IntVariable> _lightVariable;
    int _lastLightValue = 0;
};

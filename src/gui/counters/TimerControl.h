#pragma once
#include "core/storage/GlobalLocal.h"
#include "core/object/ObjectSmartPointer.h"
#include "core/storage/PermanentVariableOrDef.h"
#include "gui/framework/MouseTransparentControl.h"
#include "gui/counters/TimeAccumulator.h"

#include <string>

class ElementReader;

// What a TimerControl element says.
struct TimerControlData {
    std::string variableName;

    static TimerControlData Read(const ElementReader& reader);
};

// Adds every update's step to the active player's float variable named by "variableName"
// (0 when the player has none yet).
class TimerControl : public MouseTransparentControl {
public:
    TimerControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe);

    void Draw() override {}
    void Update(float dt) override;

private:
    ObjectSmartPointer<PermanentVariableOrDef<Local, float>> _variable;
    TimeAccumulator _time;
};

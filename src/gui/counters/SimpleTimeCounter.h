#pragma once
#include "core/storage/GlobalLocal.h"
#include "core/object/ObjectSmartPointer.h"
#include "core/storage/PermanentVariableOrDef.h"
#include "gui/framework/MouseTransparentControl.h"
#include "gui/counters/TimeAccumulator.h"

#include <string>

class ElementReader;

// What a SimpleTimeCounter element says.
struct SimpleTimeCounterData {
    std::string variableName;
    float defaultValue = 0.0f;
    std::string onCreate;
    std::string onDestroy;

    static SimpleTimeCounterData Read(const ElementReader& reader);
};

// Counts the time a screen is shown into a float variable of the active player: every update
// adds its step. Can write a line to the log when built and when destroyed (while the global
// "betaLog" is set), so test players' logs show where they spent their time.
//
//   <SimpleTimeCounter>
//     <variable name="Time in shop" defaultValue="0"/>
//     <logMessages onCreate="shop opened" onDestroy="shop closed"/>
//   </SimpleTimeCounter>
class SimpleTimeCounter : public MouseTransparentControl {
public:
    SimpleTimeCounter(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe);
    ~SimpleTimeCounter() override;

    void Draw() override {}
    void Update(float dt) override;

private:
    static bool IsBetaLog();

    ObjectSmartPointer<PermanentVariableOrDef<Local, float>> _variable;
    std::string _onDestroy;
    TimeAccumulator _time;
};

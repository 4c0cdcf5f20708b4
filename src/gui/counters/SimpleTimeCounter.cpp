/*
 * Reads the variable and the log lines from the element, wraps the player's float variable with
 * its default, writes the log lines at construction and destruction while the global "betaLog" is
 * set, and adds each update's step through TimeAccumulator.
 */
#include "gui/counters/SimpleTimeCounter.h"

#include "core/xml/ElementReader.h"
#include "engine/files/Log.h"

SimpleTimeCounterData SimpleTimeCounterData::Read(const ElementReader& reader) {
    SimpleTimeCounterData data;
    const ElementReader variable = reader.GetChild("variable", "variableXml != NULL");
    const ElementReader log = reader.GetChild("logMessages", "logXml != NULL");
    data.variableName = variable.GetString("name");
    data.defaultValue = variable.GetFloat("defaultValue");
    data.onCreate = log.GetString("onCreate");
    data.onDestroy = log.GetString("onDestroy");
    return data;
}

SimpleTimeCounter::SimpleTimeCounter(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
    : MouseTransparentControl(parent, xe) {
    const SimpleTimeCounterData data = SimpleTimeCounterData::Read(ElementReader(xe));
    _onDestroy = data.onDestroy;
    _variable = ObjectSmartPointer<PermanentVariableOrDef<Local, float>>(
        new PermanentVariableOrDef<Local, float>(data.variableName, data.defaultValue));
    // An empty onCreate writes nothing; the flag is read anew at each use, so a change of
    // "betaLog" between construction and destruction takes effect.
    if (!data.onCreate.empty() && IsBetaLog()) Log::Write(data.onCreate);
}

SimpleTimeCounter::~SimpleTimeCounter() {
    if (!_onDestroy.empty() && IsBetaLog()) Log::Write(_onDestroy);
}

// A global "betaLog" that was never set counts as off.
bool SimpleTimeCounter::IsBetaLog() { return PermanentStorage::GetGlobalBoolOrDef("betaLog", false); }

void SimpleTimeCounter::Update(float dt) {
    // A step of zero or less is reported before it reaches the accumulator.
    ASSERT(dt > 0);
    _time.Add(*_variable.operator->(), dt);
}

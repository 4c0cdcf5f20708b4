#include "gui/counters/SimpleTimeCounter.h"

#include "core/xml/XmlElement.h"
#include "engine/files/Log.h"

SimpleTimeCounter::SimpleTimeCounter(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
    : MouseTransparentControl(parent, xe) {
    ObjectWeakPointer<XmlElement> variableXml;
    ObjectWeakPointer<XmlElement> logXml;
    if (xe != NULL) {
        variableXml = xe->GetFirstChildElement("variable");
        logXml = xe->GetFirstChildElement("logMessages");
    }
    ASSERT(variableXml != NULL);
    ASSERT(logXml != NULL);
    std::string name;
    float defaultValue = 0.0f;
    if (variableXml != NULL) {
        name = variableXml->GetStringAttribute("name");
        defaultValue = variableXml->GetFloatAttribute("defaultValue");
    }
    std::string onCreate;
    if (logXml != NULL) {
        onCreate = logXml->GetStringAttribute("onCreate");
        _onDestroy = logXml->GetStringAttribute("onDestroy");
    }
    _variable = ObjectSmartPointer<PermanentVariableOrDef<Local, float>>(
        new PermanentVariableOrDef<Local, float>(name, defaultValue));
    if (!onCreate.empty() && IsBetaLog()) Log::Write(onCreate);
}

SimpleTimeCounter::~SimpleTimeCounter() {
    if (!_onDestroy.empty() && IsBetaLog()) Log::Write(_onDestroy);
}

bool SimpleTimeCounter::IsBetaLog() { return PermanentStorage::GetGlobalBoolOrDef("betaLog", false); }

void SimpleTimeCounter::Update(float dt) {
    ASSERT(dt > 0);
    _time.Add(*_variable.operator->(), dt);
}

/*
 * Implements the persistent-variable switch. The constructor reads the variable element, expands a
 * reference in its name, creates the variable and the value-to-template table, then builds the
 * first child. Each Update rebuilds the child only when the variable reports a change, and does so
 * before the base updates it. ExpandVariableReference resolves one "#kind:key/default#" reference
 * through PermanentStorage. The six scope and type pairs are instantiated explicitly at the end,
 * and only those can be used.
 */
#include "gui/switches/VariableDrivenSwitchControl.h"

#include "core/convert/Int.h"
#include "core/report/ReportError.h"
#include "core/storage/GlobalLocal.h"
#include "core/storage/PermanentStorage.h"
#include "core/storage/PermanentVariableOrDef.h"
#include "core/xml/ElementReader.h"
#include "core/xml/model/XmlElement.h"
#include "gui/templates/TemplateLib.h"

namespace {

// "тип данных не распознан" (code page 1251): the kind of a variable reference is none of the four.
const char* const kUnknownKind = "\xF2\xE8\xEF \xE4\xE0\xED\xED\xFB\xF5 \xED\xE5 \xF0\xE0\xF1\xEF\xEE\xE7\xED\xE0\xED";

// Reads an attribute as T; it is specialised only for the three types the switch is instantiated
// with.
template <class T>
T ReadValue(const ElementReader& reader, const std::string& name);
template <>
std::string ReadValue<std::string>(const ElementReader& reader, const std::string& name) {
    return reader.GetString(name);
}
template <>
int ReadValue<int>(const ElementReader& reader, const std::string& name) {
    return reader.GetInt(name);
}
template <>
bool ReadValue<bool>(const ElementReader& reader, const std::string& name) {
    return reader.GetBool(name);
}

}  // namespace

std::string ExpandVariableReference(const std::string& name) {
    const size_t p1 = name.find('#');
    if (p1 == std::string::npos) return name;
    const size_t p2 = name.find('#', p1 + 1);
    // Without a second '#' after the first, the name comes back unchanged.
    if (p2 == std::string::npos) return name;
    // E.g. "a#local-int:Level/1#b": p1 is 1, p2 is 19 and ref is "local-int:Level/1", giving kind
    // "local-int", key "Level" and def "1", and a result of "a" + value + "b".
    const std::string ref = name.substr(p1 + 1, p2 - p1 - 1);
    const size_t pos3 = ref.find(':');
    if (!CHECK(pos3 != std::string::npos)) return name;
    const std::string kind = ref.substr(0, pos3);
    const size_t slash = ref.find('/', pos3 + 1);
    // Without '/', the key runs to the end of the reference and the default is empty.
    const std::string key = ref.substr(pos3 + 1, slash == std::string::npos ? std::string::npos : slash - pos3 - 1);
    const std::string def = slash == std::string::npos ? std::string() : ref.substr(slash + 1);
    std::string value;
    if (kind == "local-string") {
        value = PermanentStorage::GetLocalStringOrDef(key, def);
    } else if (kind == "local-int") {
        // An int default is parsed from its text, and the stored int is turned back into decimal
        // text for splicing.
        value = Int::ToString(PermanentStorage::GetLocalIntOrDef(key, Int::Parse(def)));
    } else if (kind == "global-string") {
        value = PermanentStorage::GetGlobalStringOrDef(key, def);
    } else if (kind == "global-int") {
        value = Int::ToString(PermanentStorage::GetGlobalIntOrDef(key, Int::Parse(def)));
    } else {
        CHECK_AS(false, kUnknownKind);
    }
    // Only the first reference is replaced; everything after its closing '#' is kept verbatim,
    // including any further references.
    return name.substr(0, p1) + value + name.substr(p2 + 1);
}

template <class Scope, class T>
VariableDrivenSwitchControl<Scope, T>::VariableDrivenSwitchControl(
    const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
    : SingleChildControl(parent, xe) {
    const ElementReader reader(xe);
    const ElementReader variable = reader.GetChild("variable");
    const std::string name = variable.GetString("name");
    // The default is read before the name check, so it is read even when the switch stays empty.
    const T defaultValue = ReadValue<T>(variable, "defaultValue");
    // Without a name there is no variable to follow, and the switch shows nothing.
    if (!variable.Has("name")) return;
    _variable = ObjectSmartPointer<ReadVariable<T>>(
        new PermanentVariableOrDef<Scope, T>(ExpandVariableReference(name), defaultValue));
    // States are read before UpdateState so that the first value already finds its template.
    ReadStates(reader);
    // A new variable reports a change on its first query: the child for the current value is
    // there when the constructor returns.
    UpdateState();
}

template <class Scope, class T>
void VariableDrivenSwitchControl<Scope, T>::ReadStates(const ElementReader& reader) {
    const ElementReader states = reader.GetChild("states");
    // Without a states element every value falls to the empty default, and the switch shows
    // nothing.
    if (!states) return;
    const std::vector<ElementReader> stateList = states.GetChildren();
    // An empty states element is reported and leaves both the table and the default empty.
    if (!CHECK_AS(!stateList.empty(), "oneStateXml != NULL")) return;
    bool isDefaultRead = false;
    for (const ElementReader& state : stateList) {
        // Another name is reported and read as a state all the same.
        CHECK_AS(state.GetName() == "state", "oneStateXml->GetName() == \"state\"");
        // A default state needs no variableValue; only its template name is kept.
        if (state.GetBoolOrDef("default", false)) {
            ASSERT(!isDefaultRead);
            isDefaultRead = true;
            _defaultTemplateName = state.GetString("templateName");
            ASSERT(_defaultTemplateName != "");
            continue;
        }
        const T variableValue = ReadValue<T>(state, "variableValue");
        const std::string templateName = state.GetString("templateName");
        // A repeated value takes the later state.
        ASSERT(_templateNames.find(variableValue) == _templateNames.end());
        _templateNames[variableValue] = templateName;
    }
}

template <class Scope, class T>
void VariableDrivenSwitchControl<Scope, T>::UpdateState() {
    // IsChanged gates the rebuild, so an unchanged value keeps the current child together with its
    // state.
    if (_variable == NULL || !_variable->IsChanged()) return;
    const T value = _variable->GetValue();
    auto found = _templateNames.find(value);
    // E.g. an int switch with state 1 -> "A" and default "D": value 1 builds "A", while value 5
    // builds "D".
    const std::string templateName = found != _templateNames.end() ? found->second : _defaultTemplateName;
    if (templateName.empty()) {
        // The old child is cleared rather than kept, so a value without a template shows nothing.
        SetChild(ObjectSmartPointer<Control>());
        return;
    }
    const ObjectWeakPointer<XmlElement> element = TemplateLib::GetTemplate(templateName);
    TemplateLib::CheckFullyInstantiated(element);
    SetChild(element);
}

template <class Scope, class T>
void VariableDrivenSwitchControl<Scope, T>::Update(float dt) {
    // The child is replaced before the base update runs, so a new child is updated in the same
    // frame it appears.
    UpdateState();
    SingleChildControl::Update(dt);
}

// The member definitions live only in this file, so only these six scope and type pairs can be
// linked.
template class VariableDrivenSwitchControl<Local, std::string>;
template class VariableDrivenSwitchControl<Local, int>;
template class VariableDrivenSwitchControl<Local, bool>;
template class VariableDrivenSwitchControl<Global, std::string>;
template class VariableDrivenSwitchControl<Global, int>;
template class VariableDrivenSwitchControl<Global, bool>;

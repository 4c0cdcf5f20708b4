/*
 * Sets a per-player string at construction and counts its name in VariableHolders, then at
 * destruction removes the variable only when the last holder of that name lets it go.
 */
#include "gui/definitions/DefUndefVariableDefinition.h"

#include "core/report/AssertionFailedException.h"
#include "core/storage/PermanentStorage.h"
#include "core/xml/ElementReader.h"
#include "gui/definitions/VariableHolders.h"

DefUndefVariableDefinition::DefUndefVariableDefinition(const ObjectWeakPointer<XmlElement>& xe) : Definition(xe) {
    const ElementReader variable = ElementReader(xe).GetChild("variable");
    // Without the child nothing is defined, and the destructor returns at once.
    if (!variable) return;
    _name = variable.GetString("name");
    const std::string value = variable.GetString("value");
    // Without a name attribute nothing is set or held, so _isDefined stays false.
    if (!variable.Has("name")) return;
    PermanentStorage::SetLocalString(_name, value);
    VariableHolders::Hold(_name);
    _isDefined = true;
}

DefUndefVariableDefinition::~DefUndefVariableDefinition() {
    if (!_isDefined) return;
    // False while another live definition still holds the name, so the value the newer screen set
    // stays.
    if (!VariableHolders::Drop(_name)) return;
    // Reports inside a catch scope are logged already; the release goes on.
    try {
        // Checked first, since the variable may already be gone by the time this screen is torn
        // down.
        if (PermanentStorage::IsLocalNameDefined(_name)) PermanentStorage::UndefLocalName(_name);
    } catch (const AssertionFailedException&) {
    }
}

#include "gui/definitions/UndefVariableDefinition.h"

#include "core/report/AssertionFailedException.h"
#include "core/storage/PermanentStorage.h"
#include "core/xml/ElementReader.h"
#include "gui/definitions/VariableHolders.h"

UndefVariableDefinition::UndefVariableDefinition(const ObjectWeakPointer<XmlElement>& xe) : Definition(xe) {
    const ElementReader variable = ElementReader(xe).GetChild("variable");
    if (!variable) return;
    _name = variable.GetString("name");
    _isRead = variable.Has("name");
}

UndefVariableDefinition::~UndefVariableDefinition() {
    if (!_isRead || VariableHolders::IsHeld(_name)) return;
    // A page closed before anything wrote its variable (a timer that had not yet ticked) leaves
    // nothing to release, which is no fault of the data.
    if (!PermanentStorage::IsLocalNameDefined(_name)) return;
    // Reports inside a catch scope are logged already; the release goes on.
    try {
        PermanentStorage::UndefLocalName(_name);
    } catch (const AssertionFailedException&) {
    }
}

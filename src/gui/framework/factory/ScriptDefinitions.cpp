#include "gui/framework/factory/ScriptDefinitions.h"

#include "core/object/ObjectSmartPointer.h"
#include "core/xml/Definition.h"
#include "core/xml/ElementReader.h"
#include "core/xml/model/XmlElement.h"
#include "gui/framework/factory/ControlFactory.h"

#include <vector>

namespace {

std::vector<ObjectSmartPointer<Definition>>& Kept() {
    static std::vector<ObjectSmartPointer<Definition>> kept;
    return kept;
}

}  // namespace

void BuildScriptDefinitions(const ObjectWeakPointer<XmlElement>& root) {
    for (const ElementReader& child : ElementReader(root).GetChildren()) {
        ObjectSmartPointer<Definition> built =
            ControlFactory::CreateDefinition(ObjectWeakPointer<XmlElement>(child.GetElement()));
        // A name that is no definition was reported by the factory and holds no place.
        if (built != NULL) Kept().push_back(built);
    }
}

void ReleaseScriptDefinitions() {
    std::vector<ObjectSmartPointer<Definition>>& kept = Kept();
    while (!kept.empty()) {
        // Out of the list before it goes: its destructor may send messages that reach the list.
        ObjectSmartPointer<Definition> last = kept.back();
        kept.pop_back();
        last = nullptr;
    }
}

int GetScriptDefinitionCount() { return static_cast<int>(Kept().size()); }

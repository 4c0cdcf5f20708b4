/*
 * A mouse-transparent control that builds one definition per child of its "children" element
 * through the control factory and holds them for its own lifetime.
 */
#include "gui/DefinitionContainerControl.h"

#include "core/xml/ElementReader.h"
#include "core/xml/XmlElement.h"
#include "gui/ControlFactory.h"

DefinitionContainerControl::DefinitionContainerControl(const ObjectWeakPointer<Control>& parent,
                                                       const ObjectWeakPointer<XmlElement>& xe)
    : MouseTransparentControl(parent, xe) {
    const ElementReader children = ElementReader(xe).GetChild("children");
    // Children are read in document order; empty results are skipped, so the list may be shorter
    // than the child count.
    for (const ElementReader& child : children.GetChildren()) {
        ObjectSmartPointer<Definition> definition =
            ControlFactory::CreateDefinition(ObjectWeakPointer<XmlElement>(child.GetElement()));
        // A name that is no definition was reported and holds no place.
        if (definition != NULL) _definitions.push_back(definition);
    }
}

DefinitionContainerControl::~DefinitionContainerControl() {
    // Each definition is released in list order, inside the destructor body and before the members
    // are destroyed.
    for (ObjectSmartPointer<Definition>& definition : _definitions) definition = nullptr;
}

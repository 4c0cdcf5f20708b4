/*
 * Builds definitions and keeps them inside an invisible control, either from every child of
 * "children" or from the single element that the factory wrapped. Each goes through
 * ControlFactory::CreateDefinition, and only those that build are stored, so the count can be
 * lower than the number of elements.
 */
#include "gui/framework/DefinitionContainerControl.h"

#include "core/xml/ElementReader.h"
#include "core/xml/model/XmlElement.h"
#include "gui/framework/factory/ControlFactory.h"

#include <utility>

DefinitionContainerControl::DefinitionContainerControl(
    const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
    : MouseTransparentControl(parent, xe) {
    const ElementReader children = ElementReader(xe).GetChild("children");
    for (const ElementReader& child : children.GetChildren()) Add(ObjectWeakPointer<XmlElement>(child.GetElement()));
}

DefinitionContainerControl::DefinitionContainerControl(const ObjectWeakPointer<Control>& parent,
    const ObjectWeakPointer<XmlElement>& base, const ObjectWeakPointer<XmlElement>& definition, Wrapping)
    : MouseTransparentControl(parent, base) {
    Add(definition);
}

ObjectSmartPointer<Control> DefinitionContainerControl::Wrap(
    const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& definition) {
    // The base element has a name and nothing else, so Control reads no position and the wrapper
    // stands at its parent's origin.
    const ObjectSmartPointer<XmlElement> base(new XmlElement("DefinitionContainerControl"));
    return ObjectSmartPointer<Control>(
        new DefinitionContainerControl(parent, ObjectWeakPointer<XmlElement>(base), definition, Wrapping()));
}

void DefinitionContainerControl::Add(const ObjectWeakPointer<XmlElement>& definition) {
    ObjectSmartPointer<Definition> built = ControlFactory::CreateDefinition(definition);
    // A name that is no definition was reported and holds no place.
    if (built != NULL) _definitions.push_back(std::move(built));
}

DefinitionContainerControl::~DefinitionContainerControl() {
    // The links are dropped in a loop from first to last, because the standard leaves the order in
    // which a vector destroys its own elements unspecified.
    for (ObjectSmartPointer<Definition>& definition : _definitions) definition = nullptr;
}

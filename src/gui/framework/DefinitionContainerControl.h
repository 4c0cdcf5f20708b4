#pragma once
#include "gui/framework/MouseTransparentControl.h"
#include "core/object/ObjectSmartPointer.h"

#include <vector>

// An invisible control that keeps definitions alive as long as it lives. The control factory
// wraps every element it does not know as a control into one (see ControlFactory::CreateControl).
// It takes no input, draws and updates nothing.
class DefinitionContainerControl : public MouseTransparentControl {
public:
    // Every child element of the required child "children" becomes a definition, in document
    // order (ControlFactory::CreateDefinition).
    DefinitionContainerControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe);
    // What the factory puts around an element it does not know as a control: one holding the
    // element built as a definition, at its parent's place. The element is read where it stands
    // in its file, so a data error in it names the file and the path there.
    static ObjectSmartPointer<Control> Wrap(
        const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& definition);
    // The definitions go in document order; each may act as it goes (a destruction message, a
    // variable removed).
    ~DefinitionContainerControl() override;

    void Draw() override {}
    void Update(float) override {}

    size_t GetDefinitionCount() const { return _definitions.size(); }

private:
    struct Wrapping {};
    // base: an element with nothing to read (the wrapper's own place is its parent's).
    DefinitionContainerControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& base,
        const ObjectWeakPointer<XmlElement>& definition, Wrapping);
    void Add(const ObjectWeakPointer<XmlElement>& definition);

    std::vector<ObjectSmartPointer<Definition>> _definitions;
};

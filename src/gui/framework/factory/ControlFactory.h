#pragma once
#include "core/object/ObjectSmartPointer.h"
#include "core/object/ObjectWeakPointer.h"

#include <string>

class Control;
class Definition;
class XmlElement;

// Builds every control and every definition of every screen from its element: the element's name
// selects the class (names are compared exactly, case included), and the class reads the rest.
//
// The factory knows every name of ControlFactoryNames from the start. The framework's own classes
// (the containers, the definition wrapper, the variable-driven switch's creator, the definitions
// of messages, samples and variables) are built in; every other name builds an inert placeholder
// until its layer registers the real class: each layer registers its own names through one
// function of its own, which the game program calls lowest layer first. So this layer never
// includes the layers above it.
//
// An element whose name is not a control is taken to be a definition: it is wrapped into an
// invisible DefinitionContainerControl that keeps it alive as long as the screen lives, and a
// name that is no definition either is reported ("false") and has no effect.
class ControlFactory {
public:
    using Creator = ObjectSmartPointer<Control> (*)(
        const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe);
    using DefinitionCreator = ObjectSmartPointer<Definition> (*)(const ObjectWeakPointer<XmlElement>& xe);

    // The game clock stands still while controls are built (containers build their children
    // inside their constructors, so this nests). A creator that gives nothing (the variable-driven
    // switch with a bad type) sends the element down the definition path as well.
    static ObjectSmartPointer<Control> CreateControl(
        const ObjectWeakPointer<XmlElement>& xe, const ObjectWeakPointer<Control>& parent);
    // The same for a definition; an unknown name reports "false" and gives an empty pointer.
    static ObjectSmartPointer<Definition> CreateDefinition(const ObjectWeakPointer<XmlElement>& xe);

    // A registration replaces a placeholder quietly; a second registration of a real class is
    // reported and replaces the first.
    static void RegisterControl(const std::string& elementName, Creator creator);
    // A listed name gets its placeholder back; any other is forgotten.
    static void UnregisterControl(const std::string& elementName);
    // True for every listed name and every registered one.
    static bool IsRegistered(const std::string& elementName);
    // True while a listed control or definition name builds its placeholder.
    static bool IsPlaceholder(const std::string& elementName);

    static void RegisterDefinition(const std::string& elementName, DefinitionCreator creator);

    // The creators of classes built from (parent, element) and from (element):
    // RegisterControl("X", Create<X>), RegisterDefinition("Y", CreateDefinitionOf<Y>).
    template <class T>
    static ObjectSmartPointer<Control> Create(
        const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe) {
        return ObjectSmartPointer<Control>(new T(parent, xe));
    }
    template <class T>
    static ObjectSmartPointer<Definition> CreateDefinitionOf(const ObjectWeakPointer<XmlElement>& xe) {
        return ObjectSmartPointer<Definition>(new T(xe));
    }

private:
    // Builds a DefinitionContainerControl holding xe as a definition.
    static ObjectSmartPointer<Control> WrapAsDefinition(
        const ObjectWeakPointer<XmlElement>& xe, const ObjectWeakPointer<Control>& parent);
};

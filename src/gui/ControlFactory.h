#pragma once
#include "core/object/ObjectSmartPointer.h"
#include "core/object/ObjectWeakPointer.h"

#include <string>

class Control;
class XmlElement;

// Builds every control of every screen from its element: the element's name selects the class.
// Each layer registers the names of its own controls (the game program registers them all at
// start), so this layer never includes the layers above it. Names are compared exactly.
class ControlFactory {
public:
    using Creator = ObjectSmartPointer<Control> (*)(const ObjectWeakPointer<Control>& parent,
                                                    const ObjectWeakPointer<XmlElement>& xe);
    // What becomes of an element that no registered name matches: it is taken to be a
    // definition and wrapped into an invisible control that keeps it alive.
    using DefinitionWrapper = Creator;

    // The game clock stands still while controls are built (containers build their children
    // inside their constructors, so this nests). An unknown name goes to the definition wrapper;
    // without one it is reported and gives an empty pointer.
    static ObjectSmartPointer<Control> CreateControl(const ObjectWeakPointer<XmlElement>& xe,
                                                     const ObjectWeakPointer<Control>& parent);

    // A second registration of a name is reported and replaces the first.
    static void RegisterControl(const std::string& elementName, Creator creator);
    static void UnregisterControl(const std::string& elementName);
    static bool IsRegistered(const std::string& elementName);
    static void SetDefinitionWrapper(DefinitionWrapper wrapper);

    // The creator of a class built from (parent, element): RegisterControl("X", Create<X>).
    template <class T>
    static ObjectSmartPointer<Control> Create(const ObjectWeakPointer<Control>& parent,
                                              const ObjectWeakPointer<XmlElement>& xe) {
        return ObjectSmartPointer<Control>(new T(parent, xe));
    }
};

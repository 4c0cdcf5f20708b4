/*
 * Keeps two name-to-creator tables, one for controls and one for definitions, and builds objects
 * from XML elements by looking up the element's name. Each table is seeded with every name from
 * ControlFactoryNames as a placeholder creator, and the framework's own classes then overwrite
 * their entries. A later registration replaces a placeholder silently but reports replacing a real
 * creator. CreateControl falls back to wrapping the element in a definition container, while
 * CreateDefinition reports an unknown name and returns empty. Unregistering a listed name restores
 * its placeholder instead of erasing it.
 */
#include "gui/ControlFactory.h"

#include "core/report/ReportError.h"
#include "core/storage/GameplayConst.h"
#include "core/time/TimePauser.h"
#include "core/xml/XmlElement.h"
#include "core/xml/XmlPointers.h"
#include "gui/Control.h"
#include "gui/ControlFactoryNames.h"
#include "gui/DefinitionContainerControl.h"
#include "gui/FixedChildrenListControl.h"
#include "gui/PlaceholderControl.h"
#include "gui/VariableDrivenSwitchCreator.h"
#include "gui/definitions/CreationMessageDefinition.h"
#include "gui/definitions/DefUndefVariableDefinition.h"
#include "gui/definitions/PlaySampleDefinition.h"
#include "gui/definitions/UndefVariableDefinition.h"

#include <unordered_map>

namespace {

// One table slot: the function that builds the object, and whether it is still the placeholder put
// in for a listed name.
template <class CreatorType>
struct Entry {
    CreatorType creator = nullptr;
    bool isPlaceholder = false;
};

template <class CreatorType>
using Table = std::unordered_map<std::string, Entry<CreatorType>>;

// Every listed name starts as its placeholder; the framework's own classes are in from the start.
// Function-level statics: registrations may run from other files' static initialisers.
Table<ControlFactory::Creator>& Controls() {
    // The lambda runs once, on the first call. Placeholders go in first, so the framework classes
    // written afterwards win for any name that is also listed.
    static Table<ControlFactory::Creator> controls = [] {
        Table<ControlFactory::Creator> table;
        for (const std::string& name : ControlFactoryNames::Controls())
            table[name] = {&ControlFactory::Create<PlaceholderControl>, true};
        table["FixedChildrenListControl"] = {&ControlFactory::Create<FixedChildrenListControl>, false};
        table["DefinitionContainerControl"] = {&ControlFactory::Create<DefinitionContainerControl>, false};
        table["VariableDrivenSwitchControl"] = {&CreateVariableDrivenSwitchControl, false};
        return table;
    }();
    return controls;
}

// Built the same way as the control table; a name neither listed nor registered has no entry,
// which CreateDefinition reports.
Table<ControlFactory::DefinitionCreator>& Definitions() {
    static Table<ControlFactory::DefinitionCreator> definitions = [] {
        Table<ControlFactory::DefinitionCreator> table;
        for (const std::string& name : ControlFactoryNames::Definitions())
            table[name] = {&ControlFactory::CreateDefinitionOf<PlaceholderDefinition>, true};
        table["GameplayConst"] = {&ControlFactory::CreateDefinitionOf<GameplayConst>, false};
        table["CreationMessageDefinition"] = {&ControlFactory::CreateDefinitionOf<CreationMessageDefinition>, false};
        table["PlaySampleDefinition"] = {&ControlFactory::CreateDefinitionOf<PlaySampleDefinition>, false};
        table["UndefVariableDefinition"] = {&ControlFactory::CreateDefinitionOf<UndefVariableDefinition>, false};
        table["DefUndefVariableDefinition"] = {&ControlFactory::CreateDefinitionOf<DefUndefVariableDefinition>, false};
        return table;
    }();
    return definitions;
}

// Linear search over the listed names, used only when unregistering.
bool IsListed(const std::vector<std::string>& names, const std::string& name) {
    for (const std::string& listed : names)
        if (listed == name) return true;
    return false;
}

// A null creator is reported and ignored, leaving the old entry. Replacing a placeholder is
// silent; replacing a real creator is reported and still goes through, so the last registration
// wins: RegisterControl("X", a) then ("X", b) reports once, and b builds every later X.
template <class CreatorType>
void Register(Table<CreatorType>& table, const std::string& kind, const std::string& name, CreatorType creator) {
    if (!CHECK(creator != NULL)) return;
    auto found = table.find(name);
    if (found != table.end() && !found->second.isPlaceholder) REPORT_ERROR(kind + " '" + name + "' already registered");
    table[name] = {creator, false};
}

}  // namespace

ObjectSmartPointer<Control> ControlFactory::CreateControl(const ObjectWeakPointer<XmlElement>& xe,
                                                          const ObjectWeakPointer<Control>& parent) {
    // The pauser lives for the whole call, including children that containers build inside their
    // constructors.
    TimePauser pauser;
    ASSERT(xe != NULL);
    const XmlElement* element = XmlRaw(xe);
    // A null element passes the assertion's report and yields an empty pointer.
    if (element == nullptr) return ObjectSmartPointer<Control>();
    const Table<Creator>& table = Controls();
    auto found = table.find(element->PeekName());
    if (found != table.end()) {
        // A creator returning null falls through to the definition wrapper, the same as an unknown
        // name.
        ObjectSmartPointer<Control> control = found->second.creator(parent, xe);
        if (control != NULL) return control;
    }
    return WrapAsDefinition(xe, parent);
}

ObjectSmartPointer<Control> ControlFactory::WrapAsDefinition(const ObjectWeakPointer<XmlElement>& xe,
                                                             const ObjectWeakPointer<Control>& parent) {
    // The definition reads the element itself, not a copy in a wrapper element made here: its
    // data errors then name the screen file. Nothing of the element is changed.
    ObjectSmartPointer<Control> control = DefinitionContainerControl::Wrap(parent, xe);
    // Called only after Wrap, so its check sees every read the wrapped definitions made of the
    // element.
    if (XmlElement* element = XmlRaw(xe)) element->CheckAllVisited();
    return control;
}

// Unlike controls there is no fallback: an unknown name reports an assertion failure and gives an
// empty pointer, which callers such as DefinitionContainerControl skip.
ObjectSmartPointer<Definition> ControlFactory::CreateDefinition(const ObjectWeakPointer<XmlElement>& xe) {
    TimePauser pauser;
    ASSERT(xe != NULL);
    const XmlElement* element = XmlRaw(xe);
    if (element == nullptr) return ObjectSmartPointer<Definition>();
    const Table<DefinitionCreator>& table = Definitions();
    auto found = table.find(element->PeekName());
    if (found != table.end()) return found->second.creator(xe);
    ReportAssertionFailed("false", __FILE__, __LINE__);
    return ObjectSmartPointer<Definition>();
}

void ControlFactory::RegisterControl(const std::string& elementName, Creator creator) {
    Register(Controls(), "Control", elementName, creator);
}

void ControlFactory::UnregisterControl(const std::string& elementName) {
    if (IsListed(ControlFactoryNames::Controls(), elementName)) {
        // Restoring the placeholder, with its flag, keeps the name known and lets a later
        // registration replace it without a report.
        Controls()[elementName] = {&ControlFactory::Create<PlaceholderControl>, true};
    } else {
        // An unlisted name is removed, so IsRegistered turns false for it.
        Controls().erase(elementName);
    }
}

// Counts placeholders too, and only looks at the control table.
bool ControlFactory::IsRegistered(const std::string& elementName) { return Controls().count(elementName) != 0; }

// The control table answers first, even when the definitions table also has the name; a name in
// neither table gives false.
bool ControlFactory::IsPlaceholder(const std::string& elementName) {
    auto control = Controls().find(elementName);
    if (control != Controls().end()) return control->second.isPlaceholder;
    auto definition = Definitions().find(elementName);
    return definition != Definitions().end() && definition->second.isPlaceholder;
}

void ControlFactory::RegisterDefinition(const std::string& elementName, DefinitionCreator creator) {
    Register(Definitions(), "Definition", elementName, creator);
}

void ControlFactory::UnregisterDefinition(const std::string& elementName) {
    if (IsListed(ControlFactoryNames::Definitions(), elementName)) {
        Definitions()[elementName] = {&ControlFactory::CreateDefinitionOf<PlaceholderDefinition>, true};
    } else {
        // As for controls, an unlisted definition name disappears entirely.
        Definitions().erase(elementName);
    }
}

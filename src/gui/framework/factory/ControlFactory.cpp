/*
 * Keeps two name-to-creator tables, one for controls and one for definitions. Each is seeded with
 * every listed name as a placeholder, and the framework's built-in classes then overwrite their
 * own entries. CreateControl looks up the element's name in the control table; when the name is
 * missing or its creator gives nothing, the element goes to a DefinitionContainerControl.
 * CreateDefinition looks in the definition table and reports an unknown name with its file
 * location and a close known name. Registration and unregistration rewrite entries in place,
 * turning placeholders into real creators and back.
 */
#include "gui/framework/factory/ControlFactory.h"

#include "core/messages/PlayerAct.h"
#include "core/report/ReportContext.h"
#include "core/report/ReportError.h"
#include "core/storage/GameplayConst.h"
#include "core/time/TimePauser.h"
#include "core/xml/ElementReader.h"
#include "core/xml/model/XmlElement.h"
#include "core/xml/model/XmlPointers.h"
#include "gui/framework/Control.h"
#include "gui/framework/factory/ControlFactoryNames.h"
#include "gui/framework/factory/ControlNesting.h"
#include "gui/framework/DefinitionContainerControl.h"
#include "gui/framework/FixedChildrenListControl.h"
#include "gui/framework/PlaceholderControl.h"
#include "gui/framework/factory/VariableDrivenSwitchCreator.h"
#include "gui/definitions/CreationMessageDefinition.h"
#include "gui/definitions/DefUndefVariableDefinition.h"
#include "gui/definitions/PlaySampleDefinition.h"
#include "gui/definitions/UndefVariableDefinition.h"

#include <algorithm>
#include <cctype>
#include <unordered_map>
#include <vector>

namespace {

// isPlaceholder tells a listed name still waiting for its real class from one that has it.
// Register and IsPlaceholder read it.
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
    // The order matters: every built-in name below is also a listed name, so writing the built-ins
    // after the loop replaces their placeholder entries.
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

Table<ControlFactory::DefinitionCreator>& Definitions() {
    // As for controls: the five built-in definitions are listed names too, so their lines
    // overwrite placeholders set by the loop.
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

// A linear scan of the list; only UnregisterControl uses it.
bool IsListed(const std::vector<std::string>& names, const std::string& name) {
    for (const std::string& listed : names)
        if (listed == name) return true;
    return false;
}

template <class CreatorType>
void Register(Table<CreatorType>& table, const std::string& kind, const std::string& name, CreatorType creator) {
    // A null creator is reported by CHECK and leaves the table unchanged. A placeholder is
    // replaced silently. A real class is reported yet still replaced, so the last registration of
    // a name wins.
    if (!CHECK(creator != NULL)) return;
    auto found = table.find(name);
    if (found != table.end() && !found->second.isPlaceholder) REPORT_ERROR(kind + " '" + name + "' already registered");
    table[name] = {creator, false};
}

// How many letters must change to make one name the other, case aside; stops counting past limit.
size_t Distance(const std::string& a, const std::string& b, size_t limit) {
    const size_t longer = std::max(a.size(), b.size());
    const size_t shorter = std::min(a.size(), b.size());
    if (longer - shorter > limit) return limit + 1;
    std::vector<size_t> row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            const bool same = std::tolower(static_cast<unsigned char>(a[i - 1])) ==
                              std::tolower(static_cast<unsigned char>(b[j - 1]));
            const size_t next = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1)});
            diagonal = row[j];
            row[j] = next;
        }
    }
    return row[b.size()];
}

// The known control or definition name a misspelt one is closest to (at most two letters off,
// case aside), or "" when none is that close.
std::string ClosestKnownName(const std::string& name) {
    const size_t limit = 2;
    std::string closest;
    size_t best = limit + 1;
    // Ties go to the alphabetically smaller name, so the answer does not depend on the unordered
    // tables' iteration order. Starting best at limit+1 means only names within two edits are ever
    // taken. A name in both tables is simply considered twice. For "ButonControl", "ButtonControl"
    // is chosen at distance 1.
    auto consider = [&](const std::string& known) {
        const size_t distance = Distance(name, known, limit);
        if (distance < best || (distance == best && known < closest)) {
            best = distance;
            closest = known;
        }
    };
    for (const auto& entry : Controls()) consider(entry.first);
    for (const auto& entry : Definitions()) consider(entry.first);
    return best <= limit ? closest : std::string();
}

// The line that goes with the report of a name the factory does not know: where it is written,
// so a misspelt control is found in its file.
std::string DescribeUnknownName(const XmlElement* element) {
    // The message names the element and adds a suggestion when one is near enough; ElementReader
    // then adds where the element sits in its file.
    const std::string name = element->PeekName().str();
    std::string what = "\"" + name + "\" is neither a control nor a definition";
    const std::string closest = ClosestKnownName(name);
    if (!closest.empty()) what += "; did you mean \"" + closest + "\"?";
    return ElementReader(element).DescribeLocation(what);
}

}  // namespace

ObjectSmartPointer<Control> ControlFactory::CreateControl(
    const ObjectWeakPointer<XmlElement>& xe, const ObjectWeakPointer<Control>& parent) {
    // Both guards live for the whole call, including any nested CreateControl calls made by child
    // constructors.
    TimePauser pauser;
    // What a control does as it is built is no click's answer, even when a click builds it.
    const PlayerAct::Apart apart;
    ASSERT(xe != NULL);
    const XmlElement* element = XmlRaw(xe);
    if (element == nullptr) return ObjectSmartPointer<Control>();
    const ControlNesting nesting(element);
    // A null element or one refused by ControlNesting yields an empty pointer and no definition
    // wrapping.
    if (!nesting) return ObjectSmartPointer<Control>();
    const Table<Creator>& table = Controls();
    auto found = table.find(element->PeekName());
    if (found != table.end()) {
        // A null result falls through to the definition path below, just as a name missing from
        // the table does.
        ObjectSmartPointer<Control> control = found->second.creator(parent, xe);
        if (control != NULL) return control;
    }
    return WrapAsDefinition(xe, parent);
}

ObjectSmartPointer<Control> ControlFactory::WrapAsDefinition(
    const ObjectWeakPointer<XmlElement>& xe, const ObjectWeakPointer<Control>& parent) {
    // The definition reads the element itself, not a copy in a wrapper element made here: its
    // data errors then name the screen file. Nothing of the element is changed.
    ObjectSmartPointer<Control> control = DefinitionContainerControl::Wrap(parent, xe);
    // Runs after Wrap, so attributes that the definition did not read are checked against the
    // original element.
    if (XmlElement* element = XmlRaw(xe)) element->CheckAllVisited();
    return control;
}

ObjectSmartPointer<Definition> ControlFactory::CreateDefinition(const ObjectWeakPointer<XmlElement>& xe) {
    TimePauser pauser;
    const PlayerAct::Apart apart;
    ASSERT(xe != NULL);
    const XmlElement* element = XmlRaw(xe);
    if (element == nullptr) return ObjectSmartPointer<Definition>();
    const Table<DefinitionCreator>& table = Definitions();
    auto found = table.find(element->PeekName());
    if (found != table.end()) return found->second.creator(xe);
    // The context lives across the report on the next line. Its lambda captures only the element
    // pointer, which stays valid for this scope.
    ReportContext where([element] { return DescribeUnknownName(element); });
    ReportAssertionFailed("false", __FILE__, __LINE__);
    return ObjectSmartPointer<Definition>();
}

void ControlFactory::RegisterControl(const std::string& elementName, Creator creator) {
    Register(Controls(), "Control", elementName, creator);
}

void ControlFactory::UnregisterControl(const std::string& elementName) {
    if (IsListed(ControlFactoryNames::Controls(), elementName)) {
        // Built-in names are listed too, so unregistering one restores its placeholder, not the
        // built-in class.
        Controls()[elementName] = {&ControlFactory::Create<PlaceholderControl>, true};
    } else {
        Controls().erase(elementName);
    }
}

// Looks only at the control table, so a definition name gives false unless it is also a control
// name.
bool ControlFactory::IsRegistered(const std::string& elementName) { return Controls().count(elementName) != 0; }

bool ControlFactory::IsPlaceholder(const std::string& elementName) {
    auto control = Controls().find(elementName);
    // A control entry decides first; only a name absent from the control table is looked up among
    // definitions.
    if (control != Controls().end()) return control->second.isPlaceholder;
    auto definition = Definitions().find(elementName);
    return definition != Definitions().end() && definition->second.isPlaceholder;
}

void ControlFactory::RegisterDefinition(const std::string& elementName, DefinitionCreator creator) {
    Register(Definitions(), "Definition", elementName, creator);
}

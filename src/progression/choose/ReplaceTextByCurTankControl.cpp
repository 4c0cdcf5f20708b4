/*
 * Builds a control list from a copy of its element in which the current tank's number replaces a
 * marker text. The copy is made and edited in a base constructed before the list, which then
 * builds its children from the edited copy. The original element is left untouched.
 */
#include "progression/choose/ReplaceTextByCurTankControl.h"

#include "aquarium/progress/PlayerProgress.h"
#include "core/storage/PermanentStorage.h"
#include "core/xml/ElementReader.h"
#include "core/xml/model/XmlAttribute.h"
#include "core/xml/model/XmlElement.h"
#include "core/xml/model/XmlPointers.h"

#include <utility>
#include <vector>

namespace {

// Only the first occurrence in each value changes: with `what` "N" and tank "2", "aNbN" becomes
// "a2bN". Values that lack the text are not rewritten.
void ReplaceFirst(XmlElement& element, const std::string& what, const std::string& tank) {
    // Read first, then write: a replaced attribute is a new one in the list.
    std::vector<std::pair<std::string, std::string>> changed;
    for (ObjectWeakPointer<XmlAttribute> a = element.GetFirstAttribute(); XmlRaw(a) != nullptr;
         a = a->GetNextAttribute()) {
        std::string value = a->GetValue();
        const size_t at = value.find(what);
        if (at == std::string::npos) continue;
        value.replace(at, what.size(), tank);
        changed.emplace_back(a->GetName(), value);
    }
    for (const auto& [name, value] : changed) element.ReplaceAttribute(name, value);
}

}  // namespace

namespace choose_detail {

TankElementCopy::TankElementCopy(const ObjectWeakPointer<XmlElement>& xe) {
    // Without an element the copy stays null.
    if (XmlRaw(xe) == nullptr) return;
    copy = ObjectSmartPointer<XmlElement>(new XmlElement(XmlRaw(xe)));
    const std::string tank = PlayerProgress::CurrentTank().GetOrStore("1");
    const std::string what = ElementReader(xe).GetString("what");
    // Without a `what` the copy is used unchanged. The top element's own "what" attribute holds
    // exactly that text, so it too is rewritten to the tank number.
    if (what.empty()) return;
    // Follows only first child elements; siblings and their subtrees are never edited.
    for (XmlElement* element = XmlRaw(copy); element != nullptr; element = XmlRaw(element->GetFirstChildElement()))
        ReplaceFirst(*element, what, tank);
}

}  // namespace choose_detail

ReplaceTextByCurTankControl::ReplaceTextByCurTankControl(
    const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
    : TankElementCopy(xe), FixedChildrenListControl(parent, ObjectWeakPointer<XmlElement>(copy)) {}

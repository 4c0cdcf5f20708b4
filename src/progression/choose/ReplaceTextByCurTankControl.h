#pragma once
#include "core/object/ObjectSmartPointer.h"
#include "gui/framework/FixedChildrenListControl.h"

class XmlElement;

namespace choose_detail {

// Holds the copy of the element the children are built from; a base so that it exists before
// the list reads it.
struct TankElementCopy {
    explicit TankElementCopy(const ObjectWeakPointer<XmlElement>& xe);
    ObjectSmartPointer<XmlElement> copy;
};

}  // namespace choose_detail

// A list of children built from a copy of its element in which the current tank's number (the
// player's "Current Tank", "1" when missing) stands for the text of the attribute `what`: one
// screen piece serves the three tanks. The substitution reaches the first occurrence in every
// attribute value of the element and of its chain of first child elements (the first child, its
// first child, and so on), where a screen puts the one control that names the tank.
class ReplaceTextByCurTankControl : private choose_detail::TankElementCopy, public FixedChildrenListControl {
public:
    ReplaceTextByCurTankControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe);
};

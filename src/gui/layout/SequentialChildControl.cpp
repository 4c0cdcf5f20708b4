/*
 * Builds a sequence item's subtree first, then adds the item to the list of the sequence parent
 * being built, which positions it later.
 */
#include "gui/layout/SequentialChildControl.h"

#include "core/report/ReportError.h"
#include "gui/layout/SequentialParentControl.h"

SequentialChildControl::SequentialChildControl(
    const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
    : FixedChildrenListControl(parent, xe) {
    ASSERT(GetInParentPos() == Point(0, 0));
    SequentialParentControl::RegisterChild(ObjectWeakPointer<SequentialChildControl>(this));
}

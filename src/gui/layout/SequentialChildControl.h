#pragma once
#include "gui/framework/FixedChildrenListControl.h"

// One item of a sequence: a container whose position the SequentialParentControl around it
// sets. Its own "position" must be (0, 0) or absent (another one is reported and overwritten);
// it reads only that and its "children". A child nested inside another registers first (its
// subtree is built before it registers), so it gets the lower number.
class SequentialChildControl : public FixedChildrenListControl {
public:
    SequentialChildControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe);
};

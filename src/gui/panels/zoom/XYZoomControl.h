#pragma once
#include "gui/panels/zoom/CommonZoomControl.h"

// Its children zoomed by a factor of each direction, the attributes "xZoom" and "yZoom" (positive).
class XYZoomControl : public CommonZoomControl {
public:
    XYZoomControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe);
};

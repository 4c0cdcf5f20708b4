#pragma once
#include "gui/panels/zoom/CommonZoomControl.h"

// Its children zoomed by one fixed factor, the attribute "zoom" (positive).
class ZoomControl : public CommonZoomControl {
public:
    ZoomControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe);
};

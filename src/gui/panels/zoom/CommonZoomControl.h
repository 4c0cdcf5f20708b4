#pragma once
#include "gui/framework/FixedChildrenListControl.h"

// The base of the zoom controls: draws its children scaled by (xZoom, yZoom) about its own screen
// position p, so a point v of the children lands at p + zoom (v - p), and shows them the mouse
// transformed back, so hit tests inside stay exact. The concrete classes only say where the
// factors come from, through SetZoom, before the first draw.
//
// A zero factor cannot be undone: it is reported (once per control), the children are not drawn,
// and the mouse is kept from them (moves reach them already handled, presses already captured;
// releases pass, so a capture taken before still ends). A factor so small that the mouse
// transformed back would leave the range of screen points (a tooltip hidden at 0.00001) gives the
// children a point far outside instead.
class CommonZoomControl : public FixedChildrenListControl {
public:
    CommonZoomControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe);

    void MouseDown(ObjectWeakPointer<MouseDownEvent> event) override;
    void MouseMove(ObjectWeakPointer<MouseMoveEvent> event) override;
    void Draw() override;

    float GetXZoom() const { return _xZoom; }
    float GetYZoom() const { return _yZoom; }

protected:
    // Both factors should be positive (reported otherwise); they are set whatever they are.
    void SetZoom(float xZoom, float yZoom);

private:
    // False (reported once) while a factor is zero.
    bool IsZoomUsable();

    float _xZoom = 0.0f;
    float _yZoom = 0.0f;
    bool _isZeroZoomReported = false;
};

#pragma once
#include "gui/framework/Control.h"

#include <memory>

class OldTexture;

// The picture the screen had when the control was built (the last frame drawn), shown in the
// rectangle of the element's attributes "width" and "height" (required) at the control's
// position: a frozen background behind a dialog, say. Only the 4:3 game area of the copy is
// shown; on a wide full screen that is its centred part. The copy lives in device memory: a
// reset of the device takes it, and the control then draws nothing. Takes no mouse input.
class ScreenCopyControl : public Control {
public:
    ScreenCopyControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe);
    // The copy leaves the render device's list of screen copies, and its device texture goes.
    ~ScreenCopyControl() override;

    void MouseDown(ObjectWeakPointer<MouseDownEvent>) override {}
    void MouseUp(ObjectWeakPointer<MouseUpEvent>) override {}
    void MouseMove(ObjectWeakPointer<MouseMoveEvent>) override {}
    void Draw() override;
    void Update(float) override {}

    const OldTexture& GetCopy() const { return *_copy; }

private:
    int _width;
    int _height;
    std::unique_ptr<OldTexture> _copy;
};

#pragma once
#include "core/math/Point.h"
#include "core/object/UsingPointer.h"
#include "engine/textures/Texture.h"
#include "gui/dialogs/ModalDialogControl.h"

// A modal dialog whose backdrop can leave a window open around a picture (the mask), for dialogs
// that point at one spot of the screen underneath. Besides the dialog's messages (not "clear"):
//
//   "set mask to " + id               the mask picture; the backdrop keeps its window from now on
//   "set invert mask to " + id        a picture of the same size blended over the window
//   "set mask pos to " + x + ":" + y  where the window stands, relative to the dialog
//   "set mask alpha to " + f          f in the exact float form: 1 hides the inverted picture,
//                                     lower values blend it in
//   "unset mask"                      the whole backdrop again
//
// With the mask the backdrop is eight rectangles round the window (those without width or height
// are not drawn), the mask picture in the backdrop's colour and the inverted one over it; without
// it one rectangle of 800 x 600 at the dialog's position. "instantiate" also expects the dialog
// to be invisible.
class MaskModalDialogControl : public ModalDialogControl {
public:
    using ModalDialogControl::ModalDialogControl;

    void AcceptMessage(std::string message) override;

protected:
    void DrawBackdrop(float rate) override;

private:
    bool AcceptMaskMessage(const std::string& message);
    void DrawAroundMask();

    bool _isMask = false;
    UsingPointer<Texture> _mask;
    UsingPointer<Texture> _maskInvert;
    Point _maskPos;
    float _maskAlpha = 1.0f;
};

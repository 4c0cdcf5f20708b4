/*
 * Tracks one control's own belief that it holds the press and reconciles it with the captured flag
 * that each event carries. Each event checks that flag first; when nobody holds the press, a
 * belief still kept is reported and dropped.
 */
#include "gui/framework/input/PressCapture.h"

#include "core/report/ReportError.h"
#include "gui/framework/input/MouseDownEvent.h"
#include "gui/framework/input/MouseMoveEvent.h"
#include "gui/framework/input/MouseUpEvent.h"

void PressCapture::ForgetLost() {
    if (!CHECK_AS(!_isHeld, "!_isMouseCapturedByThis")) _isHeld = false;
}

bool PressCapture::IsFree(const MouseDownEvent& down) {
    // A new press: whatever this control still held was lost.
    ForgetLost();
    return !down.IsMouseCaptured();
}

void PressCapture::Take(MouseDownEvent& down) {
    down.CaptureMouse();
    _isHeld = true;
}

bool PressCapture::Release(MouseUpEvent& up) {
    if (!up.IsMouseCaptured()) {
        ForgetLost();
        return false;
    }
    // Captured by some other control: that control's release is left alone.
    if (!_isHeld) return false;
    up.ReleaseMouse();
    _isHeld = false;
    return true;
}

PressCapture::Holder PressCapture::Confirm(MouseMoveEvent& move) {
    if (!move.IsMouseCaptured()) {
        ForgetLost();
        return NOBODY;
    }
    if (!_isHeld) return ANOTHER_CONTROL;
    move.ConfirmCapture();
    return THIS_CONTROL;
}

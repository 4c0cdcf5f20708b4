/*
 * Extends the modal dialog with a mask: text messages set a mask picture, an inverted picture, a
 * position and an alpha, and the backdrop then leaves a window around the picture instead of
 * covering the screen. AcceptMessage tries the mask messages first, then the shared dialog
 * messages, then the base receiver. The mask lives only in these fields and is drawn every frame,
 * so it can change while the dialog shows.
 */
#include "gui/dialogs/MaskModalDialogControl.h"

#include "core/convert/Float.h"
#include "core/convert/Int.h"
#include "core/convert/String.h"
#include "core/report/ReportError.h"
#include "engine/render/RenderScopes.h"
#include "engine/resources/ResourceManager.h"

// IsHeadCut leaves in rest what follows the prefix. A position without a colon is reported but
// still returns true, so the message is not passed on.
bool MaskModalDialogControl::AcceptMaskMessage(const std::string& message) {
    std::string rest = message;
    if (String::IsHeadCut(rest, "set mask to ")) {
        _mask = resourceManager.GetTexture(rest);
        _isMask = true;
    } else if (String::IsHeadCut(rest, "set invert mask to ")) {
        ASSERT(_mask != NULL);
        ASSERT(_isMask);
        _maskInvert = resourceManager.GetTexture(rest);
        if (_mask != NULL && _maskInvert != NULL)
            ASSERT(_maskInvert->GetRectangle().IsEqualToHW(_mask->GetRectangle()));
    } else if (message == "unset mask") {
        _isMask = false;
        _mask = nullptr;
        _maskInvert = nullptr;
    } else if (String::IsHeadCut(rest, "set mask pos to ")) {
        const size_t colonPos = rest.find(':');
        if (!CHECK(colonPos != std::string::npos)) return true;
        // For "set mask pos to 120:40" the window's corner is put at (120, 40), relative to the
        // dialog.
        _maskPos = Point(Int::Parse(rest.substr(0, colonPos)), Int::Parse(rest.substr(colonPos + 1)));
    } else if (String::IsHeadCut(rest, "set mask alpha to ")) {
        _maskAlpha = Float::ParseExact(rest);
    } else {
        return false;
    }
    return true;
}

void MaskModalDialogControl::AcceptMessage(std::string message) {
    // Twelve characters is the length of "instantiate " with its space; building content into a
    // dialog not yet invisible is reported.
    if (message.compare(0, 12, "instantiate ") == 0) ASSERT(_showingState == STATE_INVISIBLE);
    if (AcceptMaskMessage(message) || AcceptDialogMessage(message)) return;
    MessageReceiver::AcceptMessage(message);
}

void MaskModalDialogControl::DrawBackdrop(float rate) {
    const Point p = GetScreenPos();
    if (!_isMask) {
        AlphaScope alpha(Render::device, float(_maxBlackAlpha) * rate / 255.0f);
        ColorScope black(Render::device, Color(0, 0, 0, 255));
        TextureOffScope flat(Render::device);
        Render::device.DrawRect(p.x, p.y, 800, 600);
        return;
    }
    ASSERT(_maskInvert != NULL);
    MatrixScope matrix(Render::device);
    // The window's coordinates are relative to the dialog.
    Render::device.Translate(float(p.x), float(p.y), 0.0f);
    AlphaScope alpha(Render::device, float(_maxBlackAlpha) * rate / 255.0f);
    ColorScope black(Render::device, Color(0, 0, 0, 255));
    DrawAroundMask();
}

void MaskModalDialogControl::DrawAroundMask() {
    // An unknown mask picture (reported when it was looked up) leaves a window of no size.
    const Rect mask = _mask != NULL ? _mask->GetRectangle() : Rect();
    const int x0 = _maskPos.x, y0 = _maskPos.y;
    const int x1 = x0 + mask.width, y1 = y0 + mask.height;
    // A 3 x 3 grid over the 800 x 600 screen without its centre cell, the window: with a 100 x 50
    // mask at (300, 200), the middle column runs from x 300 to 400 and the middle row from y 200
    // to 250.
    const struct {
        int left, bottom, right, top;
    } around[] = {{0, 0, x0, y0}, {0, y0, x0, y1}, {0, y1, x0, 600}, {x0, 0, x1, y0}, {x0, y1, x1, 600},
        {x1, 0, 800, y0}, {x1, y0, 800, y1}, {x1, y1, 800, 600}};
    {
        TextureOffScope flat(Render::device);
        for (const auto& r : around) {
            if (r.right - r.left > 0 && r.top - r.bottom > 0)
                Render::device.DrawRect(r.left, r.bottom, r.right - r.left, r.top - r.bottom);
        }
    }
    if (_mask != NULL) _mask->Draw(Point(x0, y0));
    // The inverted picture gets alpha 1 - _maskAlpha: 1 gives 0 and hides it, 0.4 gives 0.6.
    AlphaScope blend(Render::device, 1.0f - _maskAlpha);
    if (_maskInvert != NULL) _maskInvert->Draw(Point(x0, y0));
}

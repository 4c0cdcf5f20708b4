#include "gui/help/ExpandingControl.h"

#include "core/messages/MessageServer.h"
#include "core/report/ReportError.h"
#include "core/xml/ElementReader.h"
#include "core/xml/model/XmlElement.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderScopes.h"
#include "engine/window/ComingChanges.h"
#include "gui/framework/input/MouseDownEvent.h"
#include "gui/framework/input/MouseMoveEvent.h"
#include "gui/framework/input/MouseUpEvent.h"
#include "gui/help/FadeTimer.h"
#include "gui/pictures/PictureLookup.h"

#include <algorithm>

namespace {

ObjectWeakPointer<XmlElement> OptionalChild(const ObjectWeakPointer<XmlElement>& xe, const char* name) {
    return ObjectWeakPointer<XmlElement>(ElementReader(xe).FindChild(name).GetElement());
}

}  // namespace

ExpandingControl::ExpandingControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
    : FixedChildrenListControl(parent, xe), MessageReceiver(xe), _textures(OptionalChild(xe, "TextureContainer")),
      _path(OptionalChild(xe, "PathMover")), _alphaChanger(OptionalChild(xe, "AlphaChanger")),
      _scaleChanger(OptionalChild(xe, "ScaleChanger")) {
    const ElementReader reader(xe);
    _movable = reader.GetBoolOrDef("movable", true) ? 1.0f : 0.0f;
    _visibleTime = reader.GetFloatOrDef("visibleTime", 0.0f);
    _hideByClick = reader.GetBoolOrDef("hideByClick", false);
    if (const ElementReader resizeable = reader.FindChild("resizeable")) {
        const ObjectSmartPointer<Texture> top =
            LookUpTexture(resizeable, "textureTopId", resizeable.GetString("textureTopId"));
        _bottomTexture = LookUpTexture(resizeable, "textureBottomId", resizeable.GetString("textureBottomId"));
        _height = resizeable.GetSize("height");
        if (top != NULL) {
            _topTexture = top;
            _topMesh = ObjectSmartPointer<TextureMesh>(new TextureMesh(UsingPointer<Texture>(top), 1, 2, 1.0f, 1.0f));
        }
    }
    if (const ElementReader times = reader.FindChild("actionsTime")) {
        _showTime = times.GetFloat("showTime");
        _hideTime = times.GetFloat("hideTime");
        _waitTime = times.GetFloat("waitTime");
    }
    // A panel with nothing to point at (a tip standing on its own) has no arrow.
    if (const ElementReader arrow = reader.FindChild("directArrow"))
        _directArrow = ObjectSmartPointer<DirectArrow>(new DirectArrow(arrow));
    const ElementReader onClose = reader.GetChild("onClose");
    _onCloseReceiver = onClose.GetString("receiver");
    _onCloseMessage = onClose.GetString("message");
    if (const ElementReader pause = reader.FindChild("pause")) {
        _hasPause = true;
        _pauseReceiver = pause.GetString("name");
    }

    if (HasBody()) {
        // The bottom picture at the body's origin; the lower half of the top picture stretches
        // from there to half its height below the top, and its upper half keeps its size.
        const float bh = float(_bottomTexture->GetRectangle().height);
        const float th = float(_topTexture->GetRectangle().height);
        const float ys[3] = {bh, float(_height) - th / 2.0f, float(_height)};
        for (int i = 0; i <= 1; ++i)
            for (int j = 0; j <= 2; ++j)
                _topMesh->GetPosition(i, j) = FPoint(_topMesh->GetGridPoint(i, j).GetX(), ys[j]);
    }
}

ExpandingControl::~ExpandingControl() = default;

void ExpandingControl::AcceptMessage(std::string message) {
    if (message == "show") {
        ASSERT(_state == INVISIBLE_STATE);
        _state = SHOWING_STATE;
        _flare = NewFadeTimer(_showTime);
        if (_hasPause) SendMessage(_pauseReceiver, "Pause hint");
    } else if (message == "hide") {
        if (_state == VISIBLE_STATE) {
            _state = HIDING_STATE;
            _flare = NewFadeTimer(_hideTime);
            if (_hasPause) SendMessage(_pauseReceiver, "Continue hint");
        }
        // In every state: whoever waits for the hint to close hears of it when it would have.
        _timedMessages.Add(_onCloseReceiver, _onCloseMessage, _hideTime, false);
    } else {
        MessageReceiver::AcceptMessage(message);
    }
}

void ExpandingControl::Update(float dt) {
    _timedMessages.Update(dt);
    if (_state == INVISIBLE_STATE) return;
    // Never reset: the time the hint has been on screen since it was built.
    _waitTime -= dt;
    if (_flare != NULL) {
        _flare->Update(dt);
        if (_flare->HasFlared()) {
            if (_state == SHOWING_STATE) _state = VISIBLE_STATE;
            if (_state == HIDING_STATE) _state = INVISIBLE_STATE;
        }
    }
    FixedChildrenListControl::Update(dt);
    if (_directArrow != NULL) _directArrow->Update(dt);
    if (_visibleTime > 0.0f) {
        _visibleTime -= dt;
        // Down to 0, not below it: a countdown that lands on 0 exactly would otherwise stop
        // there and never hide the hint. Once at or below 0 it no longer counts, so this is once.
        if (_visibleTime <= 0.0f) AcceptMessage("hide");
    }
    if (_visibleTime > 0.0f) ComingChanges::Announce(_visibleTime);
}

void ExpandingControl::GetFade(float& alpha, float& scale, FPoint& offset) const {
    alpha = 1.0f;
    scale = 1.0f;
    offset = FPoint();
    if (_state != SHOWING_STATE && _state != HIDING_STATE) return;
    const float t = _flare != NULL ? _flare->GetPosition() : 1.0f;
    const float p = _state == SHOWING_STATE ? t : 1.0f - t;
    alpha = std::min(std::max(_alphaChanger.GetValue(p), 0.0f), 1.0f);
    scale = _scaleChanger.GetValue(p);
    offset = _path.GetValue(p);
}

void ExpandingControl::Draw() {
    if (_state == INVISIBLE_STATE) return;
    float alpha, scale;
    FPoint offset;
    GetFade(alpha, scale, offset);
    RenderDevice& device = Render::device;
    MatrixScope matrix(device);
    device.Translate(offset.GetX(), offset.GetY(), 0.0f);
    AlphaScope fade(device, alpha);
    // The arrow moves with the path but keeps its size.
    if (_directArrow != NULL) _directArrow->Draw();
    const Point screen = GetScreenPos();
    if (HasBody()) {
        const Rect bottom = _bottomTexture->GetRectangle();
        const float cx = float(screen.x) + float(bottom.width) / 2.0f;
        const float cy = float(screen.y) + float(bottom.height) / 2.0f;
        device.Translate(cx, cy, 0.0f);
        device.Scale(scale, scale, 1.0f);
        device.Translate(-cx, -cy, 0.0f);
    }
    {
        MatrixScope body(device);
        device.Translate(float(screen.x), float(screen.y), 0.0f);
        if (HasBody()) {
            _topMesh->Draw();
            _bottomTexture->Draw(Point(0, 0));
        }
        _textures.Draw(Point(0, 0));
    }
    FixedChildrenListControl::Draw();
}

bool ExpandingControl::HitTest() {
    if (_movable == 0.0f || !HasBody()) return false;
    const Point local = GetMousePos() - GetScreenPos();
    for (const TextureContainer::Entry& entry : _textures.GetEntries())
        if (IsOpaqueAt(entry.texture, local, entry.position)) return true;
    const Rect top = _topTexture->GetRectangle();
    const Rect bottom = _bottomTexture->GetRectangle();
    if (_topTexture->IsOpaque(local.x, local.y - (_height - top.height))) return true;
    if (_bottomTexture->IsOpaque(local.x, local.y)) return true;
    // The stretched middle of the top picture.
    return 0 <= local.x && local.x < bottom.width && bottom.height <= local.y && local.y <= _height - top.height;
}

void ExpandingControl::MouseMove(ObjectWeakPointer<MouseMoveEvent> event) {
    MouseMoveEvent* move = event.GetIfAlive();
    if (!CHECK(move != NULL)) return;
    RememberMousePos(move->GetMousePos());
    if (_state != VISIBLE_STATE) return;
    FixedChildrenListControl::MouseMove(event);
    const PressCapture::Holder holder = _press.Confirm(*move);
    if (holder != PressCapture::NOBODY) {
        if (holder == PressCapture::THIS_CONTROL) {
            move->RequestPressedCursor();
            MoveToScreenPosition(GetMousePos() - _dragOffset);
            if (GetMousePos() != _dragStartMousePos) _dragMoved = true;
        } else if (!move->IsMouseHandled() && HitTest()) {
            // Another control holds the press: the panel still hides what lies under it.
            move->SetMouseHandled();
        }
        return;
    }
    if (!move->IsMouseHandled() && HitTest()) {
        move->SetMouseHandled();
        move->RequestActiveCursor();
    }
}

void ExpandingControl::MouseDown(ObjectWeakPointer<MouseDownEvent> event) {
    MouseDownEvent* down = event.GetIfAlive();
    if (!CHECK(down != NULL)) return;
    if (_state != VISIBLE_STATE) return;
    FixedChildrenListControl::MouseDown(event);
    if (_hideByClick) {
        // The first press anywhere, also on a child, hides the hint a moment later.
        _visibleTime = 0.1f;
        _hideByClick = false;
        return;
    }
    // Picked up by a click in place, the hint still holds the press the next one comes in.
    if (down->IsMouseCaptured() || !_press.IsFree(*down)) return;
    if (HitTest()) {
        _press.Take(*down);
        _dragOffset = GetMousePos() - GetScreenPos();
        _dragStartMousePos = GetMousePos();
        _dragMoved = false;
    } else if (_waitTime <= 0.0f && _movable != 0.0f) {
        AcceptMessage("hide");
    }
}

void ExpandingControl::MouseUp(ObjectWeakPointer<MouseUpEvent> event) {
    MouseUpEvent* up = event.GetIfAlive();
    if (!CHECK(up != NULL)) return;
    if (_state != VISIBLE_STATE) return;
    FixedChildrenListControl::MouseUp(event);
    if (up->IsMouseCaptured() && _press.IsHeld() && !_dragMoved) {
        // Picked up without a move: it keeps the press and follows the mouse until a release
        // after a move puts it down.
        ASSERT(_dragStartMousePos == GetMousePos());
        return;
    }
    _press.Release(*up);
}

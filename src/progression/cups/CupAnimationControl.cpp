/*
 * Lights a row of frame pictures one at a time on a fixed period, then darkens them all and
 * repeats, while the control stands at its active screen position. Each frame fades between its
 * normal and active textures through its own smooth changer, which Update steps and Draw paints at
 * the frame's offset from the control.
 */
#include "progression/cups/CupAnimationControl.h"

#include "core/report/ReportError.h"
#include "core/xml/ElementReader.h"
#include "core/xml/ReadCoordinate.h"
#include "engine/resources/ResourceManager.h"
#include "engine/window/ComingChanges.h"

CupAnimationControl::CupAnimationControl(
    const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
    : MouseTransparentControl(parent, xe) {
    const ElementReader reader(xe);
    _stateChangeTime = reader.GetFloat("stateChangeTime");
    // A period of 0 would light frames without end within one update.
    if (!(_stateChangeTime > 0.0f)) {
        reader.ReportFault("stateChangeTime", "_stateChangeTime > 0.0f");
        _stateChangeTime = 1.0f;
    }
    _activeScreenPos = reader.GetChild("activeScreenPos").GetPoint();
    for (const ElementReader& frameReader : reader.GetChildren("frame")) {
        Frame frame;
        frame.point = Point(ReadCoordinate(frameReader, "x"), ReadCoordinate(frameReader, "y"));
        frame.normal = resourceManager.GetTexture(frameReader.GetString("normalTextureId"));
        frame.active = resourceManager.GetTexture(frameReader.GetString("activeTextureId"));
        frame.changer = ObjectSmartPointer<SmoothTextureChanger>(
            new SmoothTextureChanger(frame.normal, frameReader.GetFloat("textureChangeTime")));
        _frames.push_back(frame);
    }
}

void CupAnimationControl::AllToNormal() {
    for (Frame& frame : _frames) frame.changer->ChangeTexture(frame.normal);
}

void CupAnimationControl::Update(float dt) {
    _timer += dt;
    const Point screen = GetScreenPos();
    // Away from the active position the cycle restarts from scratch, so the row begins dark and
    // with a full period on return.
    if (screen.x != _activeScreenPos.x || screen.y != _activeScreenPos.y) {
        _state = 0;
        _timer = 0.0f;
        AllToNormal();
    } else {
        // A loop rather than one step, so a long dt catches up on every change it spans.
        while (_timer > _stateChangeTime) {
            _timer -= _stateChangeTime;
            // A round takes one period more than there are frames: with 3 frames and 0.4 s, frames
            // light at 0.4, 0.8 and 1.2 s and all go dark at 1.6 s.
            if (_state == static_cast<int>(_frames.size())) {
                AllToNormal();
                _state = 0;
            } else if (CHECK(_state < static_cast<int>(_frames.size()))) {
                Frame& frame = _frames[static_cast<size_t>(_state)];
                frame.changer->ChangeTexture(frame.active);
                ++_state;
            }
        }
    }
    // Changers are stepped in every case, so fades already started finish even after the panel
    // moves away.
    for (Frame& frame : _frames) frame.changer->Update(dt);
    // Tells ComingChanges how many seconds remain until the next state change.
    ComingChanges::Announce(_stateChangeTime - _timer);
}

void CupAnimationControl::Draw() {
    const Point screen = GetScreenPos();
    for (Frame& frame : _frames) frame.changer->Draw(screen.x + frame.point.x, screen.y + frame.point.y);
}

#include "gui/motion/FrameChangerControl.h"

#include "core/report/ReportError.h"
#include "core/xml/ElementReader.h"
#include "core/xml/model/XmlElement.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderScopes.h"
#include "engine/window/ComingChanges.h"
#include "gui/framework/FixedChildrenListControl.h"
#include "gui/framework/input/MouseDownEvent.h"

#include <algorithm>
#include <cmath>

FrameChangerControlData FrameChangerControlData::Read(const ElementReader& reader) {
    FrameChangerControlData data;
    data.replaceTime = reader.GetFloatOrDef("replaceTime", 0.0f);
    data.stayLastFrame = reader.GetBoolOrDef("stayLastFrame", false);
    bool started = false;
    for (const ElementReader& frame : reader.GetChildren()) {
        started = started || frame.GetName() == "frame";
        if (!started) continue;
        Frame read;
        read.element = frame.GetElement();
        read.skiped = frame.GetBoolOrDef("skiped", false);
        read.pause = frame.GetFloat("pause");
        // A pause that never runs out would hold the sequence, and a skip, for ever.
        if (!std::isfinite(read.pause)) {
            frame.ReportFault("pause", "std::isfinite(pause)");
            read.pause = 0.0f;
        }
        data.frames.push_back(read);
    }
    return data;
}

FrameChangerControl::FrameChangerControl(
    const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
    : Control(parent, xe) {
    const FrameChangerControlData data = FrameChangerControlData::Read(ElementReader(xe));
    _replaceTime = data.replaceTime;
    _stayLastFrame = data.stayLastFrame;
    const ObjectWeakPointer<Control> self(this);
    for (const FrameChangerControlData::Frame& frame : data.frames) {
        _frames.push_back(ObjectSmartPointer<Control>(
            new FixedChildrenListControl(self, ObjectWeakPointer<XmlElement>(frame.element))));
        _frameInfos.push_back(FrameInfo{frame.pause, frame.skiped});
    }
}

void FrameChangerControl::Update(float dt) {
    _isFrameChanged = false;
    const unsigned n = static_cast<unsigned>(_frames.size());
    unsigned& i = _currentFrame;
    if (i >= n) return;
    if (_stayLastFrame && i == n - 1) {
        _frames[i]->Update(dt);
        _frameInfos[i].pause -= dt;
        return;
    }
    // The next frame starts running during the cross-fade.
    if (_frameInfos[i].pause <= _replaceTime && i + 1 < n) {
        _frames[i + 1]->Update(dt);
        _frameInfos[i + 1].pause -= dt;
    }
    _frames[i]->Update(dt);
    _frameInfos[i].pause -= dt;
    if (_frameInfos[i].pause < 0) {
        ++i;
        _isFrameChanged = true;
    }
    if (i < n) ComingChanges::Announce(_frameInfos[i].pause - _replaceTime);
}

void FrameChangerControl::Draw() {
    const unsigned n = static_cast<unsigned>(_frames.size());
    const unsigned i = _currentFrame;
    if (i >= n) return;
    const float pause = _frameInfos[i].pause;
    if (pause > _replaceTime || (_stayLastFrame && i == n - 1)) {
        _frames[i]->Draw();
        return;
    }
    if (i + 1 < n) _frames[i + 1]->Draw();
    // Without a cross-fade time a frame whose pause has run down to exactly 0 is a finished fade:
    // the next frame shows at full alpha and this one no more (the share would be 0 / 0).
    const float share = _replaceTime > 0 ? std::max(0.0f, pause) / _replaceTime : 0.0f;
    AlphaScope fade(Render::device, share);
    _frames[i]->Draw();
}

void FrameChangerControl::MouseDown(ObjectWeakPointer<MouseDownEvent> event) {
    MouseDownEvent* down = event.GetIfAlive();
    if (!CHECK(down != NULL)) return;
    const unsigned n = static_cast<unsigned>(_frames.size());
    if (_currentFrame >= n) return;
    if (_frameInfos[_currentFrame].skiped) {
        // Fast-forwarded in small steps, so the next frame starts with its own time already
        // reduced by the cross-fade part.
        _isFrameChanged = false;
        while (!_isFrameChanged && _currentFrame + 1 < n) Update(0.05f);
    }
    if ((_isFrameChanged || _frameInfos[_currentFrame].pause > 0) && !down->IsMouseCaptured()) down->CaptureMouse();
    _isFrameChanged = false;
}

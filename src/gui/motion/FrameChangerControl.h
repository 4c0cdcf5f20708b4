#pragma once
#include "core/object/ObjectSmartPointer.h"
#include "gui/framework/Control.h"

#include <vector>

class ElementReader;

// What a FrameChangerControl element says: "replaceTime" (seconds of each cross-fade, 0 when
// missing), "stayLastFrame" ("true" keeps the last frame for good; false when missing), and the
// frames: the first child named "frame" and every element after it, whatever its name, each with
// "pause" (seconds it stays, required) and "skiped" ("true": a click may skip it; false when
// missing), and its own "position" and "children".
struct FrameChangerControlData {
    struct Frame {
        XmlElement* element = nullptr;  // built as a FixedChildrenListControl
        float pause = 0.0f;
        bool skiped = false;
    };

    float replaceTime = 0.0f;
    bool stayLastFrame = false;
    std::vector<Frame> frames;

    static FrameChangerControlData Read(const ElementReader& reader);
};

// Shows a sequence of frames, each a list of controls, for set times. During the last
// "replaceTime" seconds of a frame the next one already runs and shows beneath it while it fades
// out. After the last frame nothing is shown, or the last frame stays. A press while a frame is
// shown is kept from the controls behind; on a frame that may be skipped it fast-forwards to the
// next frame at once (never from the last one). The frames take no mouse input.
class FrameChangerControl : public Control {
public:
    FrameChangerControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe);

    void MouseDown(ObjectWeakPointer<MouseDownEvent> event) override;
    void MouseUp(ObjectWeakPointer<MouseUpEvent>) override {}
    void MouseMove(ObjectWeakPointer<MouseMoveEvent>) override {}
    void Draw() override;
    void Update(float dt) override;

    unsigned GetCurrentFrame() const { return _currentFrame; }

private:
    struct FrameInfo {
        float pause;
        bool skiped;
    };

    std::vector<ObjectSmartPointer<Control>> _frames;
    std::vector<FrameInfo> _frameInfos;
    unsigned _currentFrame = 0;
    float _replaceTime;
    bool _stayLastFrame;
    bool _isFrameChanged = false;
};

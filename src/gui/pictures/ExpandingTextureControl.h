#pragma once
#include "core/math/SplinePath.h"
#include "core/messages/MessageReceiver.h"
#include "gui/pictures/SingleTextureControl.h"

#include <string>

// A picture (with its children) that grows out of its centre on "show", stays three seconds and
// shrinks away again. A press anywhere while it is fully shown starts the shrink at once; "show"
// while it shrinks grows it back from the size it has, "show" while shown starts the three
// seconds again. It takes no press and its children get no mouse input. Registered under the name
// of its child "messageReceiver".
class ExpandingTextureControl : public SingleTextureControl, public MessageReceiver {
public:
    ExpandingTextureControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe);

    void MouseDown(ObjectWeakPointer<MouseDownEvent> event) override;
    void MouseUp(ObjectWeakPointer<MouseUpEvent>) override {}
    void MouseMove(ObjectWeakPointer<MouseMoveEvent>) override {}
    void Draw() override;
    void Update(float dt) override;

    // "show"; every other message is the default's (reported as not handled).
    void AcceptMessage(std::string message) override;

    // Seconds into the cycle: growing in [0, 1), shown in [1, 4], shrinking in (4, 5), hidden
    // from 5 on (where it starts).
    float GetTime() const { return _time; }

private:
    float _time;
    SplinePath<float> _scaleCurve;
};

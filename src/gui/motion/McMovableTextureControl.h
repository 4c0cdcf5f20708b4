#pragma once
#include "core/messages/MessageReceiver.h"
#include "core/object/UsingPointer.h"
#include "engine/textures/Texture.h"
#include "gui/framework/Control.h"
#include "gui/framework/input/MousePosRememberer.h"

#include <string>

// The drag image of a drag that another control started: that control holds the press and tells
// this one, by "show " + texture id and then "reply to " + its own receiver name, which picture
// to carry and whom to answer. Shown, the picture's centre follows the mouse, the capture is
// kept alive with the pressed cursor, and the first release after the mouse went more than 3
// units from where "show" found it (or a right press) ends the drag: "mouse up" to the caller and
// the picture goes. A release nearer than that is a click and changes nothing. "hide" takes the
// picture away without an answer. It reads "position" and "messageReceiver".
class McMovableTextureControl : public Control, public MessageReceiver, public MousePosRememberer {
public:
    McMovableTextureControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe);

    void MouseDown(ObjectWeakPointer<MouseDownEvent> event) override;
    void MouseUp(ObjectWeakPointer<MouseUpEvent> event) override;
    void MouseMove(ObjectWeakPointer<MouseMoveEvent> event) override;
    void Draw() override;
    void Update(float) override {}

    void AcceptMessage(std::string message) override;

    bool IsShown() const { return _texture != NULL; }
    bool IsMoved() const { return _isMoved; }

private:
    // Sends "mouse up" to the caller and forgets the picture and the caller.
    void EndDrag();

    UsingPointer<Texture> _texture;
    Point _startMousePos;
    bool _isMoved = false;
    std::string _replyTo;
    const float _dragThreshold = 3.0f;
};

#pragma once
#include "core/messages/MessageReceiver.h"
#include "core/object/ObjectSmartPointer.h"
#include "gui/framework/Control.h"

#include <string>

class XmlElement;

// A modal dialog, placed once on a screen, that shows one dialog built from a template on request:
// a black backdrop fades in over the whole screen together with the content, and while it shows,
// no control after it in the event order sees a hover, a press, a key or a character. Messages:
//
//   "instantiate " + name                   builds the template as it stands and fades it in
//   "template " + name                      copies a template to fill in (the prepared copy)
//   "defineText [parameter] value"          fills one parameter of the copy
//   "create instance"                       builds the copy, forgets it and fades it in
//   "hide"                                  fades out; the content goes at the end of the fade
//   "clear"                                 takes the content away at once
//   question "get state"                    "invisible", "starting", "showing" or "hiding"
//
// XML: "position", "messageReceiver", "times" ("starting", "hiding": seconds of the fades),
// "maxBlackAlpha" (0 to 255, the backdrop's alpha when shown; 100 by default).
//
// A content control that sends "clear", "instantiate" or "create instance" at once (not posted)
// is reported, and the content it belongs to lives on until the dispatch is over, since its
// call is still running. "hide" only changes the dialog's state and is welcome from inside.
class ModalDialogControl : public Control, public MessageReceiver {
public:
    // Of a fixed type: a value outside the list (reported wherever it is met) is still a value.
    enum MouseState : int { MOUSE_NOT_CAPTURED = 1, MOUSE_CAPTURED_BY_DIALOG = 2, MOUSE_CAPTURED_BY_A_CHILD = 3 };
    enum ShowingState : int { STATE_INVISIBLE = 11, STATE_STARTING = 12, STATE_SHOWING = 13, STATE_HIDING = 14 };

    ModalDialogControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe);
    ~ModalDialogControl() override;

    void MouseDown(ObjectWeakPointer<MouseDownEvent> event) override;
    void MouseUp(ObjectWeakPointer<MouseUpEvent> event) override;
    void MouseMove(ObjectWeakPointer<MouseMoveEvent> event) override;
    void Draw() override;
    void Update(float dt) override;

    void AcceptMessage(std::string message) override;
    std::string AcceptMessageReply(std::string message) override;

    MouseState GetMouseState() const { return _mouseState; }
    ObjectWeakPointer<Control> GetContent() const { return ObjectWeakPointer<Control>(_rootControl); }

protected:
    // The messages both kinds of dialog share ("clear" is the plain dialog's own); false for a
    // message that is none of them.
    bool AcceptDialogMessage(const std::string& message);
    // Builds the content from the element (the old content goes first) and starts the fade-in.
    void Instantiate(const ObjectWeakPointer<XmlElement>& xe);
    // Takes the content away: at once, or at the end of the dispatch when a call into it runs.
    void ReleaseContent();
    // The backdrop at the rate (0 to 1) of the fade; the whole logical screen here.
    virtual void DrawBackdrop(float rate);

    MouseState _mouseState = MOUSE_NOT_CAPTURED;
    ShowingState _showingState = STATE_INVISIBLE;
    float _time = 0.0f;
    float _startingTime = 0.0f;
    float _hidingTime = 0.0f;
    int _maxBlackAlpha = 100;
    ObjectSmartPointer<Control> _rootControl;
    ObjectSmartPointer<XmlElement> _currentTemplate;

private:
    class ContentCall;

    // The fade's rate for the draw; false when nothing is drawn.
    bool GetRate(float& rate);
    void Hide();
    void Clear();
    // Claims what is left of a move while the dialog shows: the hover, a key, a character.
    static void ClaimRest(MouseMoveEvent& move);

    // True while a call into the content runs.
    bool _isControlFlowInside = false;
};

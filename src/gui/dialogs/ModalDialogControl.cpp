/*
 * Runs a modal dialog as a state machine (invisible, starting, showing, hiding) driven by messages
 * and by the time Update adds. Messages build the content through the control factory, either from
 * a shared template or from a prepared copy filled by defineText, and Update moves _time against
 * the fade lengths read from XML. Draw turns state and _time into a rate from 0 to 1 that scales
 * both the black backdrop and the content. The mouse handlers keep in _mouseState whether the
 * dialog or its content holds a press, and each move seen while the dialog is not invisible is
 * claimed. Every call into the content goes through ContentCall, so content released from inside
 * its own call is handed to DeferredRelease.
 */
#include "gui/dialogs/ModalDialogControl.h"

#include "core/convert/String.h"
#include "core/report/NoThrowAssert.h"
#include "core/report/ReportError.h"
#include "core/xml/ElementReader.h"
#include "core/xml/model/XmlElement.h"
#include "core/xml/model/XmlPointers.h"
#include "engine/render/RenderScopes.h"
#include "engine/window/ComingChanges.h"
#include "gui/framework/factory/ControlFactory.h"
#include "gui/framework/DeferredRelease.h"
#include "gui/framework/input/MouseDownEvent.h"
#include "gui/framework/input/MouseMoveEvent.h"
#include "gui/framework/input/MouseUpEvent.h"
#include "gui/templates/TemplateLib.h"
#include "gui/dialogs/DialogData.h"

#include <utility>

// Marks a call into the content for its length and holds the content meanwhile: whatever the
// call does to the dialog (a close button's "clear"), the content outlives its own call.
class ModalDialogControl::ContentCall {
public:
    // Saves the previous flag and restores it on exit, so a nested call leaves the flag set until
    // the outermost call ends.
    explicit ContentCall(ModalDialogControl& dialog)
        : _dialog(dialog), _content(dialog._rootControl), _wasInside(dialog._isControlFlowInside) {
        _dialog._isControlFlowInside = true;
    }
    ~ContentCall() { _dialog._isControlFlowInside = _wasInside; }
    ContentCall(const ContentCall&) = delete;
    ContentCall& operator=(const ContentCall&) = delete;

    // Null when the dialog had no content as the call began.
    Control* Content() const { return _content != NULL ? _content.operator->() : nullptr; }

private:
    ModalDialogControl& _dialog;
    const ObjectSmartPointer<Control> _content;
    const bool _wasInside;
};

namespace {

// Reports, under the condition's text, a mouse event that should be captured at this point but is
// not.
void CheckCaptured(bool isMouseCaptured) { CHECK_AS(isMouseCaptured, "mouseEvent->IsMouseCaptured()"); }

}  // namespace

ModalDialogControl::ModalDialogControl(
    const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
    : Control(parent, xe), MessageReceiver(xe) {
    // Read reports negative times and replaces them with 0; an alpha outside 0 to 255 is reported
    // but kept.
    const ModalDialogData data = ModalDialogData::Read(ElementReader(xe));
    _startingTime = data.startingTime;
    _hidingTime = data.hidingTime;
    _maxBlackAlpha = data.maxBlackAlpha;
}

ModalDialogControl::~ModalDialogControl() {
    // A prepared copy left from a "template" message that never got its "create instance" is
    // reported here.
    ASSERT_NOTHROW(_currentTemplate == NULL);
    _currentTemplate = nullptr;
    _rootControl = nullptr;
}

// ---------------------------------------------------------------- content

void ModalDialogControl::ReleaseContent() {
    if (_rootControl == NULL) return;
    // _rootControl is emptied before the content is let go; without deferral, old releases the
    // content when this method returns.
    ObjectSmartPointer<Control> old = std::move(_rootControl);
    _rootControl = nullptr;
    // A content control that asked for this at once, rather than posting it, is still inside its
    // own call: the content must outlive the dispatch.
    if (!CHECK(!_isControlFlowInside)) {
        // The failed CHECK above has reported the call from inside; DeferredRelease keeps the
        // content until the dispatch is over.
        DeferredRelease::Release(std::move(old));
        return;
    }
    // Otherwise it goes here, before anything new is built.
}

void ModalDialogControl::Instantiate(const ObjectWeakPointer<XmlElement>& xe) {
    // The old content goes first, deferred when this runs from inside it.
    ReleaseContent();
    TemplateLib::CheckFullyInstantiated(xe);
    _rootControl = ControlFactory::CreateControl(xe, ObjectWeakPointer<Control>(this));
    // The element is checked only after the factory has read it; a null element is skipped.
    if (XmlElement* element = XmlRaw(xe)) element->CheckAllVisited();
    // The fade-in restarts from zero even when the dialog was showing or hiding.
    _time = 0.0f;
    _showingState = STATE_STARTING;
}

// ---------------------------------------------------------------- messages

void ModalDialogControl::Hide() {
    switch (_showingState) {
        case STATE_INVISIBLE:
            // Hiding an invisible dialog does nothing.
            break;
        case STATE_STARTING:
            // The backdrop goes on from where it stands: the fade-out starts at the same rate.
            if (_startingTime > 0.0f) {
                ASSERT(0.0f <= _time && _time < _startingTime);
                // Keeps the rate: with a fade-in of 0.4 s, a fade-out of 0.2 s and _time 0.1, the
                // rate 0.25 gives _time = 0.75 * 0.2 = 0.15, and GetRate then yields 1 - 0.15 /
                // 0.2 = 0.25.
                _time = (1.0f - _time / _startingTime) * _hidingTime;
                // Without a fade-out time there is nothing between 0 and it.
                if (_hidingTime > 0.0f) ASSERT(0.0f < _time && _time <= _hidingTime);
            } else {
                ASSERT(_startingTime == 0.0f);
                ASSERT(_hidingTime >= 0.0f);
                // With no fade-in, the fade-out is put at its end, so the next update makes the
                // dialog invisible.
                _time = _hidingTime;
            }
            _showingState = STATE_HIDING;
            break;
        case STATE_SHOWING:
            _time = 0.0f;
            _showingState = STATE_HIDING;
            break;
        case STATE_HIDING:
        default:
            // Hiding while already hiding is reported and changes nothing.
            ASSERT(false);
            break;
    }
}

void ModalDialogControl::Clear() {
    // No fade: the state, the clock and the mouse state are reset before the content goes, even
    // while a press is held.
    _showingState = STATE_INVISIBLE;
    _time = 0.0f;
    _mouseState = MOUSE_NOT_CAPTURED;
    ReleaseContent();
}

bool ModalDialogControl::AcceptDialogMessage(const std::string& message) {
    std::string rest = message;
    if (String::IsHeadCut(rest, "instantiate ")) {
        // Instantiating over existing content is reported; Instantiate still releases the old
        // content.
        ASSERT(_rootControl == NULL);
        const ObjectWeakPointer<XmlElement> shared = TemplateLib::GetTemplate(rest);
        Instantiate(shared);
    } else if (String::IsHeadCut(rest, "template ")) {
        ASSERT(_currentTemplate == NULL);
        // An empty name is reported, and the message counts as handled with no copy prepared.
        if (!CHECK_AS(rest != "", "templateName != \"\"")) return true;
        _currentTemplate = TemplateLib::CopyTemplate(rest, true);
        ASSERT(_currentTemplate != NULL);
    } else if (String::IsHeadCut(rest, "defineText ")) {
        // defineText without a prepared copy is reported and ignored.
        if (CHECK(_currentTemplate != NULL)) TemplateLib::ApplyDefineTextMessage(_currentTemplate, rest);
    } else if (message == "create instance") {
        ASSERT(_showingState == STATE_INVISIBLE);
        ASSERT(_rootControl == NULL);
        // Without a prepared copy there is nothing to build: the dialog stays as it is.
        if (!CHECK(_currentTemplate != NULL)) return true;
        // Forgotten before the build, so the content may prepare the next copy as it is built.
        const ObjectSmartPointer<XmlElement> copy = std::move(_currentTemplate);
        _currentTemplate = nullptr;
        Instantiate(ObjectWeakPointer<XmlElement>(copy));
    } else if (message == "hide") {
        Hide();
    } else {
        // Unknown messages return false so the caller can pass them on.
        return false;
    }
    return true;
}

void ModalDialogControl::AcceptMessage(std::string message) {
    // "clear" is handled only here and not in AcceptDialogMessage, so a subclass that calls
    // AcceptDialogMessage itself does not get it.
    if (message == "clear") {
        Clear();
    } else if (!AcceptDialogMessage(message)) {
        MessageReceiver::AcceptMessage(message);
    }
}

std::string ModalDialogControl::AcceptMessageReply(std::string message) {
    // Only "get state" is answered here; other questions go to the base receiver.
    if (message != "get state") return MessageReceiver::AcceptMessageReply(message);
    switch (_showingState) {
        case STATE_INVISIBLE:
            return "invisible";
        case STATE_STARTING:
            return "starting";
        case STATE_SHOWING:
            return "showing";
        case STATE_HIDING:
            return "hiding";
    }
    // Reached only for a value outside the four states, which gets an empty answer.
    ASSERT(false);
    return "";
}

// ---------------------------------------------------------------- frames

void ModalDialogControl::Update(float dt) {
    // Only starting and hiding advance _time. The content is updated in every state but invisible,
    // and not on the update that ends the fade-out.
    switch (_showingState) {
        case STATE_INVISIBLE:
            ASSERT(_rootControl == NULL);
            return;
        case STATE_STARTING:
            _time += dt;
            ASSERT(_startingTime >= 0.0f);
            // The overshoot is dropped: with a fade-in of 0.4 and _time at 0.45, the dialog shows
            // and _time restarts at 0.
            if (_time >= _startingTime) {
                _showingState = STATE_SHOWING;
                _time = 0.0f;
            }
            // Announces the rest of the fade (0.3 s at _time 0.1 of 0.4), and only while the
            // fade-in is still running.
            if (_showingState == STATE_STARTING) ComingChanges::Announce(_startingTime - _time);
            break;
        case STATE_SHOWING:
            break;
        case STATE_HIDING:
            _time += dt;
            if (_time >= _hidingTime) {
                _time = 0.0f;
                _showingState = STATE_INVISIBLE;
                // The return skips updating the content that was just released.
                ReleaseContent();
                return;
            }
            break;
        default:
            ASSERT(false);
            return;
    }
    // Runs under ContentCall so content that clears or rebuilds the dialog from its own Update is
    // released late.
    ContentCall call(*this);
    if (Control* content = call.Content()) content->Update(dt);
}

bool ModalDialogControl::GetRate(float& rate) {
    switch (_showingState) {
        case STATE_INVISIBLE:
            return false;
        case STATE_STARTING:
            ASSERT(0.0f <= _time && _time <= _startingTime);
            if (_startingTime > 0.0f) {
                // At _time 0.1 of 0.4 s the rate is 0.25.
                rate = _time / _startingTime;
            } else {
                ASSERT(_startingTime == 0.0f);
                // A zero fade-in draws the dialog fully shown until the next update ends the
                // fade-in.
                rate = 1.0f;
            }
            break;
        case STATE_SHOWING:
            rate = 1.0f;
            return true;
        case STATE_HIDING:
            ASSERT(0.0f <= _time && _time <= _hidingTime);
            // A fade-out of no time has nothing left to show (not 0 / 0).
            rate = _hidingTime > 0.0f ? 1.0f - _time / _hidingTime : 0.0f;
            break;
        default:
            // Nothing sound can be drawn for a state that is none of the four.
            ASSERT(false);
            return false;
    }
    ASSERT(0.0f <= rate && rate <= 1.0f);
    return true;
}

void ModalDialogControl::DrawBackdrop(float rate) {
    // The XML alpha is scaled by the rate: 100 at rate 0.5 gives 100 * 0.5 / 255, about 0.196.
    AlphaScope alpha(Render::device, float(_maxBlackAlpha) * rate / 255.0f);
    ColorScope black(Render::device, Color(0, 0, 0, 255));
    TextureOffScope flat(Render::device);
    // A fixed 800 x 600 from the origin, whatever the dialog's position.
    Render::device.DrawRect(0, 0, 800, 600);
}

void ModalDialogControl::Draw() {
    float rate = 0.0f;
    if (!GetRate(rate)) return;
    DrawBackdrop(rate);
    // The content fades at the backdrop's rate and is drawn after it, so it lies on top.
    AlphaScope alpha(Render::device, rate);
    ContentCall call(*this);
    if (Control* content = call.Content()) content->Draw();
}

// ---------------------------------------------------------------- input

void ModalDialogControl::ClaimRest(MouseMoveEvent& move) {
    // Each flag is set only when not yet set; key and character events arrive as moves and are
    // found by their dynamic type.
    if (!move.IsMouseHandled()) move.SetMouseHandled();
    if (KeyDownEvent* key = dynamic_cast<KeyDownEvent*>(&move)) {
        if (!key->IsKeyHandled()) key->SetKeyHandled();
    } else if (CharEvent* character = dynamic_cast<CharEvent*>(&move)) {
        if (!character->IsCharHandled()) character->SetCharHandled();
    }
}

void ModalDialogControl::MouseDown(ObjectWeakPointer<MouseDownEvent> event) {
    MouseDownEvent* down = event.GetIfAlive();
    if (!CHECK(down != NULL)) return;
    switch (_showingState) {
        case STATE_STARTING:
        case STATE_SHOWING:
            if (_mouseState == MOUSE_NOT_CAPTURED) {
                // Tells a capture made by the content during this call from one made in front of
                // the dialog; in the second case _mouseState stays MOUSE_NOT_CAPTURED.
                const bool wasCaptured = down->IsMouseCaptured();
                {
                    ContentCall call(*this);
                    if (Control* content = call.Content()) content->MouseDown(event);
                }
                if (!down->IsMouseCaptured()) {
                    // A press beside the dialog's buttons is swallowed.
                    down->CaptureMouse();
                    _mouseState = MOUSE_CAPTURED_BY_DIALOG;
                } else if (!wasCaptured) {
                    _mouseState = MOUSE_CAPTURED_BY_A_CHILD;
                }
            } else if (_mouseState == MOUSE_CAPTURED_BY_DIALOG) {
                // A new press while the dialog holds one is reported.
                ASSERT(false);
            } else {
                // The content holds the press, so a further press goes to it.
                CheckCaptured(down->IsMouseCaptured());
                ContentCall call(*this);
                if (Control* content = call.Content()) content->MouseDown(event);
            }
            CheckCaptured(down->IsMouseCaptured());
            break;
        case STATE_HIDING:
            // While hiding, the content gets no new press; the dialog takes any press nobody in
            // front has captured.
            if (_mouseState == MOUSE_NOT_CAPTURED) {
                if (!down->IsMouseCaptured()) {
                    down->CaptureMouse();
                    _mouseState = MOUSE_CAPTURED_BY_DIALOG;
                }
            } else if (_mouseState == MOUSE_CAPTURED_BY_DIALOG) {
                ASSERT(false);
            } else {
                CheckCaptured(down->IsMouseCaptured());
                ContentCall call(*this);
                if (Control* content = call.Content()) content->MouseDown(event);
            }
            CheckCaptured(down->IsMouseCaptured());
            break;
        case STATE_INVISIBLE:
            if (_mouseState == MOUSE_CAPTURED_BY_DIALOG) {
                ASSERT(false);
            } else if (_mouseState == MOUSE_CAPTURED_BY_A_CHILD) {
                // The content went while holding a press; the dialog takes the press over so that
                // its release is handled in MouseUp.
                ASSERT(_rootControl == NULL);
                CheckCaptured(down->IsMouseCaptured());
                _mouseState = MOUSE_CAPTURED_BY_DIALOG;
            }
            break;
        default:
            ASSERT(false);
            break;
    }
}

void ModalDialogControl::MouseUp(ObjectWeakPointer<MouseUpEvent> event) {
    MouseUpEvent* up = event.GetIfAlive();
    if (!CHECK(up != NULL)) return;
    // Lets go of a press the dialog holds.
    auto release = [this, up] {
        CheckCaptured(up->IsMouseCaptured());
        if (up->IsMouseCaptured()) up->ReleaseMouse();
        _mouseState = MOUSE_NOT_CAPTURED;
    };
    switch (_showingState) {
        case STATE_STARTING:
        case STATE_SHOWING:
            if (_mouseState == MOUSE_CAPTURED_BY_DIALOG) {
                CheckCaptured(up->IsMouseCaptured());
                {
                    ContentCall call(*this);
                    // The content still gets the release of a press the dialog swallowed, before
                    // the dialog lets go.
                    if (Control* content = call.Content()) content->MouseUp(event);
                }
                release();
            } else if (_mouseState == MOUSE_CAPTURED_BY_A_CHILD) {
                {
                    ContentCall call(*this);
                    if (Control* content = call.Content()) content->MouseUp(event);
                }
                // The content keeps the press as long as the capture has not been released.
                if (!up->IsMouseCaptured()) {
                    _mouseState = MOUSE_NOT_CAPTURED;
                } else {
                    ASSERT(_mouseState == MOUSE_CAPTURED_BY_A_CHILD);
                }
            }
            break;
        case STATE_HIDING:
            if (_mouseState == MOUSE_CAPTURED_BY_DIALOG) {
                release();
            } else if (_mouseState == MOUSE_CAPTURED_BY_A_CHILD) {
                // A move while hiding has handed the press to the dialog before any release can come.
                ASSERT(false);
            }
            break;
        case STATE_INVISIBLE:
            if (_mouseState == MOUSE_CAPTURED_BY_DIALOG) {
                release();
            } else if (_mouseState == MOUSE_CAPTURED_BY_A_CHILD) {
                ASSERT(_rootControl == NULL);
                // The content went while holding the press, so the dialog lets go of the press in
                // its place.
                release();
            }
            break;
        default:
            ASSERT(false);
            break;
    }
}

void ModalDialogControl::MouseMove(ObjectWeakPointer<MouseMoveEvent> event) {
    MouseMoveEvent* move = event.GetIfAlive();
    if (!CHECK(move != NULL)) return;
    switch (_showingState) {
        case STATE_INVISIBLE:
            // An invisible dialog forgets any press and claims nothing, so the controls after it
            // get the move.
            _mouseState = MOUSE_NOT_CAPTURED;
            return;
        case STATE_STARTING:
        case STATE_SHOWING: {
            if (_mouseState == MOUSE_CAPTURED_BY_DIALOG) move->ConfirmCapture();
            ContentCall call(*this);
            if (Control* content = call.Content()) content->MouseMove(event);
            break;
        }
        case STATE_HIDING:
            // A press that began on the content is carried over to the dialog: the content gets
            // nothing more.
            if (_mouseState == MOUSE_CAPTURED_BY_A_CHILD) _mouseState = MOUSE_CAPTURED_BY_DIALOG;
            if (_mouseState == MOUSE_CAPTURED_BY_DIALOG) move->ConfirmCapture();
            break;
        default:
            ASSERT(false);
            return;
    }
    // Each move that reaches this point is claimed (hover, key and character), so no control after
    // the dialog sees any of them.
    ClaimRest(*move);
}

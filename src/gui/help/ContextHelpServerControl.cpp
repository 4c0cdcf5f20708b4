/*
 * Chooses, builds, times and draws one help control for the client the mouse is on. MouseMove
 * empties the pending request and lets the children run, so a client under the mouse can call
 * RequestHelp. It then compares the result with the previous request and rebuilds or releases the
 * help when they differ. Update advances the rest and since-hide clocks and starts the fade clock
 * _time; Draw paints the help over the children at alpha _speed * _time. MouseMove, Update and
 * Draw each call DropHelpOfGoneClient.
 */
#include "gui/help/ContextHelpServerControl.h"

#include "core/report/ReportError.h"
#include "core/xml/model/XmlElement.h"
#include "core/xml/model/XmlPointers.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderScopes.h"
#include "engine/window/ComingChanges.h"
#include "gui/framework/factory/ControlFactory.h"
#include "gui/framework/DeferredRelease.h"
#include "gui/framework/input/MouseMoveEvent.h"
#include "gui/templates/TemplateLib.h"

#include <utility>

namespace {

// Clients are compared by what they point at; a client that has gone counts as none.
Control* Alive(const ObjectWeakPointer<Control>& control) { return control.GetIfAlive(); }

}  // namespace

ContextHelpServerControl::ContextHelpServerControl(
    const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
    : FixedChildrenListControl(parent, xe) {}

ContextHelpServerControl::~ContextHelpServerControl() { _helpControl = nullptr; }

float ContextHelpServerControl::GetHelpAlpha() const {
    // With _speed 6 the alpha is 0.5 at _time 1/12 s and stays at 1 from 1/6 s on.
    if (_helpControl == NULL || !(_time > 0.0f)) return 0.0f;
    const float alpha = _speed * _time;
    return alpha < 1.0f ? alpha : 1.0f;
}

void ContextHelpServerControl::RequestHelp(const std::string& templateName, const ObjectWeakPointer<Control>& parent,
    const ObjectSmartPointer<HelpTimes>& times) {
    ASSERT(templateName != "");
    // MouseMove empties _newTemplateName before the children run, so a second request in the same
    // move trips this.
    ASSERT(_newTemplateName == "");
    _newTemplateName = templateName;
    _newParent = parent;
    _helpTimes = times;
}

void ContextHelpServerControl::SetInactiveParent(const ObjectWeakPointer<Control>& parent) {
    // MouseMove resets it to null before the children run, so at most one client sets it per move.
    ASSERT(_inactiveParent == NULL);
    ASSERT(parent != NULL);
    _inactiveParent = parent;
}

void ContextHelpServerControl::HideHelpFor(const ObjectWeakPointer<Control>& parent) {
    ASSERT(parent != NULL);
    _hiddenParent = parent;
}

void ContextHelpServerControl::ReleaseHelp() {
    ObjectSmartPointer<Control> help = std::move(_helpControl);
    // Set explicitly so the member is null whatever the move left in it.
    _helpControl = nullptr;
    // The help may have sent something during its last move that is still on its way.
    if (help != NULL) DeferredRelease::Release(std::move(help));
}

void ContextHelpServerControl::DropHelpOfGoneClient() {
    if (_newParent == NULL || Alive(_newParent) != nullptr) return;
    // The client went (rebuilt by a message): its help, which has it as its parent, goes with it,
    // and the next request starts afresh.
    if (_helpControl != NULL && _time > 0.0f) _timeSinceHide = 0.0f;
    ReleaseHelp();
    _time = 0.0f;
    _newTemplateName.clear();
    _newParent = nullptr;
    _helpTimes = nullptr;
}

void ContextHelpServerControl::MouseMove(ObjectWeakPointer<MouseMoveEvent> event) {
    MouseMoveEvent* move = event.GetIfAlive();
    if (!CHECK(move != NULL)) return;
    DropHelpOfGoneClient();
    // The old request is kept for comparison, and the current one is emptied so that only this
    // move's RequestHelp calls fill it. A move that reaches no client leaves it empty.
    const std::string oldTemplateName = _newTemplateName;
    const ObjectWeakPointer<Control> oldParent = _newParent;
    _newTemplateName.clear();
    _inactiveParent = nullptr;

    FixedChildrenListControl::MouseMove(event);

    ASSERT(!(move->IsMouseCaptured() && _newTemplateName != ""));
    // The hidden mark lasts only while the mouse stays on that client. It is cleared when another
    // live client asks, or when the hidden client is neither this move's requester nor its
    // inactive parent.
    if (Alive(_newParent) != nullptr && Alive(_newParent) != Alive(_hiddenParent)) _hiddenParent = nullptr;
    if (Alive(_hiddenParent) != Alive(_newParent) && Alive(_hiddenParent) != Alive(_inactiveParent))
        _hiddenParent = nullptr;
    if (Alive(_newParent) == Alive(_hiddenParent)) {
        _newParent = nullptr;
        _newTemplateName.clear();
    }
    // If the old help was visible, the since-hide clock restarts, so a new help asked for within
    // reshowTime shows at once. The new help starts pending, with _time 0.
    if (_newTemplateName != oldTemplateName || Alive(_newParent) != Alive(oldParent)) {
        if (oldTemplateName != "" && _time > 0.0f) _timeSinceHide = 0.0f;
        if (_newTemplateName == "") {
            ReleaseHelp();
        } else {
            const ObjectWeakPointer<XmlElement> shared = TemplateLib::GetTemplate(_newTemplateName);
            TemplateLib::CheckFullyInstantiated(shared);
            ReleaseHelp();
            _helpControl = ControlFactory::CreateControl(shared, _newParent);
            if (XmlElement* element = XmlRaw(shared)) element->CheckAllVisited();
        }
        _time = 0.0f;
    }

    // Any pointer movement restarts the rest clock, even on the same client; a help already fading
    // in is not stopped, because Update keeps advancing _time once it is above 0.
    if (move->GetMousePos() != _lastMousePos) {
        _hoverTime = 0.0f;
        _lastMousePos = move->GetMousePos();
    }
    if (_helpControl != NULL && _time > 0.0f) {
        // The local counted copy keeps the help alive even if handling the move releases
        // _helpControl.
        const ObjectSmartPointer<Control> help = _helpControl;
        help->MouseMove(event);
    }
}

void ContextHelpServerControl::Update(float dt) {
    ASSERT(dt > 0.0f);
    DropHelpOfGoneClient();
    // With initialTime 0.5, nothing shows after 0.4 s of rest. At 0.5 s _time starts to grow, and
    // from then on it keeps growing whatever the two clocks do.
    _timeSinceHide += dt;
    _hoverTime += dt;
    if (_helpControl != NULL && _helpTimes != NULL &&
        (_hoverTime >= _helpTimes->initialTime || _timeSinceHide <= _helpTimes->reshowTime || _time > 0.0f)) {
        _time += dt;
        ASSERT(_time > 0.0f);
    }
    // While the help is pending, announces the time still to rest: after 0.3 s with initialTime
    // 0.5 it announces 0.2.
    if (_helpControl != NULL && _helpTimes != NULL && !(_time > 0.0f))
        ComingChanges::Announce(_helpTimes->initialTime - _hoverTime);
    FixedChildrenListControl::Update(dt);
}

void ContextHelpServerControl::Draw() {
    // Children first, so the help lands on top of them.
    FixedChildrenListControl::Draw();
    DropHelpOfGoneClient();
    if (_helpControl == NULL || !(_time > 0.0f)) return;
    ASSERT(_speed > 0);
    const ObjectSmartPointer<Control> help = _helpControl;
    const float alpha = _speed * _time;
    if (alpha >= 1.0f) {
        help->Draw();
        return;
    }
    AlphaScope fade(Render::device, alpha);
    help->Draw();
}

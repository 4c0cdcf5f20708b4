#pragma once
#include "core/math/Point.h"
#include "core/object/ObjectSmartPointer.h"
#include "core/object/ObjectWeakPointer.h"
#include "gui/framework/FixedChildrenListControl.h"
#include "gui/help/HelpTimes.h"

#include <string>

// The container near a screen's root that shows the help of its clients: one help at a time,
// built from the template the client under the mouse names, with that client as its parent (so
// its "position" is relative to the client), faded in over 1/6 s and drawn above all the
// server's children. The help itself gets mouse moves while it shows, but no press, release or
// update.
//
// A help comes once the mouse has rested on a client for the client's "initial" time, or at once
// when another help went away at most "reshow" seconds ago; once it fades in, moves do not stop
// it. It goes as soon as a move reaches no client, or another one, or the client's help was
// hidden by message (until the mouse has left that client), or when its client is gone (a client
// rebuilt by a message: the server holds the client's times by a counted pointer, never the
// client itself).
class ContextHelpServerControl : public FixedChildrenListControl {
public:
    ContextHelpServerControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe);
    ~ContextHelpServerControl() override;

    void MouseMove(ObjectWeakPointer<MouseMoveEvent> event) override;
    void Draw() override;
    void Update(float dt) override;

    // What clients call during the server's own mouse move: one request per move.
    void RequestHelp(const std::string& templateName, const ObjectWeakPointer<Control>& parent,
        const ObjectSmartPointer<HelpTimes>& times);
    void SetInactiveParent(const ObjectWeakPointer<Control>& parent);
    // The help of that client goes at the next move and stays away while the mouse stays on it.
    void HideHelpFor(const ObjectWeakPointer<Control>& parent);

    // The help built now (pending or shown), or null; and its opacity, 0 while pending.
    ObjectWeakPointer<Control> GetHelpControl() const { return ObjectWeakPointer<Control>(_helpControl); }
    float GetHelpAlpha() const;

private:
    // Takes away a help whose client has gone since it was asked for.
    void DropHelpOfGoneClient();
    void ReleaseHelp();

    ObjectSmartPointer<Control> _helpControl;
    float _time = 0.0f;
    const float _speed = 6.0f;
    std::string _newTemplateName;
    ObjectWeakPointer<Control> _newParent;
    ObjectSmartPointer<HelpTimes> _helpTimes;
    float _timeSinceHide = 1000.0f;
    Point _lastMousePos;
    float _hoverTime = 0.0f;
    ObjectWeakPointer<Control> _hiddenParent;
    ObjectWeakPointer<Control> _inactiveParent;
};

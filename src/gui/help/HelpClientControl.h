#pragma once
#include "core/object/ObjectSmartPointer.h"
#include "gui/framework/SingleChildControl.h"
#include "gui/help/HelpTimes.h"

#include <string>

class ContextHelpServerControl;
class ElementReader;

// What the help clients share: the monitored control (the first child element of the element's
// "controlToMonitor", required), the times and the mouse move that asks the nearest
// ContextHelpServerControl above for the help.
//
// In every move in which the monitored control takes the hover (no control before it did) and
// nothing holds the capture, an enabled client asks the server for its template; in every move
// in which a capture inside it is confirmed it tells the server it is inactive (so a help hidden
// by message stays hidden while the press inside it goes on). A client without a server above it
// is reported once and asks nothing.
class HelpClientControl : public SingleChildControl {
public:
    void MouseMove(ObjectWeakPointer<MouseMoveEvent> event) override;

    // The nearest server above this client, or null (reported once).
    ContextHelpServerControl* FindServer();

protected:
    HelpClientControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe);

    // Whether the client asks for help now.
    virtual bool IsHelpEnabled() const = 0;
    // Whether a confirmed capture inside it is reported also while the help is off, not only
    // while the mouse is captured.
    virtual bool IsInactiveWhenDisabled() const { return true; }

    // The element "times" of the client.
    void ReadTimes(const ElementReader& client);
    // Looks the template up at once, so a missing or half-filled one is reported when the client
    // gets its name, not when the help is first wanted.
    static void CheckHelpTemplate(const std::string& templateName);

    std::string _templateName;
    ObjectSmartPointer<HelpTimes> _helpTimes;

private:
    bool _isServerMissingReported = false;
};

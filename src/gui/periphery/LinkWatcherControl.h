#pragma once
#include "core/messages/MessageReceiver.h"
#include "gui/framework/MouseTransparentControl.h"

#include <map>
#include <string>

// An invisible control that opens named links (web pages or files) in the program the user chose
// for them when it receives their names as messages: buttons and scripts send it a link name,
// and the table of names and targets comes from the links file its attribute "links" names, so
// targets change without touching the screens. The file's root (any name) holds "link" elements
// with "name" and "value"; a repeated name keeps the last target. Registered under the name of
// its child "messageReceiver"; takes no mouse input and draws nothing.
//
// Only http, https and mailto addresses are opened, and only as the answer of the control the
// player clicked (or the key went to; PlayerAct): a screen can send a link's name without any
// click, a page a click builds can send it from its creation messages, and any other target
// (another scheme, a file) is reported with the link's name and not opened.
// A target goes to the desktop's opener as one argument and never through a shell, and the frame
// does not wait for the opener: one that cannot be started, or ends in failure later, writes the
// error line "ShellExecuteEx failed!" (the latter in the update that finds it ended).
class LinkWatcherControl : public MessageReceiver, public MouseTransparentControl {
public:
    LinkWatcherControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe);

    void Draw() override {}
    void Update(float dt) override;

    // A link name opens its target; every other message is the default's (reported as not
    // handled).
    void AcceptMessage(std::string message) override;
    void OpenLink(const std::string& name, const std::string& target);

private:
    std::string _linksFile;
    std::map<std::string, std::string> _links;
};

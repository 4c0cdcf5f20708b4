#pragma once
// What each receiving control accepts, by the element name that builds it: the messages
// (SendMessage) and the questions (SendMessageReply). A pattern is a whole message, a head
// ending in '*' (the rest is the control's argument), or "*" alone for a control that takes
// any text (a name it looks up among its own data, a stand-in that logs what it gets).
//
// The controls spell these in their AcceptMessage; this copy lets the data check tell a
// misspelt message from a real one without building the screens. A control that learns a
// message the data sends gets its line here, or the check names it.
#include <map>
#include <string>
#include <vector>

namespace gamefolder {

struct Accepts {
    std::vector<std::string> messages;
    std::vector<std::string> questions;
};

const std::map<std::string, Accepts>& AcceptedMessages();

// True when the pattern takes the message. An open message (one a script completes at run
// time, "move to " .. where) is taken when the pattern could take some completion of it.
bool PatternTakes(const std::string& pattern, const std::string& message, bool open);

}  // namespace gamefolder

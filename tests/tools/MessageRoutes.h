#pragma once
// The routes of the game's messages, read from a data folder without building a screen: every
// element with a "receiver" (a button's message, a key, a construction message, a timer's
// delayed message ...) and every SendMessage of the scripts whose receiver is spelt out, or is
// the parameter of a function the data calls with a receiver's name. Each route is held
// against the receivers of the screens it can run on (the screen's file, the files and
// templates it names, and what lives for the whole game) and against what the receiving
// control accepts (AcceptedMessages.h); a "lua:" route against the scripts' functions.
#include <string>
#include <vector>

namespace gamefolder {

struct RouteReport {
    std::vector<std::string> faults;  // one line each: where, the route, what is wrong
    size_t toControls = 0;            // routes held against a control's messages
    size_t toScripts = 0;             // routes to a script function
};

// Checks the data folder root for one language (a folder named after another language, under
// local/ or templates/, is left out; "[locale]" in a file name stands for this one).
RouteReport CheckMessageRoutes(const std::string& root, const std::string& locale);

}  // namespace gamefolder

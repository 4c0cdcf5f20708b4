#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

// Stands in for the script state: every message sent to a "lua:" receiver is noted as
// "Function(argument)", and a test may give a function a body of its own (for example one that
// loads a screen at once, as a script would). Installed by the GUI fixture for each test.
// Once the test writes script functions of its own (GuiTest::Script), a message to a function
// that has no body here but one in the script state runs the script's, and is noted all the same.
class LuaCalls {
public:
    LuaCalls();
    ~LuaCalls();
    LuaCalls(const LuaCalls&) = delete;
    LuaCalls& operator=(const LuaCalls&) = delete;

    void On(const std::string& function, std::function<void(const std::string& argument)> body) {
        _bodies[function] = std::move(body);
    }

    // Takes the "lua:" messages again (making the script state hands them to the state).
    void Install();
    void ForwardToScript(bool forward) { _forwardToScript = forward; }

    std::vector<std::string> calls;

private:
    static void Call(const std::string& function, const std::string& argument);

    std::map<std::string, std::function<void(const std::string&)>> _bodies;
    bool _forwardToScript = false;
};

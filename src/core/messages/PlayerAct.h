#pragma once

// Whether what runs now is the player's own act: the answer of the control the player clicked (or
// the key went to), which alone may reach outside the game (a web page opened). The window's
// input marks the handling of each event (Scope); what runs while it is handled but is no
// control's answer to it is set apart (Apart): controls and definitions being built or torn down
// (a page a click builds, with its creation and destruction messages) and posted messages, which
// any of those may have queued.
class PlayerAct {
public:
    class Scope {
    public:
        Scope() { ++_depth; }
        ~Scope() { --_depth; }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
    };
    class Apart {
    public:
        Apart() { ++_apart; }
        ~Apart() { --_apart; }
        Apart(const Apart&) = delete;
        Apart& operator=(const Apart&) = delete;
    };

    // An event of the player's is being handled (whatever runs on its behalf).
    static bool IsInputHandled() { return _depth > 0; }
    // ... and what runs is a control's own answer to it.
    static bool IsOn() { return _depth > 0 && _apart == 0; }

private:
    static int _depth;
    static int _apart;
};

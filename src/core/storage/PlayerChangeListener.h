#pragma once
#include "core/object/Interface.h"

// A part of a screen that keeps per-player state in the active player's variables. It stores
// that state before every change of player (and every commit) and reloads it afterwards.
//
// Registers itself when built. A concrete listener calls AllowDestructor first thing in its own
// destructor, so its state is stored one last time while the object is still whole.
class PlayerChangeListener : public Interface {
public:
    PlayerChangeListener();
    ~PlayerChangeListener() override;

    virtual void BeforePlayerChange() = 0;
    virtual void AfterPlayerChange() = 0;

    void AllowDestructor();

private:
    bool _isDestructorAllowed;
};

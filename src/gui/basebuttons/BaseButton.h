#pragma once
#include "core/object/Interface.h"

#include <string>

// A light button drawn and fed by its owner rather than by the control tree: the shop's arrows,
// tabs and scroll bar, the item strip, the characters' dialog panels. The owner (usually a
// SafeControl) turns its own mouse calls into these, with positions relative to its screen
// position (logical units, y up); most owners keep their widgets in a BaseButtonManager, which
// decides who is entered, left, pressed and released. The base does nothing; HitTest is each
// kind's own.
class BaseButton : public Interface {
public:
    virtual void Draw() {}
    virtual void Update(float dt) { (void)dt; }
    virtual bool HitTest(int x, int y) = 0;
    virtual void OnEnter() {}
    virtual void OnLeave() {}
    virtual void OnPress() {}
    virtual void OnRelease() {}
    virtual void OnMove(int x, int y) {
        (void)x;
        (void)y;
    }
    // +1 forward, -1 backward.
    virtual void OnWheel(int step) { (void)step; }
    // What the owner tells a single widget; false: not understood.
    virtual bool AcceptMessage(const std::string& message) {
        (void)message;
        return false;
    }

    // The context-help template the owner shows while the widget is hovered ("none": none).
    const std::string& GetContextHelpTemplate() const { return _contextHelpTemplate; }

protected:
    std::string _contextHelpTemplate = "none";
};

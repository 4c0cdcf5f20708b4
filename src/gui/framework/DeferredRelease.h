#pragma once
#include "core/object/Object.h"
#include "core/object/ObjectSmartPointer.h"

// Keeps what the control tree drops during a dispatch alive until the dispatch is over.
//
// A dispatch is one entry point of the root container (an input event, the update, the draw),
// from its start until the messages posted meanwhile are delivered. A control that is dropped
// inside one (a child replaced by a message its own click sent, a screen loaded at once by a
// script that a click called) may still have calls running further up the stack: freeing it
// there would pull the object out from under them. Released through here, it goes only when
// the outermost entry point ends, after the posted messages; outside a dispatch it goes at once.
class DeferredRelease {
public:
    // Drops the caller's link now or, during a dispatch, at the end of it.
    static void Release(ObjectSmartPointer<Object> object);
    // True between BeginDispatch and the matching EndDispatch, nested or not.
    static bool IsDispatching() { return _depth > 0; }

    // The root container's frame: every entry point begins with BeginDispatch and ends with
    // EndDispatch, which (for the outermost one) delivers the posted messages and then frees what
    // was held, repeating while the frees post or hold more. The caller must touch none of its
    // own fields after EndDispatch: a posted message may have replaced its screen.
    static void BeginDispatch() { ++_depth; }
    static void EndDispatch();

    // Held objects, for tests.
    static size_t HeldCount();

private:
    // Frees what is held; false when nothing was.
    static bool ReleaseHeld();

    static int _depth;
};

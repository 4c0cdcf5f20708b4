#pragma once
#include "engine/window/IController.h"

#include <list>

namespace Core {

// The one list that steps every controller. Controllers added while the list is walked wait in
// pending until the frame loop's next flush point, so a walk never sees its list change except
// by its own purges.
class ControllerManager {
public:
    ControllerManager() = default;
    // Controllers still listed at the end are not deleted: some (the effect observer) are not
    // heap objects, and the program ends right after.
    ~ControllerManager() = default;
    ControllerManager(const ControllerManager&) = delete;
    ControllerManager& operator=(const ControllerManager&) = delete;

    // Takes ownership; the controller waits in pending until the next FlushPending.
    void addController(IController* controller);

    // Every pending controller gets Update(0) in order, then joins the end of the running list.
    void FlushPending();

    // Purge, step, purge: a controller that finishes in this step is deleted before the frame
    // goes on, and suspended ones are still asked whether they are finished.
    void Update(float dt);

    bool HasPending() const { return _hasPending; }

    // Deletes every controller, running or pending, that answers finished now. At the end of the
    // program no step comes to purge those that the closing screen stopped (the layered
    // animation's player), and a leak check counts them.
    void ReleaseFinished();

private:
    void Purge();

    std::list<IController*> _running;
    std::list<IController*> _pending;
    bool _hasPending = false;
};

// The program's one manager ("kernel" to scripts).
extern ControllerManager controllerManager;

}  // namespace Core

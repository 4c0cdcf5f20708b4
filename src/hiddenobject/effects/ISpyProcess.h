#pragma once
#include "core/object/Interface.h"

// A short timed piece the play field or the statistics screen shows over the scene (the
// level-complete effect, a bonus text, a statistics row). Kept in an ISpyProcessesLayer, which
// drops it once it is finished.
class ISpyProcess : public Interface {
public:
    virtual bool IsFinished() = 0;
    virtual void Draw() = 0;
    virtual void Update(float dt) = 0;
};

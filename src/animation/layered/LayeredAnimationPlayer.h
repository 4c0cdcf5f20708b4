#pragma once
#include "engine/window/IController.h"

class LayerSet;

// Steps a layered animation once a frame from the controller manager: every object of the set,
// then the script's AnimationDo(dt). The animation control stops it when it goes; the manager
// then deletes it.
class LayeredAnimationPlayer : public IController {
public:
    // Calls the script's AnimationReset.
    explicit LayeredAnimationPlayer(LayerSet* set);

    void Update(float dt) override;
    bool IsFinished() override { return _set == nullptr; }

    // The set is going: from now on the player touches nothing and reports finished.
    void Stop() { _set = nullptr; }

private:
    LayerSet* _set;
};

#pragma once
#include "animation/mesh/BaseSprite.h"
#include "core/motion/FlarePosition.h"
#include "core/object/ObjectSmartPointer.h"
#include "core/object/UsingPointer.h"
#include "core/storage/GlobalLocal.h"
#include "core/storage/PermanentVariableOrDef.h"
#include "engine/textures/Texture.h"

#include <memory>
#include <string>

// A decoration of the tank's background that the player buys: shown while the active player's
// int variable of its name is not 0. When the variable turns on the picture stays hidden for
// 0.55 s (the shop's own show runs then) and fades in over 0.3 s; off hides it at once, and on
// again repeats the entrance. A sprite whose variable is on when it is built shows plainly.
class SpriteVariable : public BaseSprite {
public:
    SpriteVariable(const UsingPointer<Texture>& texture, const std::string& variableName);

    void Update(float dt) override;
    void Draw() override;

private:
    using IntVariable = PermanentVariableOrDef<Local, int>;

    ObjectSmartPointer<IntVariable> _variable;
    UsingPointer<Texture> _texture;
    bool _shown;
    std::unique_ptr<FlarePosition> _flare;  // the entrance while it runs
};

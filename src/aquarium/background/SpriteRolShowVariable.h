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

// A new tank bottom the player buys: shown while the active player's int variable of its name is
// not 0. When the variable turns on, after 0.5 s the sample "dno_buy" plays and the picture rises
// from its bottom edge over 1 s with a soft upper edge; then a glow (the mask, added) rises over
// 0.3 s while the picture dims to 0.6, and both return over another 0.3 s. Off hides it at once;
// on again repeats the entrance; on when it is built shows it plainly and silently.
class SpriteRolShowVariable : public BaseSprite {
public:
    SpriteRolShowVariable(
        const UsingPointer<Texture>& texture, const UsingPointer<Texture>& glow, const std::string& variableName);

    void Update(float dt) override;
    void Draw() override;

private:
    using IntVariable = PermanentVariableOrDef<Local, int>;

    void DrawGlowing(float pictureAlpha, float glowAlpha);
    void DrawRising(float p);

    ObjectSmartPointer<IntVariable> _variable;
    UsingPointer<Texture> _texture;
    UsingPointer<Texture> _glow;
    bool _shown;
    // At most one runs at a time, in this order.
    std::unique_ptr<FlarePosition> _reveal;
    std::unique_ptr<FlarePosition> _glowUp;
    std::unique_ptr<FlarePosition> _glowDown;
};

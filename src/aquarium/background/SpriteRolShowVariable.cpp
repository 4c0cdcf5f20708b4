/*
 * Animates a bought sprite's entrance as a chain of three one-shot flares, advanced in Update and
 * read in Draw. Update detects the variable turning on by comparing it with `_shown`, the value
 * seen last frame. It then starts the reveal and drops any glow still running. When one flare has
 * run out, Update replaces it with the next. Draw chooses the plain, rising or glowing picture
 * from whichever flare exists and is running.
 */
#include "aquarium/background/SpriteRolShowVariable.h"

#include "engine/render/RenderDevice.h"
#include "engine/render/RenderScopes.h"
#include "engine/sound/SoundSample.h"
#include "engine/sound/SoundSystemImpl.h"

#include <algorithm>

namespace {
// A one-shot flare that lasts `life` after a wait of `before`: 0.5 s for the reveal and none for
// the glows.
std::unique_ptr<FlarePosition> Once(float life, float before) {
    return std::make_unique<FlarePosition>(life, true, 0.0f, 0.0f, before);
}
}  // namespace

SpriteRolShowVariable::SpriteRolShowVariable(
    const UsingPointer<Texture>& texture, const UsingPointer<Texture>& glow, const std::string& variableName)
    : _variable(new IntVariable(variableName, 0)), _texture(texture), _glow(glow), _shown(_variable->GetValue() != 0) {}

void SpriteRolShowVariable::Update(float dt) {
    const bool on = _variable->GetValue() != 0;
    // Only an off-to-on change starts the reveal. Clearing both glows makes a repeated entrance
    // start from the beginning.
    if (!_shown && on) {
        _reveal = Once(1.0f, 0.5f);
        _glowUp.reset();
        _glowDown.reset();
    } else if (_reveal) {
        // Read before Update so that the frame the reveal starts running is seen exactly once,
        // which plays the sample once.
        const bool wasFlaring = _reveal->IsFlaring();
        _reveal->Update(dt);
        // The reveal's first moment is the purchase the player hears.
        if (!wasFlaring && _reveal->IsFlaring())
            Sound::soundSystem.PlaySamplePanned("dno_buy", Sound::SoundSample::NO_PAN, false);
        if (_reveal->HasFlared()) {
            _reveal.reset();
            _glowUp = Once(0.3f, 0.0f);
        }
    } else if (_glowUp) {
        _glowUp->Update(dt);
        if (_glowUp->HasFlared()) {
            _glowUp.reset();
            _glowDown = Once(0.3f, 0.0f);
        }
    } else if (_glowDown) {
        _glowDown->Update(dt);
        if (_glowDown->HasFlared()) _glowDown.reset();
    }
    // Kept up to date while off too, so the next switch on is seen as a new change.
    _shown = on;
}

void SpriteRolShowVariable::Draw() {
    if (_variable->GetValue() == 0 || _texture == NULL) return;
    // With p going from 0 to 1, the picture's alpha falls from 1 to 0.6 and the glow's rises from
    // 0 to 0.2. At p = 0.5 they are 0.8 and 0.1.
    if (_glowUp && _glowUp->IsFlaring()) {
        const float p = _glowUp->GetPosition();
        DrawGlowing(1.0f - 0.4f * p, 0.2f * p);
    } else if (_glowDown && _glowDown->IsFlaring()) {
        const float p = _glowDown->GetPosition();
        // The same values traced backwards: at p = 0 the glow is at full strength and at p = 1 it
        // is gone.
        DrawGlowing(1.0f - 0.4f * (1.0f - p), 0.2f * (1.0f - p));
    } else if (!_reveal) {
        _texture->Draw(Point(x, y));
    } else if (_reveal->IsFlaring()) {
        DrawRising(_reveal->GetPosition());
    }
}

void SpriteRolShowVariable::DrawGlowing(float pictureAlpha, float glowAlpha) {
    {
        AlphaScope dim(Render::device, pictureAlpha);
        _texture->Draw(Point(x, y));
    }
    if (_glow == NULL) return;
    BlendScope additive(Render::device, BlendMode::Add);
    AlphaScope glow(Render::device, glowAlpha);
    _glow->Draw(Point(x, y));
}

void SpriteRolShowVariable::DrawRising(float p) {
    // The whole picture fades in twice as fast as it rises and is opaque from p = 0.5.
    AlphaScope fade(Render::device, std::min(2.0f * p, 1.0f));
    const Rect size = _texture->GetRectangle();
    const float w = float(size.width), h = float(size.height);
    const float left = float(x), bottom = float(y);
    // q marks the top of the soft edge. At p = 0.4, q = 0.6: the picture is solid up to 0.4 of its
    // height and fades to clear at 0.6. From p = 2/3 on, q is 1, and at p = 1 the soft band has no
    // height.
    const float q = std::min(1.5f * p, 1.0f);
    const Color solid(255, 255, 255, 255);
    const Color clear(255, 255, 255, 0);
    // Solid part: the texture's range from 0 to p, stretched over height h·p above the sprite's
    // position.
    _texture->DrawQuad(FPoint(left, bottom), solid, FPoint(left + w, bottom), solid, FPoint(left, bottom + h * p),
        solid, FPoint(left + w, bottom + h * p), solid, FloatRect(0, 1, 0, p));
    // Soft part: the texture's range from p to q, its vertex colour going from opaque to
    // transparent.
    _texture->DrawQuad(FPoint(left, bottom + h * p), solid, FPoint(left + w, bottom + h * p), solid,
        FPoint(left, bottom + h * q), clear, FPoint(left + w, bottom + h * q), clear, FloatRect(0, 1, p, q));
}

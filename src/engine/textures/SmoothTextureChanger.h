#pragma once
#include "core/object/Interface.h"
#include "core/object/ObjectWeakPointer.h"
#include "core/object/UsingPointer.h"
#include "engine/textures/Texture.h"

#include <vector>

// Shows one texture at a time and cross-fades to the next when its owner asks for another; it can
// also make a texture glow by pulsing a second texture over it. Buttons and texture-switching
// controls own one each: they ask for their normal, hovered or pressed picture, update it every
// frame and draw it at their position.
//
// Requests queue up: each fade takes the change time, and fades follow one another until the
// queue is empty. Any texture may be empty, which shows nothing (a fade to it fades the picture
// out). Every texture held is in use (uploaded) while it is held.
class SmoothTextureChanger : public Interface {
public:
    SmoothTextureChanger(const ObjectWeakPointer<Texture>& texture, float changeTime);

    // A request for the texture already shown with nothing queued is ignored; a texture already
    // queued drops itself and everything after it from the queue before it is queued again.
    // While the glow may show, the fade starts from exactly what is on screen.
    void ChangeTexture(const ObjectWeakPointer<Texture>& texture);
    // The glow: while the base texture is shown and nothing is queued, the extra texture pulses
    // over it, one pulse per period, up to maxAlpha. A pulse starts only when the free-running
    // cycle wraps, so pulses keep their rhythm when the base comes back.
    void SetFlashing(
        const ObjectWeakPointer<Texture>& base, const ObjectWeakPointer<Texture>& extra, float period, float maxAlpha);

    void Update(float dt);
    // Each texture whole, bottom-left corner at (x, y), its alpha on the render device's stack.
    void Draw(int x, int y);

    // What is on screen, for owners and tests.
    const Texture* GetCurrentTexture() const { return _current.raw; }
    size_t GetQueueLength() const { return _nextTextures.size(); }
    const Texture* GetQueuedTexture(size_t index) const {
        return index < _nextTextures.size() ? _nextTextures[index].raw : nullptr;
    }
    float GetCurrentShare() const { return _currentTextureShare; }
    // The alpha of the extra texture over the base now (0 when no glow shows).
    float GetGlowAlpha() const;

private:
    // A texture in use, and its address to compare by (the pointers compare only with NULL).
    struct Held {
        UsingPointer<Texture> texture;
        const Texture* raw = nullptr;

        Held() = default;
        explicit Held(const ObjectWeakPointer<Texture>& t);
        bool IsSet() const { return raw != nullptr; }
        void Draw(int x, int y) const;
    };

    bool IsGlowPossible() const { return _flashBase.IsSet() && _current.raw == _flashBase.raw; }

    float _fadeSpeed;
    Held _current;
    float _currentTextureShare = 1.0f;
    std::vector<Held> _nextTextures;
    Held _flashBase;
    Held _flashExtra;
    float _flashPeriod = 1.0f;
    float _maxAlpha = 0.0f;
    float _flashTime = 0.0f;
    float _flashCycle = 0.0f;
};

#pragma once
#include "core/math/Point.h"

#include <cstddef>
#include <list>

class RectangleTexture;

// The movies' cross-fade: shows one picture and fades to each queued one in turn, every fade
// lasting 1 / speed seconds (a talking mouth changes at speed 8, 0.125 s a change). Pictures are
// RectangleTextures drawn whole at an integer point; the caller keeps them alive and uploaded.
//
// Unlike the screen controls' SmoothTextureChanger, a picture queued again moves alone to the
// end of the queue (the ones after it stay), and there is no glow. During a fade the picture
// that dominates is drawn underneath at full alphaFactor and the other over it, so the fade never
// shows the background through.
class ME_SmoothTextureChanger {
public:
    // startTexture must be set (a missing one is reported, and nothing shows until a picture is
    // queued); speed in fades a second, above 0.
    ME_SmoothTextureChanger(RectangleTexture* startTexture, float speed);

    // The picture shown with nothing queued is ignored; a picture already waiting leaves its place
    // and joins the end. A missing picture is reported and ignored.
    void ChangeTexture(RectangleTexture* newTexture);
    // The share of the shown picture falls by dt x speed; at 0 the first queued one becomes the
    // shown one (the rest of the step is not carried into the next fade).
    void Update(float dt);
    void Draw(const Point& point);

    // What is on screen, for owners and tests.
    RectangleTexture* GetCurrentTexture() const { return _current.texture; }
    size_t GetQueueLength() const { return _nextTextures.size(); }
    RectangleTexture* GetQueuedTexture(size_t index) const;
    float GetCurrentImageShare() const { return _currentImageShare; }

    float alphaFactor = 1.0f;  // overall opacity, 0 .. 1

private:
    struct Entry {
        RectangleTexture* texture = nullptr;  // not owned
    };

    static void DrawEntry(const Entry& entry, const Point& point, float alpha);

    float _speed;
    Entry _current;
    float _currentImageShare = 1.0f;
    std::list<Entry> _nextTextures;
};

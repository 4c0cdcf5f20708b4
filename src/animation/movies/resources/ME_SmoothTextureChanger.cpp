/*
 * Cross-fades between pictures. ChangeTexture queues them, and Update lowers the shown picture's
 * share and promotes the queue's head when the share runs out. Draw blends the shown picture with
 * that head according to the share.
 */
#include "animation/movies/resources/ME_SmoothTextureChanger.h"

#include "core/report/ReportError.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderScopes.h"
#include "engine/textures/RectangleTexture.h"

ME_SmoothTextureChanger::ME_SmoothTextureChanger(RectangleTexture* startTexture, float speed) : _speed(speed) {
    ASSERT(startTexture != NULL);
    ASSERT(_speed > 0);
    _current.texture = startTexture;
    ASSERT(_nextTextures.size() == 0);
}

// std::list has no indexing, so the walk counts the index down; an index past the queue gives
// null.
RectangleTexture* ME_SmoothTextureChanger::GetQueuedTexture(size_t index) const {
    for (const Entry& entry : _nextTextures)
        if (index-- == 0) return entry.texture;
    return nullptr;
}

void ME_SmoothTextureChanger::ChangeTexture(RectangleTexture* newTexture) {
    // A missing picture used to be queued and drawn through later.
    if (!CHECK(newTexture != NULL)) return;
    // While a queue exists, the shown picture is queued like any other, so the fade can come back
    // to it.
    if (_nextTextures.empty() && newTexture == _current.texture) return;
    for (auto entry = _nextTextures.begin(); entry != _nextTextures.end(); ++entry) {
        if (entry->texture != newTexture) continue;
        _nextTextures.erase(entry);
        break;
    }
    _nextTextures.push_back(Entry{newTexture});
}

void ME_SmoothTextureChanger::Update(float dt) {
    if (_nextTextures.empty()) {
        ASSERT(_currentImageShare == 1.0f);
        return;
    }
    // A step that is no step would push the share above 1 and the fade's alphas out of range.
    if (!CHECK(dt > 0)) return;
    // Speed 8, dt 0.05: the share goes 1, 0.6, 0.2, then -0.2; at that point the head is promoted
    // and the share starts again at 1.
    _currentImageShare -= dt * _speed;
    if (_currentImageShare > 0) return;
    _current = _nextTextures.front();
    _nextTextures.pop_front();
    _currentImageShare = 1.0f;
}

void ME_SmoothTextureChanger::DrawEntry(const Entry& entry, const Point& point, float alpha) {
    if (entry.texture == nullptr) return;
    AlphaScope scope(Render::device, alpha);
    Render::device.BindTexture(*entry.texture);
    entry.texture->Draw(point);
}

void ME_SmoothTextureChanger::Draw(const Point& point) {
    ASSERT(0 <= alphaFactor && alphaFactor <= 1);
    if (_nextTextures.empty()) {
        DrawEntry(_current, point, alphaFactor);
        return;
    }
    const Entry& next = _nextTextures.front();
    const float s = _currentImageShare;
    const bool currentDominates = s >= 0.5f;
    // Share 0.7: the shown picture is drawn at alphaFactor and the next one over it at 0.3 x
    // alphaFactor. Share 0.3: the next one is drawn underneath and the shown one over it at 0.3 x
    // alphaFactor.
    const float a = alphaFactor * (currentDominates ? 1.0f - s : s);
    ASSERT(0 <= a && a <= 1);
    DrawEntry(currentDominates ? _current : next, point, alphaFactor);
    DrawEntry(currentDominates ? next : _current, point, a);
}

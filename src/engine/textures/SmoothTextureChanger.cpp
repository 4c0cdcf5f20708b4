#include "engine/textures/SmoothTextureChanger.h"

#include "core/math/Math.h"
#include "core/report/ReportError.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderScopes.h"

#include <cfloat>
#include <cmath>

SmoothTextureChanger::Held::Held(const ObjectWeakPointer<Texture>& t) : texture(t), raw(t.GetIfAlive()) {}

void SmoothTextureChanger::Held::Draw(int x, int y) const {
    if (raw != nullptr) texture->Draw(Point(x, y));
}

// A change time of 0 (or less) changes at the first update that moves time on.
SmoothTextureChanger::SmoothTextureChanger(const ObjectWeakPointer<Texture>& texture, float changeTime)
    : _fadeSpeed(changeTime > 0 ? 1.0f / changeTime : FLT_MAX), _current(texture) {
    ASSERT(_nextTextures.size() == 0);
}

void SmoothTextureChanger::ChangeTexture(const ObjectWeakPointer<Texture>& texture) {
    Held requested(texture);
    if (_nextTextures.empty() && requested.raw == _current.raw) return;
    if (_nextTextures.empty() && IsGlowPossible()) {
        // The glow may be showing: fade from the extra texture at its present alpha back to the
        // base, then on, so nothing jumps.
        _currentTextureShare = GetGlowAlpha();
        _nextTextures.push_back(_flashBase);
        _current = _flashExtra;
        _flashTime = 0.0f;
    }
    for (size_t i = 0; i < _nextTextures.size(); ++i) {
        if (_nextTextures[i].raw == requested.raw) {
            _nextTextures.erase(_nextTextures.begin() + static_cast<std::ptrdiff_t>(i), _nextTextures.end());
            break;
        }
    }
    _nextTextures.push_back(requested);
}

void SmoothTextureChanger::SetFlashing(
    const ObjectWeakPointer<Texture>& base, const ObjectWeakPointer<Texture>& extra, float period, float maxAlpha) {
    _flashBase = Held(base);
    _flashExtra = Held(extra);
    _flashPeriod = period;
    _maxAlpha = maxAlpha;
    ASSERT(base != NULL);
    ASSERT(extra != NULL);
    ASSERT(_flashBase.raw != _flashExtra.raw);
    ASSERT(period > 0.0f);
    ASSERT(0.0f < maxAlpha && maxAlpha < 1.0f);
    // A period that is not positive would never let the cycle wrap: no glow then.
    if (!(period > 0.0f)) _flashBase = Held();
}

float SmoothTextureChanger::GetGlowAlpha() const {
    if (!IsGlowPossible() || !_nextTextures.empty()) return 0.0f;
    return (1.0f - Math::cos(Math::TWO_PI * _flashTime)) * _maxAlpha * 0.5f;
}

void SmoothTextureChanger::Update(float dt) {
    bool wrapped = false;
    if (_flashBase.IsSet()) {
        _flashCycle += dt / _flashPeriod;
        if (_flashCycle >= 1.0f) {
            wrapped = true;
            _flashCycle -= std::floor(_flashCycle);
        }
    }
    if (_nextTextures.empty()) {
        ASSERT(_currentTextureShare == 1.0f);
        if (IsGlowPossible()) {
            // A glow starts only at a boundary of the cycle, then pulses on, one pulse a period.
            if (_flashTime > 0.0f || wrapped) {
                _flashTime += dt / _flashPeriod;
            } else {
                ASSERT(_flashTime == 0.0f);
            }
        }
        return;
    }
    _flashTime = 0.0f;
    _currentTextureShare -= dt * _fadeSpeed;
    if (_currentTextureShare <= 0.0f) {
        // The excess of the step is dropped: the next fade starts whole.
        _current = _nextTextures.front();
        _nextTextures.erase(_nextTextures.begin());
        _currentTextureShare = 1.0f;
    }
}

void SmoothTextureChanger::Draw(int x, int y) {
    RenderDevice& device = Render::device;
    if (_nextTextures.empty()) {
        _current.Draw(x, y);
        const float glow = GetGlowAlpha();
        if (glow > 0.0f && _flashExtra.IsSet()) {
            AlphaScope alpha(device, glow);
            _flashExtra.Draw(x, y);
        }
        return;
    }
    // The more visible texture is drawn whole underneath, the other over it.
    const Held& next = _nextTextures.front();
    const float s = _currentTextureShare;
    const bool currentBelow = s >= 0.5f;
    const Held& bottom = currentBelow ? _current : next;
    const Held& top = currentBelow ? next : _current;
    const float topAlpha = currentBelow ? 1.0f - s : s;
    if (bottom.IsSet() && top.IsSet()) {
        bottom.Draw(x, y);
        AlphaScope alpha(device, topAlpha);
        top.Draw(x, y);
    } else if (bottom.IsSet()) {
        AlphaScope alpha(device, 1.0f - topAlpha);
        bottom.Draw(x, y);
    } else if (top.IsSet()) {
        AlphaScope alpha(device, topAlpha);
        top.Draw(x, y);
    }
}

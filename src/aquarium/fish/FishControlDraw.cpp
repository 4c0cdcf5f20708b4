// FishControl's drawing: fog by height and depth, the shadow, the landing net of a sale, the
// body with its pill tint, the hearts and wishes at the emotion point, the bubbles and followers.
#include "aquarium/fish/FishControl.h"
#include "aquarium/fish/FishWishes.h"
#include "aquarium/scene/ZOrderControl.h"
#include "core/math/Color.h"
#include "core/math/Math.h"
#include "engine/render/FloatRect.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderScopes.h"

namespace {

// FOG_COLOUR is blended into the fog by height. PILL_TINT is the body colour while a pill works.
const Color FOG_COLOUR(0x7F, 0xC8, 0xC8, 0xFF);
const Color PILL_TINT(0x00, 0xFF, 0xA2, 0xFF);
const Color WHITE(0xFF, 0xFF, 0xFF, 0xFF);

}  // namespace

// The blend is 0 at height 20 and 1 at the top. For example, with maxY 220, y 120 gives 0.5.
float FishControl::FogBlend(float y, float maxY) {
    // A tank whose top is at the fog's base height has no haze band: below it no fog, above it
    // all of it (instead of a division by zero).
    if (maxY <= 20.0f) return y > 20.0f ? 1.0f : 0.0f;
    return Math::clamp(0.0f, 1.0f, (y - 20.0f) / (maxY - 20.0f));
}

void FishControl::Draw() {
    RenderDevice& device = Render::device;
    // The previous fog colour is put back after the body, so trails, puffs, followers and the
    // front of the net draw without fog.
    const Color savedFog = device.GetFogColor();
    device.SetFogColor(LerpColor(savedFog, FOG_COLOUR, FogBlend(_position.y, GetMaxY())));
    device.SetFogEnable(true);
    const float depth = float(_position.z) / float(FRONT_LEVEL);
    float floorLine = 0.0f;
    float screenY = ProjectY(_position.y, depth, &floorLine);
    // In the second half of a lone fish's sale timer it moves with the net: p 0.75 adds 350.
    if (_stateId == SOLD && _followers.empty()) {
        const float p = _actionTimer->GetPosition();
        if (p > 0.5f) screenY += (p - 0.5f) * 1400.0f;
    }
    if (_dropFlare) {
        const float p = _dropFlare->GetPosition();
        // The drop-in offset shrinks with the square of what is left: at p 0.5 a quarter of
        // _dropHeight remains.
        screenY += (1 - p) * (1 - p) * _dropHeight;
    }
    {
        MatrixScope fogDepth(device);
        const Point screen = GetScreenPos();
        // The fog depth comes from the tank's fog rate for the depth key. The scale runs from 0.6
        // at the back to 1.0 at the front.
        device.Translate(float(screen.x), float(screen.y), FogDepth(GetFogRate(FogKey(GetZOrder()))));
        const float scale = 0.6f + 0.4f * depth;
        DrawShadow(floorLine, scale);
        if (_stateId == SOLD) {
            PlaceSaleNet(screenY);
            _net->DrawBack();
        }
        // The body matrix is nested inside the fog depth, so the emotion point is in the body's
        // scaled space. The tint covers DrawBody only.
        MatrixScope body(device);
        device.Translate(_position.x, screenY, 0.0f);
        device.ScaleUniform(scale);
        FPoint emotion;
        {
            ColorScope tint(device, TintColour());
            DrawBody();
            emotion = GetBodyOffset(FPoint(float(_emotionX), float(_emotionY)));
        }
        DrawAnchored(emotion);
    }
    device.SetFogColor(savedFog);
    device.SetFogEnable(false);
    _trail.DrawAll();
    _puffs.Draw(1);
    for (const ObjectSmartPointer<FishSlave>& follower : _followers) follower->Draw();
    if (_stateId == SOLD && _net) _net->DrawFront();
}

Color FishControl::TintColour() const {
    // Phase 1 fades from white into the tint and phase 3 fades back to white, each only while the
    // flare runs. Phases 2 and 3 otherwise hold the tint.
    const bool flaring = _tintFlare && _tintFlare->IsFlaring();
    const float p = _tintFlare ? _tintFlare->GetPosition() : 1.0f;
    if (_tintPhase == 1 && flaring) return LerpColor(WHITE, PILL_TINT, p);
    if (_tintPhase == 3 && flaring) return LerpColor(PILL_TINT, WHITE, p);
    if (_tintPhase == 2 || _tintPhase == 3) return PILL_TINT;
    return WHITE;
}

void FishControl::DrawShadow(float floorLine, float scale) {
    if (_shadow == NULL) return;
    RenderDevice& device = Render::device;
    AlphaScope fade(device, ShadowAlpha(_position.y));
    MatrixScope place(device);
    // The shadow is shifted against the leg's direction by the turn shift, so it stays under the
    // body during a turn.
    const float x = _position.x - float(Math::sign(_pointB.x - _pointA.x)) * _turnShift;
    device.Translate(x, floorLine, 0.0f);
    device.ScaleUniform(scale);
    const Rect box = _shadow->GetRectangle();
    _shadow->DrawAt(FPoint(-float(box.width) / 2, -float(box.height) / 2));
}

void FishControl::DrawAnchored(const FPoint& emotion) {
    FPoint anchor = emotion;
    float side = _pointA.x < _pointB.x ? 1.0f : 0.0f;
    // During a turn the anchor slides from the last emotion point to the new one. side runs
    // between 0 and 1, so the wish cloud flips with the body. For example, a turn time of 1 with
    // 0.25 left gives q 0.75.
    if (_turnTimer > 0.0f && _turnTime > 0.0f) {
        const float q = 1.0f - _turnTimer / _turnTime;
        anchor = _lastEmotion + (emotion - _lastEmotion) * q;
        side = _pointA.x < _pointB.x ? q : 1.0f - q;
    } else {
        // The point outside a turn is kept as the start of the next turn.
        _lastEmotion = emotion;
    }
    RenderDevice& device = Render::device;
    MatrixScope place(device);
    device.Translate(anchor.GetX(), anchor.GetY(), 0.0f);
    _hearts.DrawAll();
    if (_wishes) {
        _wishes->SetOffset(FPoint(0.0f, 0.0f));
        _wishes->Draw(1.0f, Math::clamp(0.0f, 1.0f, side));
    }
}

void FishControl::PlaceSaleNet(float& screenY) {
    // The net is made on the first sold frame.
    if (!_net) _net.reset(new LandingNet());
    const float p = _actionTimer->GetPosition();
    const float turn = float(Math::sign(_pointB.x - _pointA.x)) * _turnShift;
    if (_followers.empty()) {
        // A lone fish's net follows the exit path over the first half of the timer (2p covers the
        // whole path) and then stays on the fish.
        if (p < 0.5f)
            _net->SetPosition(FPoint(_position.x, screenY - turn) + _exitPath.getGlobalFrame(2 * p));
        else
            _net->SetPosition(FPoint(_position.x, screenY));
        return;
    }
    // The net scoops the followers one after the other, then the leader, and lifts them all.
    const float part = 0.75f / 4;
    const FPoint leader(_position.x, screenY);
    std::vector<FPoint> at;
    for (const ObjectSmartPointer<FishSlave>& follower : _followers) {
        const FishPoint& b = follower->GetPointB();
        const FishPoint& a = follower->GetPointA();
        const FishPoint& pos = follower->GetPosition();
        at.push_back(FPoint(pos.x - float(Math::sign(b.x - a.x)) * follower->GetTurnShift(), pos.y));
    }
    if (p >= 0.75f) {
        screenY += (p - 0.75f) * 1400.0f;
        const FPoint lifted(_position.x, screenY);
        _net->SetPosition(lifted);
        for (const ObjectSmartPointer<FishSlave>& follower : _followers) follower->SetCatchMark(lifted, 1.0f);
        return;
    }
    // Each stage takes 0.1875 of the timer. For example, p 0.3 gives stage 1 with q 0.6, the net
    // two thirds of the way from the first follower to the second.
    const int stage = std::min(int(p / part), 3);
    const float q = (p - float(stage) * part) / part;
    FPoint from, to;
    if (stage == 0) {
        const FishPoint& b = _followers[0]->GetPointB();
        const FishPoint& a = _followers[0]->GetPointA();
        const FPoint turnOffset(-float(Math::sign(b.x - a.x)) * _followers[0]->GetTurnShift(), 0.0f);
        from = leader + _exitPath.getGlobalFrame(q) + turnOffset;
        to = at[0];
    } else if (stage < 3) {
        from = at[size_t(stage - 1)];
        to = at[size_t(stage)];
    } else {
        from = at[2];
        to = FPoint(_position.x, screenY - turn);
    }
    const FPoint net = from + (to - from) * q;
    _net->SetPosition(net);
    // Followers already scooped ride with the net; the one being scooped is pulled towards its own
    // spot by q.
    for (int i = 0; i < int(_followers.size()); ++i) {
        if (i < stage)
            _followers[size_t(i)]->SetCatchMark(net, 1.0f);
        else if (i == stage)
            _followers[size_t(i)]->SetCatchMark(at[size_t(i)], q);
    }
}

#pragma once
#include "animation/effects/ParticleEffectHandle.h"
#include "animation/effects/ParticleEffectHolder.h"
#include "animation/mesh/Kroshki.h"
#include "aquarium/comfort/BaseComfort.h"
#include "core/math/CyclicFloat.h"
#include "core/math/FPoint.h"
#include "core/math/Point.h"
#include "core/math/SplinePath.h"
#include "core/object/ObjectSmartPointer.h"
#include "core/object/UsingPointer.h"
#include "engine/textures/Texture.h"
#include "engine/textures/TextureMesh.h"

#include <string>

class ElementReader;

// The fish feeder: a body (back picture, crumbs, front picture) hanging into the tank on a rope
// or on chains, drawn as a 1 x 2 grid mesh whose lower rows follow the body. Bought, it drops in
// from above, lands with a few damped bounces and then keeps moving: on a rope it swings like a
// pendulum whose amplitude and period change now and then, on chains it sways sideways a little.
// The motion is a small hand-made model: a cyclic curve drives the swing or sway, fixed bounce
// curves the landing, and the mesh nodes are placed from them every frame (nothing accumulates).
class FeedComfort : public BaseComfort {
public:
    explicit FeedComfort(const ElementReader& reader);

    void SwitchOn() override;
    void Update(float dt) override;
    // Called by the tank after its clients.
    void Draw();

    bool IsChains() const { return _chains; }
    bool IsSettled() const { return _settled; }
    bool IsLanded() const { return _landed; }
    Point GetCurrentPosition() const { return _current; }
    float GetFallY() const { return _fallY; }
    // The rope's swing amplitude in degrees, the chains' sway amplitude in pixels.
    float GetSwingAmplitude() const { return _amplitude; }
    float GetSwayAmplitude() const { return _swayAmplitude; }
    float GetCycleLife() const { return _cycle.GetLifeTime(); }
    // The rope's angle now, in degrees.
    float GetSwingAngle() const { return _swing.getGlobalFrame(_cycle.GetPhase()); }
    // Null without a rope or chains picture.
    TextureMesh* GetMesh() const { return _mesh == nullptr ? nullptr : _mesh.operator->(); }
    size_t GetRunningEffects() const { return _frontEffects.GetEffectCount() + _backEffects.GetEffectCount(); }

private:
    void ReadTextures(const ElementReader& textures);
    void UpdateRope(float dt);
    void UpdateChains(float dt);
    void PoseRope(float bend);
    void NewSwing();
    void NewSway();
    void SetSwing(float amplitude);
    void SetSway(float amplitude);
    void FinishSwitchOnEffects();
    void MoveNode(int i, int j, const FPoint& offset);
    void DrawRope();
    void DrawBody();
    int FrontHeight() const;
    int FrontWidth() const;

    static constexpr float kRopeDropTime = 1.0f;
    static constexpr float kChainsDropTime = 0.7f;

    ObjectSmartPointer<TextureMesh> _mesh;
    UsingPointer<Texture> _ropeTexture;
    UsingPointer<Texture> _back;
    UsingPointer<Texture> _front;
    ObjectSmartPointer<Kroshki> _crumbs;
    ParticleEffectHolder _frontEffects;
    ParticleEffectHolder _backEffects;
    ParticleEffectHandle _frontStarted;  // finished gracefully on landing
    ParticleEffectHandle _backStarted;
    std::string _frontEffect;
    std::string _backEffect;
    Point _base;
    Point _current;
    FPoint _pivot;
    FPoint _centre;
    float _ropeUp = 63.0f;
    float _ropeWidth = 0.0f;
    float _fallY = 0.0f;
    SplinePath<float> _sway;
    float _swayAmplitude = 0.3f;
    SplinePath<float> _chainsBounce;
    SplinePath<float> _ropeBounce;
    SplinePath<float> _swing;
    float _amplitude = 0.0f;
    CyclicFloat _cycle{3.0f, 0.0f};
    float _landing = 0.0f;
    float _swayPause = 3.0f;
    bool _settled = false;
    bool _landed = false;
    bool _chains = false;
    bool _ropeOnTop = false;
    bool _effectsFinished = true;
};

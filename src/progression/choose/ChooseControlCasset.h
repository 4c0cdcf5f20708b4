#pragma once
#include "core/math/ExactPositionSpline.h"
#include "core/math/Point.h"
#include "core/motion/FlarePosition.h"
#include "core/object/ObjectSmartPointer.h"
#include "core/object/UsingPointer.h"
#include "engine/render/LoadedVertexBuffer.h"
#include "engine/textures/Texture.h"
#include "progression/choose/ChooseControlItem.h"
#include "progression/choose/ModelTexture.h"

#include <memory>
#include <string>

// The second kind of tank item: a 3-D video cassette with a label and two reels. A click sends it
// along a keyed path towards the viewer; at the end its reels turn, the screen darkens between
// two letterbox bars, and it reports that it was chosen. A cut-scene command (the label's resource
// id, through the screen's "From movie ") plays the opposite: from the close-up back into place.
// Until the player's "is show " + label id is true (or a cut-scene brings it) it is hidden.
//
// Reports (each once): "want to send:Choose tank fly cassete" (click), "want to send:Choose tank
// cassete " + label id (the flight's end), "want to send:Cassete on position" (back in place),
// "Ok" (the command was its own), "pse:hide dark" / "pse:show dark" (hover of a darkened one).
class ChooseControlCasset : public ChooseControlItem {
public:
    explicit ChooseControlCasset(const ElementReader& reader);
    ~ChooseControlCasset() override;

    float GetDepth() override { return _depth; }
    float GetX() override { return _path.x; }
    float GetY() override { return _path.y; }
    bool HitTest(int x, int y) override;
    bool IsBusy() override { return _flying; }
    void Draw() override;
    void Update(float dt) override;
    std::string GetMessage() override;
    void AcceptMessage(const std::string& message) override;
    void OnClick() override;
    void OnMouseEnter() override;
    void OnMouseLeave() override;
    bool IsClickable() override { return true; }

    // The reels' turn: angle += speed dt, then the speed climbs by 1.25 a (a = dt x 195) up to
    // 195 degrees a second, or falls by 2.5 a down to 0 while braking; the angle wraps at 360.
    struct Reels {
        static constexpr float kMaxSpeed = 195.0f;
        UsingPointer<Texture> up;
        UsingPointer<Texture> left;
        UsingPointer<Texture> right;
        float angle = 0.0f;
        float speed = 0.0f;
        bool braking = false;
        void Step(float dt);
        void Stop();
        void Draw(float x, float y, float depth) const;
    };

    // What tests read.
    const ExactPositionSpline& GetSample() const { return _path; }
    bool IsShown() const { return _shown; }
    float GetTopBar() const { return _topBar; }
    float GetBottomBar() const { return _bottomBar; }

private:
    void ForwardStep(float dt);
    void ReturnStep(float dt);
    void ApplyTransform();
    void DrawLabel();
    void DrawDarkening();

    static constexpr float kDarkeningTime = 0.6f;
    static constexpr int kBottomBar = 112;
    static constexpr int kTopBar = 47;
    static constexpr int kLabelWidth = 150;

    float _topBar = 0.0f;
    float _bottomBar = 0.0f;
    float _risePerClick = 0.0f;
    float _turnPerClick = 0.0f;
    float _riseOffset = 0.0f;
    float _turnOffset = 0.0f;
    float _depth = 0.0f;
    float _restDepth = 0.0f;
    ExactPositionSpline _path;
    bool _flying = false;
    bool _fromCutScene = false;
    bool _shown = false;
    float _duration = 1.0f;
    float _time = 0.0f;
    std::unique_ptr<FlarePosition> _darkening;
    std::string _label;
    std::string _labelId;
    ObjectSmartPointer<LoadedVertexBuffer> _model;
    ModelTexture _texture;
    std::string _message;
    UsingPointer<Texture> _picture;
    Point _picturePoint;
    bool _darkened = false;
    Reels _reels;
    float _hoverPulse = 1.0f;
    bool _hovered = false;
    float _hoverTime = 0.0f;
};

#pragma once
#include "core/math/Point.h"
#include "core/motion/FlarePosition.h"
#include "gui/framework/MouseTransparentControl.h"
#include "gui/periphery/Bubble.h"

#include <memory>
#include <vector>

class Tentenaki2;

// The animated logo of the title screen: a row of bubbles that grow and rise into place one
// after another (each `delta` of the intro behind its neighbour) while the swaying water plants
// fade in; after the intro of `showTime` seconds everything stays in place and keeps wobbling.
class GameLogoControl : public MouseTransparentControl {
public:
    GameLogoControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe);
    ~GameLogoControl() override;

    void Update(float dt) override;
    void Draw() override;

    // 0 during the intro, 1 once it has ended.
    int GetState() const { return _state; }
    // The show progress bubble `index` is drawn with at the intro's progress f (before clamping):
    // f (n delta + 1) - index delta.
    float BubbleProgress(size_t index, float f) const;

private:
    void DrawPlants();

    float _delta = 0.0f;
    std::unique_ptr<FlarePosition> _showTimer;
    int _state = 0;
    std::vector<Bubble> _bubbles;
    std::vector<std::unique_ptr<Tentenaki2>> _plants;
    std::vector<Point> _plantPositions;
};

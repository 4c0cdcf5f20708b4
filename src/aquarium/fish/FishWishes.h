#pragma once
#include "core/math/FPoint.h"
#include "core/math/Oscillator.h"
#include "core/math/SplinePath.h"
#include "core/motion/FlarePosition.h"
#include "core/object/ObjectSmartPointer.h"
#include "core/object/UsingPointer.h"
#include "engine/textures/Texture.h"

#include <memory>
#include <string>
#include <vector>

// One cloud of a wish bubble (or its icon): it fades in growing from half size after its delay,
// wobbles, and on the burst fades out stretching upwards.
struct WishCloud {
    WishCloud(const FPoint& left, const FPoint& right, const UsingPointer<Texture>& texture, float delay);

    float life = 0.3f;
    FPoint leftAnchor;   // where it sits while the fish faces left
    FPoint rightAnchor;  // and right
    UsingPointer<Texture> texture;
    // The appear flare, later the burst flare.
    std::unique_ptr<FlarePosition> flare;
    SplinePath<float> scale;
    bool hiding = false;
    Oscillator wobble;
};

// The thought bubble over a fish: three clouds of growing size rise from its head, the largest
// carries an icon (a shop item coloured by its category, or a fixed picture), and after the
// showing time they burst one after the other. The kind picks the clouds' colour: "Comfort",
// "Fish", "WaterPlant" or "Wish".
class FishWishes {
public:
    FishWishes(const UsingPointer<Texture>& icon, const std::string& kind, float showingTime);
    FishWishes(const FishWishes&) = delete;
    FishWishes& operator=(const FishWishes&) = delete;

    // A frame counts at most 0.1 s.
    void Update(float dt);
    // Every cloud has burst: the fish drops the bubble.
    bool IsEmpty() const { return _clouds.empty(); }
    // In the current matrix; side 0 for a fish facing left, 1 facing right, between while it
    // turns.
    void Draw(float scale, float side);

    void SetOffset(const FPoint& offset) { _offset = offset; }
    bool IsHiding() const { return _hiding; }
    float GetShowingTime() const { return _showingTime; }
    const std::vector<WishCloud>& GetClouds() const { return _clouds; }
    // Where a cloud sits for a side factor.
    static FPoint AnchorAt(const WishCloud& cloud, float side);

private:
    std::vector<WishCloud> _clouds;
    float _showingTime = 4.0f;
    bool _hiding = false;
    FPoint _offset;
};

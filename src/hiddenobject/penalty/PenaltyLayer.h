#pragma once
#include "core/math/FPoint.h"
#include "core/object/Interface.h"
#include "core/object/ObjectSmartPointer.h"
#include "hiddenobject/penalty/PenaltyBubble.h"
#include "hiddenobject/penalty/PenaltyFish.h"

#include <cstddef>
#include <list>

// The penalty of the play field: up to three penalty fishes and the bubbles they let out. The
// play field updates and draws it every frame and gives it every accepted click first; a click
// it takes (a fish scared, a bubble burst) is neither a find nor a miss.
class PenaltyLayer : public Interface {
public:
    static constexpr std::size_t kMaxFishes = 3;

    // The first fish under the point is scared, else the first bubble bursts; false when neither.
    bool OnClick(const FPoint& point);
    // "bad_fish_appear" plays, and fishes of "penaltyfish2" come until there are three.
    void AddPenaltyFishes(bool waits);
    void AddBubble(float x, float y);
    // The fishes made while a character talked about them start their lives.
    void ReleaseFishes();
    // When the last fish has gone, the bubbles left burst after a random delay each.
    void Update(float dt);
    void Draw();

    const std::list<ObjectSmartPointer<PenaltyFish>>& GetFishes() const { return _fishes; }
    const std::list<ObjectSmartPointer<PenaltyBubble>>& GetBubbles() const { return _bubbles; }

private:
    std::list<ObjectSmartPointer<PenaltyFish>> _fishes;
    std::list<ObjectSmartPointer<PenaltyBubble>> _bubbles;
};

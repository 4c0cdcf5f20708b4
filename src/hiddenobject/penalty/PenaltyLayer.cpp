/*
 * Keeps the penalty fishes and their bubbles in two lists that only this layer changes. Clicks try
 * the fishes before the bubbles. Each update drops the dead of both lists, and it starts the
 * bubbles' kill delays at the moment the fishes run out.
 */
#include "hiddenobject/penalty/PenaltyLayer.h"

#include "core/math/Math.h"
#include "core/storage/GameplayConst.h"
#include "engine/sound/SoundSystemImpl.h"

// Fishes are tried before bubbles, so a fish swimming over a bubble takes the click; within each
// list the earliest added wins.
bool PenaltyLayer::OnClick(const FPoint& point) {
    for (const ObjectSmartPointer<PenaltyFish>& fish : _fishes) {
        if (fish->HitTest(point)) {
            // A fish already leaving still takes the click, silently.
            fish->Scare(true);
            return true;
        }
    }
    for (const ObjectSmartPointer<PenaltyBubble>& bubble : _bubbles) {
        if (bubble->HitTest(point)) {
            bubble->Burst(true);
            Sound::soundSystem.PlaySample("bad_bubble_click");
            return true;
        }
    }
    return false;
}

void PenaltyLayer::AddPenaltyFishes(bool waits) {
    Sound::soundSystem.PlaySample("bad_fish_appear");
    // Adds 3 minus the current count, e.g. two when one fish is left; the sample plays even when
    // three are already there.
    while (_fishes.size() < kMaxFishes)
        _fishes.push_back(ObjectSmartPointer<PenaltyFish>(new PenaltyFish("penaltyfish2", waits)));
}

void PenaltyLayer::AddBubble(float x, float y) {
    _bubbles.push_back(ObjectSmartPointer<PenaltyBubble>(new PenaltyBubble(x, y)));
}

void PenaltyLayer::ReleaseFishes() {
    for (const ObjectSmartPointer<PenaltyFish>& fish : _fishes) fish->Release();
}

void PenaltyLayer::Update(float dt) {
    // The count before the update lets the kill delays be set in just the one update in which the
    // last fish goes, not again in every later frame without fishes.
    const std::size_t before = _fishes.size();
    for (auto it = _fishes.begin(); it != _fishes.end();) {
        (*it)->Update(dt);
        // erase returns the element after the removed one, so the loop neither skips nor revisits
        // a fish.
        it = (*it)->IsDead() ? _fishes.erase(it) : std::next(it);
    }
    if (before > 0 && _fishes.empty()) {
        // Each bubble draws its own delay from the range "PenaltyBubbleKillDelayMin" to
        // "PenaltyBubbleKillDelayMax".
        for (const ObjectSmartPointer<PenaltyBubble>& bubble : _bubbles)
            bubble->SetKillDelay(Math::randomRange(GameplayConst::GetFloat("PenaltyBubbleKillDelayMin"),
                GameplayConst::GetFloat("PenaltyBubbleKillDelayMax")));
    }
    for (auto it = _bubbles.begin(); it != _bubbles.end();) {
        (*it)->Update(dt);
        it = (*it)->IsDead() ? _bubbles.erase(it) : std::next(it);
    }
}

void PenaltyLayer::Draw() {
    // Bubbles are drawn first, so the fishes lie over them.
    for (const ObjectSmartPointer<PenaltyBubble>& bubble : _bubbles) bubble->Draw();
    for (const ObjectSmartPointer<PenaltyFish>& fish : _fishes) fish->Draw();
}

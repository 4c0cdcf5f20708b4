// Fire and forget: holders start effects, the observer steps them (at most 0.1 s a frame) and
// deletes the finished ones; handles read empty afterwards; holders and observer may go in
// either order.
#include "animation/effects/EffectFixture.h"

#include "animation/effects/EffectObserver.h"
#include "animation/effects/ParticleEffectHolder.h"
#include "animation/effects/ParticleEffectWrapperList.h"

#include <memory>

namespace {

class EffectObserverTest : public EffectFixture {
protected:
    void SetUp() override {
        EffectFixture::SetUp();
        Prototype("Finite", Finite());
        Prototype("Infinite", Infinite());
    }
    Core::EffectObserver observer;
};

TEST_F(EffectObserverTest, TheObserverStepsAtMostATenthOfASecondAFrame) {
    ParticleEffectHolder holder(observer);
    ParticleEffectHandle held = holder.StartEffect("Infinite");
    ParticleEffectWrapperList owned;
    ParticleEffect& ownedEffect = owned.AddEffect("Infinite", 0, 0)->_effect;
    observer.Update(0.5f);
    owned.Update(0.5f);
    EXPECT_FLOAT_EQ(held->_time, 0.1f);
    EXPECT_FLOAT_EQ(ownedEffect._time, 0.5f);
    observer.Update(0.04f);
    EXPECT_FLOAT_EQ(held->_time, 0.14f);
    EXPECT_FALSE(observer.IsFinished());
    EXPECT_EQ(observer.name, "EffectObserver");
}

TEST_F(EffectObserverTest, AFinishedEffectIsDeletedAndItsHandleReadsEmpty) {
    ParticleEffectHolder holder(observer);
    ParticleEffectHandle handle = holder.StartEffect("Finite");
    // Callers move the effect and start it again there.
    handle->_x = 120;
    handle->_y = 80;
    handle->Reset();
    EXPECT_EQ(handle->_systems[0]._particles[0].originX, 120);
    for (int frame = 1; frame <= 2; ++frame) {
        observer.Update(0.1f);
        ASSERT_NE(handle.Get(), nullptr) << frame;
    }
    observer.Update(0.1f);  // finds it finished
    EXPECT_EQ(handle.Get(), nullptr);
    EXPECT_FALSE(handle);
    EXPECT_EQ(observer.GetEffectCount(), 0u);
    EXPECT_EQ(holder.GetEffectCount(), 0u);
    CapturedReports reports;
    EXPECT_EQ(handle.operator->(), nullptr);
    EXPECT_TRUE(reports.Contains("effect != NULL"));
}

// An unknown name, or an effect without systems, starts nothing: the holder never keeps an
// effect that shows nothing.
TEST_F(EffectObserverTest, AnUnknownNameShowsTheBoxOnceAndStartsNothing) {
    ParticleEffectHolder holder(observer);
    Prototype("Empty", ParticleEffect());
    CapturedReports reports;
    ParticleEffectHandle first = holder.StartEffect("Nowhere");
    ParticleEffectHandle second = holder.StartEffect("Nowhere");
    ParticleEffectHandle empty = holder.StartEffect("Empty");
    EXPECT_EQ(reports.Count(), 1u);
    EXPECT_TRUE(reports.Contains("Effect Nowhere not found!"));
    EXPECT_FALSE(first);
    EXPECT_FALSE(second);
    EXPECT_FALSE(empty);
    EXPECT_EQ(holder.GetEffectCount(), 0u);
    EXPECT_EQ(observer.GetEffectCount(), 0u);
    holder.StartEffect("Finite");
    EXPECT_EQ(holder.GetEffectCount(), 1u) << "a known effect still starts";
}

TEST_F(EffectObserverTest, FinishAllEndsAtOnceWhileFinishLetsTheParticlesLiveOut) {
    ParticleEffectHolder abrupt(observer), graceful(observer);
    ParticleEffectHandle cut = abrupt.StartEffect("Infinite");
    ParticleEffectHandle faded = graceful.StartEffect("Infinite");
    observer.Update(0.1f);
    abrupt.FinishAll();
    faded->Finish();
    observer.Update(0.01f);
    EXPECT_FALSE(cut);
    ASSERT_TRUE(faded);
    EXPECT_EQ(abrupt.GetEffectCount(), 0u);
    int frames = 1;
    while (faded && frames < 100) {
        observer.Update(0.1f);
        ++frames;
    }
    EXPECT_FALSE(faded);
    EXPECT_GE(frames, 3);
}

TEST_F(EffectObserverTest, PausedEffectsStandStillUntilResumed) {
    ParticleEffectHolder holder(observer);
    ParticleEffectHandle first = holder.StartEffect("Infinite");
    ParticleEffectHandle second = holder.StartEffect("Finite");
    holder.PauseAll();
    for (int frame = 0; frame < 10; ++frame) observer.Update(0.1f);
    EXPECT_EQ(first->_time, 0);
    ASSERT_TRUE(second);
    holder.ResumeAll();
    observer.Update(0.1f);
    EXPECT_FLOAT_EQ(first->_time, 0.1f);
}

TEST_F(EffectObserverTest, DestroyingAHolderTakesItsEffectsOffAtOnceAndLeavesTheOthers) {
    ParticleEffectHolder staying(observer);
    ParticleEffectHandle kept = staying.StartEffect("Infinite");
    ParticleEffectHandle gone;
    {
        ParticleEffectHolder leaving(observer);
        gone = leaving.StartEffect("Infinite");
        leaving.StartEffect("Finite");
        EXPECT_EQ(observer.GetEffectCount(), 3u);
    }
    EXPECT_FALSE(gone);
    EXPECT_EQ(observer.GetEffectCount(), 1u);
    observer.Update(0.1f);
    ASSERT_TRUE(kept);
    EXPECT_GT(kept->_time, 0);
}

// The order of destruction at exit is not ours: a holder that outlives the observer must not
// reach back to it (under AddressSanitizer this would be a use after free).
TEST_F(EffectObserverTest, AHolderThatOutlivesTheObserverLeavesItAlone) {
    auto ownObserver = std::make_unique<Core::EffectObserver>();
    auto holder = std::make_unique<ParticleEffectHolder>(*ownObserver);
    ParticleEffectHandle handle = holder->StartEffect("Infinite");
    ownObserver.reset();
    EXPECT_FALSE(handle);
    EXPECT_EQ(holder->GetEffectCount(), 0u);
    holder->DrawAll();
    holder.reset();
}

TEST_F(EffectObserverTest, EffectsAreSteppedAndDrawnInStartOrder) {
    // Each emission draws random numbers, so the order of the steps shows in the particles: the
    // same effects stepped by hand in start order from the same seed come out the same.
    ParticleEffect bySeed[2] = {Infinite(), Finite()};
    Math::seedRandom(7);
    for (ParticleEffect& effect : bySeed) effect.Reset();
    for (ParticleEffect& effect : bySeed) effect.Update(0.1f);

    Math::seedRandom(7);
    ParticleEffectHolder holder(observer);
    ParticleEffectHandle handles[2] = {holder.StartEffect("Infinite"), holder.StartEffect("Finite")};
    observer.Update(0.1f);
    for (int i = 0; i < 2; ++i) {
        const Particle& expected = bySeed[i]._systems[0]._particles[0];
        const Particle& actual = handles[i]->_systems[0]._particles[0];
        EXPECT_EQ(actual.life, expected.life) << i;
        EXPECT_EQ(actual.age, expected.age) << i;
    }

    const float places[2] = {100, 500};
    for (int i = 0; i < 2; ++i) {
        handles[i]->_x = places[i];
        handles[i]->Reset();
    }
    observer.Update(0.01f);
    gpu->ClearRecord();
    holder.DrawAll();
    ASSERT_EQ(gpu->Draws().size(), 2u);
    EXPECT_LT(gpu->Draws()[0].vertices[0].x, 300);
    EXPECT_GT(gpu->Draws()[1].vertices[0].x, 300);
}

}  // namespace

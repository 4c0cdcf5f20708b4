// A running effect: the systems' start times and the catching-up of their first step, the end
// of the effect one update after its last system, the graceful finish, pausing and drawing.
#include "animation/effects/EffectFixture.h"

namespace {

using ParticleEffectTest = EffectFixture;

TEST_F(ParticleEffectTest, ASystemStartsAtItsBornTimeCatchingUpTheTimeSinceThenBeforeItsStep) {
    ParticleEffect effect = Effect({Placed(System(1, 10), 1.0f, false)});
    effect.Reset();
    effect.Update(0.9f);
    EXPECT_TRUE(effect._systems[0]._waiting);
    EXPECT_EQ(effect._systems[0]._elapsed, 0);
    // Time reaches 1.2: the system first steps the 0.2 s since its birth, then the update's 0.3 s.
    effect.Update(0.3f);
    EXPECT_FALSE(effect._systems[0]._waiting);
    EXPECT_NEAR(effect._systems[0]._elapsed, 0.2f + 0.3f, 1e-5);
    EXPECT_NEAR(effect._time, 1.2f, 1e-5);
}

TEST_F(ParticleEffectTest, TheEffectFinishesOneUpdateAfterItsLastSystem) {
    // The particle lives 0.3 s and the stop comes at once: the system ends in the second
    // update of 0.1 s (its first step also catches up 0.1 s), the effect in the third.
    struct Case {
        int update;
        bool systemFinished;
        bool effectFinished;
    } cases[] = {{1, false, false}, {2, true, false}, {3, true, true}, {4, true, true}};
    ParticleEffect effect = Finite();
    effect.Reset();
    for (const Case& c : cases) {
        effect.Update(0.1f);
        EXPECT_EQ(effect._systems[0]._finished, c.systemFinished) << "update " << c.update;
        EXPECT_EQ(effect._finished, c.effectFinished) << "update " << c.update;
    }
    EXPECT_FALSE(effect.IsInfinite());

    ParticleEffect empty;
    empty.Reset();
    EXPECT_FALSE(empty._finished);
    empty.Update(0);
    EXPECT_TRUE(empty._finished);

    // A reset starts a finished effect again.
    effect.Reset();
    EXPECT_FALSE(effect._finished);
    EXPECT_TRUE(effect._systems[0]._waiting);
    EXPECT_FALSE(effect._systems[0]._finished);
}

TEST_F(ParticleEffectTest, FinishStopsRunningSystemsAndKeepsUnbornOnesFromStarting) {
    ParticleEffect effect = Effect({Placed(System(2, 0.3f), 0, false), Placed(System(1, 10), 0.25f, false)});
    ASSERT_TRUE(effect.IsInfinite());
    effect.Reset();
    effect.Update(0.1f);
    effect.Finish();
    EXPECT_TRUE(effect._systems[0]._stopped);
    EXPECT_FALSE(effect._systems[0]._emitting);
    EXPECT_TRUE(effect._systems[1]._finished);
    int updates = 0;
    while (!effect._finished && updates < 100) {
        effect.Update(0.1f);
        ++updates;
    }
    // The first system's particles lived out their lives; the second never started, though
    // the effect's time passed its bornTime.
    EXPECT_TRUE(effect._finished);
    EXPECT_EQ(updates, 2);
    EXPECT_EQ(effect._systems[1]._elapsed, 0);
    EXPECT_TRUE(effect._systems[1]._waiting);
    EXPECT_GE(effect._time, 0.25f);
}

TEST_F(ParticleEffectTest, APausedEffectKeepsItsTimeAndItsParticles) {
    ParticleEffect effect = Finite();
    effect.Reset();
    effect.Update(0.1f);
    effect.Pause();
    const float age = effect._systems[0]._particles[0].age;
    for (int i = 0; i < 10; ++i) effect.Update(0.1f);
    EXPECT_FLOAT_EQ(effect._time, 0.1f);
    EXPECT_EQ(effect._systems[0]._particles[0].age, age);
    EXPECT_FALSE(effect._finished);
    // A reset leaves the pause as it is.
    effect.Reset();
    EXPECT_TRUE(effect._paused);
    effect.Resume();
    effect.Update(0.1f);
    EXPECT_FLOAT_EQ(effect._time, 0.1f);
}

TEST_F(ParticleEffectTest, OnlyStartedSystemsAreDrawnAndEachAtTheEffectsPlace) {
    ParticleEffect effect = Effect({Placed(System(1, 10), 0, false), Placed(System(1, 10), 1.0f, false)});
    effect.Reset();
    effect.Update(0.1f);
    effect._x = 300;
    effect._y = 200;
    gpu->ClearRecord();
    effect.Draw();
    ASSERT_EQ(gpu->Draws().size(), 1u);
    EXPECT_EQ(effect._systems[0]._x, 300);
    EXPECT_EQ(effect._systems[0]._y, 200);
    // The waiting system is moved only by the next reset.
    EXPECT_EQ(effect._systems[1]._x, 0);
    effect.Reset();
    EXPECT_EQ(effect._systems[1]._x, 300);
    EXPECT_EQ(effect._systems[1]._particles[0].originY, 200);
}

}  // namespace

// The particle pool at work: first emissions, the emitter shapes and directions, the curves in
// both motion modes, the sheet frames, and the end of a stopped system.
#include "animation/particles/ParticleFixture.h"

#include "core/math/TimedSpline.h"

#include <cmath>

namespace {

using ParticleSimulationTest = ParticleFixture;

// Radians in one degree: the definitions give angles in degrees, while the particle fields hold
// radians.
constexpr float DEGREE = 0.017453292f;

// Turns a particle's radian field back into degrees so it can be compared with the definition's
// numbers.
float Degrees(float radians) { return radians / DEGREE; }

TEST_F(ParticleSimulationTest, FirstEmissionsAreSpreadOverTheStartTime) {
    ParticleSystem even = Define("numOfParticles='4' startTime='3' isEqualCreateTime='true' lifeInitial='10'");
    even.Reset();
    // A negative age is the time left before a particle is emitted. With equal creation times the
    // four are spaced startTime / (n - 1) = 3 / 3 = 1 apart, so the last one waits the whole start
    // time.
    const float ages[] = {0, -1, -2, -3};
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(even._particles[i].age, ages[i]) << i;

    // A lone particle has nothing to be spread against, so it starts at age 0 and does not wait
    // the start time.
    ParticleSystem single = Define("numOfParticles='1' startTime='3' isEqualCreateTime='true' lifeInitial='10'");
    single.Reset();
    EXPECT_EQ(single._particles[0].age, 0);

    // Without a start time every particle is emitted at once.
    ParticleSystem burst = Define("numOfParticles='6' lifeInitial='10'", "<Param name='size' initial='1'/>");
    burst.Reset();
    for (const Particle& particle : burst._particles) EXPECT_GE(particle.age, 0);
    burst.Update(0.01f);
    // Each particle writes six vertices, so 6 particles × 6 = 36. Every particle is therefore
    // already drawn after the first update.
    gpu::Vertex vertices[36];
    EXPECT_EQ(burst.WriteVertices(vertices, 36, 1, 1, 1, 1), 36);
}

TEST_F(ParticleSimulationTest, AnEvenSpreadOfDirectionsStopsShortOfTheFarEdge) {
    ParticleSystem system =
        Define("numOfParticles='4' isEqual='true' emitterAngle='90' emitterRange='180' lifeInitial='1'");
    system.Reset();
    // The even spread starts at angle - range / 2 = 90 - 90 = 0 and steps range / n = 180 / 4 =
    // 45. The fourth direction is 135, so the far edge at 180 is never reached.
    const float directions[] = {0, 45, 90, 135};
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(Degrees(system._particles[i].direction), directions[i], 1e-3) << i;
}

TEST_F(ParticleSimulationTest, EachEmitterShapePlacesAndAimsItsParticles) {
    // The same 30° as emitterOrientation, in radians, used to turn the offsets back into the
    // emitter's frame.
    const float orientation = 30 * DEGREE;
    struct Case {
        const char* attributes;
        int type;
    } cases[] = {
        {"", ParticleSystem::EMITTER_POINT},
        {"emitterType='line' lineLength='100'", ParticleSystem::EMITTER_LINE},
        {"emitterType='rect' rectWidth='100' rectHeight='40'", ParticleSystem::EMITTER_RECT},
        {"emitterType='ellipse' ellipseRHor='50' ellipseRVert='50'", ParticleSystem::EMITTER_ELLIPSE},
    };
    for (const Case& c : cases) {
        ParticleSystem system =
            Define(std::string("numOfParticles='40' lifeInitial='1' emitterOrientation='30' ") + c.attributes);
        // The emitter's position is set before Reset, so every particle takes (100, 200) as its
        // origin and keeps its shape offset apart from it.
        system._x = 100;
        system._y = 200;
        system.Reset();
        for (const Particle& p : system._particles) {
            SCOPED_TRACE(c.attributes);
            EXPECT_EQ(p.originX, 100);
            EXPECT_EQ(p.originY, 200);
            // The offset seen from the emitter's own axes.
            const float alongX = p.offsetX * std::cos(orientation) + p.offsetY * std::sin(orientation);
            // This rotates the offset by -30°, so the shape's length lies along alongX and its
            // height along alongY.
            const float alongY = -p.offsetX * std::sin(orientation) + p.offsetY * std::cos(orientation);
            switch (c.type) {
                case ParticleSystem::EMITTER_POINT:  // its orientation turns nothing
                    EXPECT_EQ(p.offsetX, 0);
                    EXPECT_EQ(p.offsetY, 0);
                    // A spread of no width still takes its draw, up to 0.001 below the angle.
                    EXPECT_NEAR(p.direction, 0, 1e-3);
                    break;
                case ParticleSystem::EMITTER_LINE:
                case ParticleSystem::EMITTER_RECT: {
                    // A line has no height. The rect's 40 gives a half-height of 20, and both
                    // shapes have a half-length of 100 / 2 = 50.
                    const float halfHeight = c.type == ParticleSystem::EMITTER_LINE ? 0 : 20;
                    EXPECT_LE(std::fabs(alongX), 50 + 1e-3);
                    EXPECT_LE(std::fabs(alongY), halfHeight + 1e-3);
                    // 30° of orientation plus 90° gives 120°.
                    EXPECT_NEAR(p.direction, 120 * DEGREE, 1e-3);  // perpendicular to the shape
                    break;
                }
                default: {
                    // Equal radii of 50 make the ellipse a circle, so every particle lies on its
                    // rim.
                    EXPECT_NEAR(std::hypot(p.offsetX, p.offsetY), 50, 1e-2);
                    // Aimed outward from the centre, along the point's own angle.
                    const float outward = std::atan2(p.offsetY, p.offsetX);
                    // remainder by 2π folds the difference into [-π, π], so the check accepts
                    // directions that differ from the outward angle by whole turns.
                    EXPECT_NEAR(std::remainder(p.direction - outward, 6.2831853f), 0, 1e-3);
                    break;
                }
            }
        }
    }
}

TEST_F(ParticleSimulationTest, ValuesStepWithTheDerivativeOfTheFrameBefore) {
    ParticleSystem system = Define("numOfParticles='1' lifeInitial='100'",
        "<Param name='x' initial='0' d='2' d2='10'/><Param name='v' initial='5' d='3'/>");
    system.Reset();
    // A reference into the particle's curve, read after each update.
    const CurveValue& x = system._particles[0].curves[PARTICLE_X];
    system.Update(0.5f);
    // The value moves by the old d: 0 + 2 × 0.5 = 1. Only then does d take d2: 2 + 10 × 0.5 = 7.
    EXPECT_FLOAT_EQ(x.value, 1);
    EXPECT_FLOAT_EQ(x.d, 7);
    system.Update(0.5f);
    // Second step: 1 + 7 × 0.5 = 4.5 and 7 + 10 × 0.5 = 12.
    EXPECT_FLOAT_EQ(x.value, 4.5f);
    EXPECT_FLOAT_EQ(x.d, 12);
    // Position mode leaves the speed alone.
    EXPECT_EQ(system._particles[0].curves[PARTICLE_V].value, 5);
}

TEST_F(ParticleSimulationTest, VelocityModeMovesWithTheSpeedAndSpinOfTheFrameBefore) {
    ParticleSystem system = Define("numOfParticles='1' lifeInitial='100' isVelocity='true' isEqual='true'",
        "<Param name='v' initial='10' d='4'/><Param name='spin' initial='0' d='90'/>"
        "<Param name='x' initial='0' d='5'/>");
    system.Reset();
    const Particle& p = system._particles[0];
    system.Update(1);
    // The first second moves with the starting speed 10 along spin 0. Only afterwards do v become
    // 10 + 4 = 14 and spin become 90°.
    EXPECT_NEAR(p.displacementX, 10, 1e-4);
    EXPECT_NEAR(p.displacementY, 0, 1e-4);
    EXPECT_FLOAT_EQ(p.curves[PARTICLE_V].value, 14);
    EXPECT_NEAR(Degrees(p.curves[PARTICLE_SPIN].value), 90, 1e-3);
    system.Update(1);
    // The second second moves 14 along 90°, so x holds at 10 and y reaches 14.
    EXPECT_NEAR(p.displacementX, 10, 1e-3);
    EXPECT_NEAR(p.displacementY, 14, 1e-3);
    EXPECT_EQ(p.curves[PARTICLE_X].value, 0);  // not read in velocity mode, nor advanced
}

// A particle's spline is the Hermite key spline of the core with the particle's own key values.
TEST_F(ParticleSimulationTest, SplinesFollowTheAgeAsTheCoreKeySplineDoes) {
    ParticleSystem system = Define("numOfParticles='1' lifeInitial='10'",
        "<Param name='alpha'><spline><key time='0' initial='0'/><key time='0.2' initial='90'/>"
        "<key time='0.7' initial='40'/><key time='1' initial='255'/></spline></Param>");
    system.Reset();
    TimedSpline reference;
    // The reference is built from the keys the system parsed, so only the evaluation is compared,
    // not the parsing.
    for (const ParticleSplineKey& key : system._curves[PARTICLE_ALPHA].keys) reference.addKey(key.time, key.value);
    reference.CalculateGradient(false);
    const Particle& p = system._particles[0];
    for (int step = 0; step < 20; ++step) {
        system.Update(0.5f);
        // Over the 20 steps of 0.5 with a life of 10, t runs from 0.05 to 1.0, which passes every
        // key.
        const float t = p.age / p.life;
        EXPECT_NEAR(p.curves[PARTICLE_ALPHA].value, reference.getGlobalFrame(t), 1e-3) << t;
    }
}

TEST_F(ParticleSimulationTest, SheetFramesWrapBothWaysAndStandStillOnASingleFrame) {
    // On this 64 × 64 sheet, frames of 32 make a 2 × 2 grid numbered 0 to 3, and frames of 64 make
    // a single frame.
    Picture("textures/Particles/sheet.png", 64, 64);
    struct Case {
        int frameSize;
        float fps, fpsD;
        int start;
        float dt;
        int frame;
        // The fraction of the way to the next frame. For example, 1 + 2 × 1.25 = 3.5 gives frame 3
        // and phase 0.5, and 1 - 2 × 1.25 = -1.5 wraps to 2.5, giving frame 2 and phase 0.5.
        float phase;
    } cases[] = {
        {32, 2, 0, 3, 0.5f, 0, 0},                                  // past the last frame: the first
        {32, 2, 0, 1, 1.25f, 3, 0.5f}, {32, -2, 0, 0, 0.5f, 3, 0},  // before the first frame: the last
        {32, -2, 0, 1, 1.25f, 2, 0.5f}, {64, 2, 5, 0, 1, 0, 0},     // one frame: nothing moves, not even the rate
        {32, 1e30f, 0, 2, 1, -1, 0},                                // a rate no step of 1 can count down still ends
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fps);
        const std::string size = std::to_string(c.frameSize);
        ParticleSystem system =
            Define("texture='sheet.png' isAnimation='true' numOfParticles='1' lifeInitial='100' frameWidth='" + size +
                       "' frameHeight='" + size + "'",
                "<Param name='fps' initial='" + std::to_string(c.fps) + "' d='" + std::to_string(c.fpsD) + "'/>");
        system.Reset();
        Particle& p = system._particles[0];
        // The starting frame is set by hand after Reset, so each case begins where its row says.
        p.frame = c.start;
        system.Update(c.dt);
        // A negative expected frame marks the huge-rate case, where only the bounds can be
        // checked.
        if (c.frame < 0) {
            EXPECT_GE(p.frame, 0);
            EXPECT_LE(p.frame, 3);
            EXPECT_GE(p.framePhase, 0);
            EXPECT_LT(p.framePhase, 1);
            continue;
        }
        EXPECT_EQ(p.frame, c.frame);
        EXPECT_FLOAT_EQ(p.framePhase, c.phase);
        // The rate advances by fpsD × dt. On a single frame it keeps its initial value: 2, not 2 +
        // 5 × 1.
        EXPECT_FLOAT_EQ(p.curves[PARTICLE_FPS].value, c.fps + c.fpsD * (c.frameSize == 64 ? 0 : c.dt));
    }
}

TEST_F(ParticleSimulationTest, AfterAStopEveryParticleThatEndsCountsOnce) {
    ParticleSystem system = Define("numOfParticles='3' lifeInitial='1' startTime='1' isEqualCreateTime='true'",
        "<Param name='size' initial='1'/>");
    // The spacing is startTime / (n - 1) = 1 / 2. After the 0.5 s update the ages are 0.5, 0 and
    // -0.5.
    system.Reset();  // ages 0, -0.5, -1
    system.Update(0.5f);
    system._emitting = false;
    system._stopped = true;
    // With emission off and the system stopped, dead particles are not replaced. The ages become
    // 1.1, 0.6 and 0.1, and only the first has passed its life of 1.
    system.Update(0.6f);  // the first ends; the second and third live
    EXPECT_EQ(system._deadCount, 1);
    EXPECT_FALSE(system._particles[0].alive);
    system.Update(0.6f);  // the second ends
    system.Update(0.6f);  // the third ends; the first ends its life again, retired
    EXPECT_EQ(system._deadCount, 3);
    // Further updates add nothing, so each particle is counted only at its first end.
    for (int i = 0; i < 4; ++i) system.Update(0.6f);
    EXPECT_EQ(system._deadCount, 3);
    gpu::Vertex vertices[18];
    // There is room for 3 × 6 vertices, but none are written once all three have ended.
    EXPECT_EQ(system.WriteVertices(vertices, 18, 1, 1, 1, 1), 0);
}

TEST_F(ParticleSimulationTest, AParticleWithoutALifeFollowsItsCurvesFromTheStartAndNeverEnds) {
    // A life of zero and a negative life are both treated as no life at all.
    for (const char* life : {"0", "-1"}) {
        ParticleSystem system = Define(std::string("numOfParticles='2' lifeInitial='") + life + "'",
            "<Param name='size'><spline><key initial='3'/><key initial='9'/></spline></Param>"
            "<Param name='y' initial='0' d='2'/>");
        system.Reset();
        for (int i = 0; i < 10; ++i) system.Update(0.5f);
        system._emitting = false;
        system._stopped = true;
        for (int i = 0; i < 10; ++i) system.Update(0.5f);
        for (const Particle& p : system._particles) {
            EXPECT_TRUE(p.alive);
            // Without a life the spline stays at its first key, 3.
            EXPECT_EQ(p.curves[PARTICLE_SIZE].value, 3) << life;
            // The d-driven y still runs through all 20 steps of 0.5 s, before and after the stop:
            // 20 × 0.5 × 2 = 20.
            EXPECT_FLOAT_EQ(p.curves[PARTICLE_Y].value, 20) << life;
        }
        EXPECT_EQ(system._deadCount, 0);
    }
}

TEST_F(ParticleSimulationTest, WaitingParticlesFollowTheEmitterAndLivingOnesKeepTheirPlace) {
    ParticleSystem system = Define("numOfParticles='2' lifeInitial='5' startTime='1' isEqualCreateTime='true'");
    system.Reset();
    system._x = 50;
    // Particle 0 is already alive at age 0 and keeps origin 0. Particle 1 still waits at age -0.5,
    // so it takes the emitter's new x.
    system.Update(0.5f);
    EXPECT_EQ(system._particles[0].originX, 0);
    EXPECT_EQ(system._particles[1].originX, 50);
}

}  // namespace

// Drawing a system: the quads written into the shared buffer, their colours, corners and sheet
// cells, and the blend and fog states around the one draw per system.
#include "animation/particles/ParticleFixture.h"

#include "animation/particles/ParticleTally.h"
#include "core/math/Color.h"

#include <cmath>
#include <cstring>

namespace {

using ParticleDrawTest = ParticleFixture;

// This is π/180, the number of radians in one degree, used to turn the expected degrees into
// radians.
constexpr float DRAW_DEGREE = 0.017453292f;

// A system of living particles: one update after the reset.
ParticleSystem Running(ParticleSystem system, float x = 0, float y = 0) {
    system._x = x;
    system._y = y;
    system.Reset();
    system.Update(0.01f);
    return system;
}

TEST_F(ParticleDrawTest, TheColourIsTheCurvesTimesTheDeviceColourInBytes) {
    ParticleSystem system = Running(Define("numOfParticles='1' lifeInitial='10'",
        "<Param name='red' initial='300'/><Param name='green' initial='200'/>"
        "<Param name='blue' initial='100'/><Param name='alpha' initial='300'/>"
        "<Param name='size' initial='5'/>"));
    Render::device.PushColor(Color(255, 128, 255));
    Render::device.PushAlpha(0.5f);
    system.Draw();
    Render::device.PopAlpha();
    Render::device.PopColor();
    ASSERT_EQ(gpu->Draws().size(), 1u);
    const std::vector<gpu::Vertex>& vertices = gpu->Draws()[0].vertices;
    ASSERT_EQ(vertices.size(), 6u);
    // Each channel is multiplied and then clamped to 0..255. Red 300×1 clamps to 255 (0xFF), green
    // 200×128/255 is 100 (0x64), blue stays 100 (0x64), and alpha 300×0.5 is 150 (0x96).
    for (const gpu::Vertex& v : vertices) EXPECT_EQ(v.color, 0x96FF6464u);
    // The colour word lies in memory as blue, green, red, alpha.
    uint8_t bytes[4];
    std::memcpy(bytes, &vertices[0].color, 4);
    EXPECT_EQ(bytes[0], 100);
    EXPECT_EQ(bytes[1], 100);
    EXPECT_EQ(bytes[2], 255);
    EXPECT_EQ(bytes[3], 150);
}

TEST_F(ParticleDrawTest, ColoursBelowZeroOrUndefinedAreZero) {
    ParticleSystem system = Running(Define("numOfParticles='1' lifeInitial='10'",
        "<Param name='red' initial='-20'/><Param name='green' initial='255.9'/>"
        "<Param name='alpha' initial='128'/>"));
    // Setting the curve directly puts a NaN into blue, which the XML definition cannot express.
    system._particles[0].curves[PARTICLE_BLUE].value = std::nanf("");
    gpu::Vertex vertices[6];
    ASSERT_EQ(system.WriteVertices(vertices, 6, 1, 1, 1, 1), 6);
    // Red -20 becomes 0, green 255.9 truncates to 0xFF rather than wrapping, NaN blue becomes 0,
    // and alpha 128 is 0x80.
    EXPECT_EQ(vertices[0].color, 0x8000FF00u);
}

TEST_F(ParticleDrawTest, EachQuadIsTwoTrianglesTurnedAboutItsCentre) {
    // With non-proportional scaling, size 10 and ySize 4 give a 20 × 8 quad. Its centre is the
    // emitter at (100, 200) plus the particle's x of 3.
    ParticleSystem system = Running(Define("numOfParticles='1' lifeInitial='10' isScaledNonproportional='true'",
                                        "<Param name='size' initial='10'/><Param name='ySize' initial='4'/>"
                                        "<Param name='angle' initial='90'/><Param name='x' initial='3'/>"),
        100, 200);
    gpu::Vertex v[6];
    ASSERT_EQ(system.WriteVertices(v, 6, 1, 1, 1, 1), 6);
    // Corners (-w/2, -h/2) .. (w/2, h/2) of a 20 x 8 quad turned a quarter about (103, 200).
    struct Corner {
        float x, y, u, v;
    } expected[] = {
        {107, 190, 0, 0}, {107, 210, 1, 0}, {99, 190, 0, 1}, {107, 210, 1, 0}, {99, 190, 0, 1}, {99, 210, 1, 1}};
    for (int i = 0; i < 6; ++i) {
        EXPECT_NEAR(v[i].x, expected[i].x, 1e-3) << i;
        EXPECT_NEAR(v[i].y, expected[i].y, 1e-3) << i;
        EXPECT_EQ(v[i].z, 0) << i;
        EXPECT_EQ(v[i].u, expected[i].u) << i;
        EXPECT_EQ(v[i].v, expected[i].v) << i;
    }
}

TEST_F(ParticleDrawTest, ASheetFrameTakesItsCell) {
    Picture("textures/Particles/sheet.png", 256, 128);
    ParticleSystem system = Running(Define("texture='sheet.png' isAnimation='true' frameWidth='64' frameHeight='64' "
                                           "numOfParticles='1' lifeInitial='10'",
        "<Param name='size' initial='8'/>"));
    // A 256 × 128 sheet of 64 × 64 cells holds 4 columns by 2 rows, which is 8 cells, so the last
    // frame is 7.
    EXPECT_EQ(system._particles[0].lastFrame, 7);
    system._particles[0].frame = 5;  // row 1, column 1 of 4 columns
    gpu::Vertex v[6];
    ASSERT_EQ(system.WriteVertices(v, 6, 1, 1, 1, 1), 6);
    const float corners[4][2] = {{0.25f, 0}, {0.5f, 0}, {0.25f, 0.5f}, {0.5f, 0.5f}};
    // These are the indices of the four distinct corners among the six vertices.
    const int vertexOf[4] = {0, 1, 2, 5};
    for (int c = 0; c < 4; ++c) {
        EXPECT_FLOAT_EQ(v[vertexOf[c]].u, corners[c][0]) << c;
        EXPECT_FLOAT_EQ(v[vertexOf[c]].v, corners[c][1]) << c;
    }
}

TEST_F(ParticleDrawTest, AdditiveSystemsDrawWithoutFogAndEveryDrawEndsInBlendModeZero) {
    struct Case {
        bool additive, fog;
    } cases[] = {{true, true}, {true, false}, {false, true}, {false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.additive ? "additive" : "alpha") + (c.fog ? ", fog" : ""));
        ParticleSystem system = Running(Define(
            std::string("numOfParticles='2' lifeInitial='10' additive='") + (c.additive ? "true" : "false") + "'",
            "<Param name='alpha' initial='255'/>"));
        Render::device.SetFogEnable(c.fog);
        // Multiply is set before the draw to check that the draw replaces it and then leaves the
        // alpha blend of SrcAlpha and InvSrcAlpha behind.
        Render::device.SetBlendMode(BlendMode::Multiply);
        gpu->ClearRecord();
        system.Draw();
        ASSERT_EQ(gpu->Draws().size(), 1u);
        const gpu::GpuState& during = gpu->Draws()[0].state;
        EXPECT_EQ(during.srcBlend, gpu::BlendFactor::SrcAlpha);
        EXPECT_EQ(during.destBlend, c.additive ? gpu::BlendFactor::One : gpu::BlendFactor::InvSrcAlpha);
        // Fog is switched off only while an additive system draws, and after the draw it is back
        // to what the device had.
        EXPECT_EQ(during.fog, c.fog && !c.additive);
        EXPECT_EQ(during.texture, system._tex._tex);
        const gpu::GpuState& after = gpu->State();
        EXPECT_EQ(after.srcBlend, gpu::BlendFactor::SrcAlpha);
        EXPECT_EQ(after.destBlend, gpu::BlendFactor::InvSrcAlpha);
        EXPECT_EQ(after.fog, c.fog);
    }
    // The device state outlives this test, so fog is switched off again for the tests after it.
    Render::device.SetFogEnable(false);
}

TEST_F(ParticleDrawTest, OneDrawPerSystemOfSixVerticesForEachLivingParticle) {
    ParticleSystem first = Define("numOfParticles='5' lifeInitial='10' startTime='4' isEqualCreateTime='true'",
        "<Param name='size' initial='2'/>");
    first.Reset();
    // The five creation times are spread one second apart from 0 to 4, so only the first two
    // particles are alive. That gives 12 vertices, while the second system's three particles give
    // 18.
    first.Update(1.5f);  // ages 1.5, 0.5, -0.5, -1.5, -2.5
    ParticleSystem second =
        Running(Define("numOfParticles='3' lifeInitial='10'", "<Param name='size' initial='1'/>"), 300, 300);
    gpu->ClearRecord();
    first.Draw();
    second.Draw();
    ASSERT_EQ(gpu->Draws().size(), 2u);
    const auto& a = gpu->Draws()[0];
    const auto& b = gpu->Draws()[1];
    EXPECT_EQ(a.type, gpu::PrimitiveType::TriangleList);
    EXPECT_NE(a.buffer, 0u);  // through the shared buffer, refilled by each system
    EXPECT_EQ(a.buffer, b.buffer);
    EXPECT_EQ(a.vertices.size(), 12u);
    EXPECT_EQ(b.vertices.size(), 18u);
    // Size 2 at the origin puts the first corner at x -2. For size 1 at 300 it is 299.
    EXPECT_NEAR(a.vertices[0].x, -2, 1e-4);
    EXPECT_NEAR(b.vertices[0].x, 299, 1e-4);

    first._emitting = false;
    first._stopped = true;
    // With emission off and the system stopped, 20 s outlives the lifetime of 10, so no particle
    // is left and Draw issues no draw call at all.
    first.Update(20);
    gpu->ClearRecord();
    first.Draw();
    EXPECT_TRUE(gpu->Draws().empty());
}

TEST_F(ParticleDrawTest, OrientedQuadsTurnAlongTheirMotion) {
    struct Case {
        const char* attributes;
        const char* params;
        float degrees;
    } cases[] = {
        {"", "<Param name='y' d='5'/>", 90},
        {"", "<Param name='x' d='-1'/>", 180},
        {"", "<Param name='y' d='-2'/>", 270},
        {"", "", 0},  // no motion
        {"",
            "<Param name='x'><spline><key initial='0'/><key initial='0'/><key initial='-8'/></spline></Param>"
            "<Param name='y' d='0'/>",
            180},
        {"isVelocity='true' isEqual='true' emitterAngle='45'", "<Param name='spin' initial='30'/>", 75},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.attributes) + c.params);
        ParticleSystem system =
            Define(std::string("numOfParticles='1' lifeInitial='10' orientParticles='true' ") + c.attributes,
                std::string("<Param name='size' initial='1'/>") + c.params);
        system.Reset();
        system.Update(7);  // on the spline, past its middle key
        gpu::Vertex v[6];
        ASSERT_EQ(system.WriteVertices(v, 6, 1, 1, 1, 1), 6);
        // Bottom left to bottom right is the quad's own x axis.
        const float turned = std::atan2(v[1].y - v[0].y, v[1].x - v[0].x);
        // The remainder by 2π compares the angles modulo a full turn, so 270° matches the -90°
        // that atan2 returns.
        EXPECT_NEAR(std::remainder(turned - c.degrees * DRAW_DEGREE, 6.2831853f), 0, 1e-4);
    }
}

TEST_F(ParticleDrawTest, LinkedParticlesMoveWithTheEmitterWhenDrawn) {
    for (bool linked : {true, false}) {
        ParticleSystem system = Running(
            Define(std::string("numOfParticles='1' lifeInitial='10' linkedParticles='") + (linked ? "1" : "0") + "'",
                "<Param name='size' initial='1'/>"));
        // The emitter moves after the update. A linked particle is drawn relative to the new x of
        // 40 (corner 39), while an unlinked one stays at its corner of -1.
        system._x = 40;
        gpu->ClearRecord();
        system.Draw();
        ASSERT_EQ(gpu->Draws().size(), 1u);
        EXPECT_NEAR(gpu->Draws()[0].vertices[0].x, linked ? 39 : -1, 1e-4);
    }
}

TEST_F(ParticleDrawTest, TheTallyKeepsTheDrawnQuadsAndTheirPictureOnlyWhileOn) {
    Picture("textures/Particles/glow.png", 32, 32);
    ParticleSystem glowing = Running(Define("texture='glow.png' numOfParticles='2' lifeInitial='10'"));
    ParticleSystem plain = Running(Define("numOfParticles='1' lifeInitial='10' additive='false'"));
    // This first draw happens before the tally is on, and the records are cleared after it, so
    // runs 0 and 1 line up with draws 0 and 1.
    glowing.Draw();
    ParticleTally::SetOn(true);
    gpu->ClearRecord();
    glowing.Draw();
    plain.Draw();
    const std::vector<ParticleTally::Run> runs = ParticleTally::Take();
    ParticleTally::SetOn(false);
    glowing.Draw();
    ASSERT_EQ(runs.size(), 2u) << "neither the draws while off";
    ASSERT_EQ(gpu->Draws().size(), 3u);
    EXPECT_EQ(runs[0].picture, "textures/Particles/glow.png");
    // glowing sets no additive attribute and is still recorded as additive. plain, set to
    // additive='false', loads no picture by path and is recorded with an empty name.
    EXPECT_TRUE(runs[0].additive);
    EXPECT_EQ(runs[1].picture, "") << "no picture loaded by path";
    EXPECT_FALSE(runs[1].additive);
    for (size_t r = 0; r < runs.size(); ++r) {
        const auto& drawn = gpu->Draws()[r].vertices;
        ASSERT_EQ(runs[r].vertices.size(), drawn.size()) << r;
        for (size_t i = 0; i < drawn.size(); ++i) {
            EXPECT_EQ(runs[r].vertices[i].x, drawn[i].x) << r << " " << i;
            EXPECT_EQ(runs[r].vertices[i].v, drawn[i].v) << r << " " << i;
        }
    }
}

}  // namespace

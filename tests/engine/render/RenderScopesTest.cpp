/*
 * Tests the render device's scope guards, which push colour, alpha, matrix, clip, texturing or
 * blend state on construction and restore it on destruction. The tests check that state returns on
 * a normal end, an early return and an error thrown inside an AssertionCatchScope. They also check
 * that a matrix guard restores the stack that was current when it was made, and that a failed pop
 * in a destructor is reported instead of thrown. Guards on a device that was never started must
 * report nothing. Blend mode numbers from data convert, and an unknown number is reported with the
 * place it came from.
 */
#include "support/RenderDeviceFixture.h"

#include "core/report/AssertionCatchScope.h"
#include "core/report/AssertionFailedException.h"
#include "engine/render/RenderScopes.h"
#include "engine/render/OldTexture.h"

namespace {

using gpu::TransformKind;

// True only when all five state stacks on the device are empty, so no guard left an entry behind.
bool Balanced(const RenderDevice::StackDepths& d) {
    return d.color == 0 && d.alpha == 0 && d.worldMatrix == 0 && d.textureMatrix == 0 && d.clip == 0;
}

// A widget's Draw with every guard and a way out before its end.
void DrawWithEarlyReturn(RenderDevice& device, bool leaveEarly) {
    ColorScope colour(device, Color(10, 20, 30, 128));
    AlphaScope alpha(device, 0.5f);
    MatrixScope matrix(device);
    device.Translate(100, 0, 0);
    ClipScope clip(device, Rect(0, 0, 50, 50), ClipEdges{true, true, true, true});
    if (leaveEarly) return;
    device.DrawRect(0, 0, 10, 10);
}

// Runs the same draw once leaving early and once reaching its end, and checks that both leave the
// device as they found it.
TEST_F(RenderDeviceTest, GuardsPopWhatTheyPushedOnEveryWayOut) {
    Start();
    for (bool leaveEarly : {true, false}) {
        // Made inside the loop, so the check for zero reports applies to each pass on its own.
        CapturedReports reports;
        DrawWithEarlyReturn(device, leaveEarly);
        EXPECT_TRUE(Balanced(device.GetStackDepths())) << leaveEarly;
        EXPECT_EQ(device.GetColor(), 0xFFFFFFFFu) << leaveEarly;
        EXPECT_EQ(gpu->GetTransform(TransformKind::World), Matrix4::Identity()) << leaveEarly;
        EXPECT_EQ(gpu->State().clipPlaneMask, 0u) << leaveEarly;
        EXPECT_EQ(reports.Count(), 0u) << leaveEarly;
    }
    // Inside them the pushed state was in force.
    ASSERT_EQ(gpu->Draws().size(), 1u);
    const auto& draw = gpu->Draws()[0];
    // Colour alpha 128 becomes a fraction (128 × 0.003921569 ≈ 0.502), is multiplied by the
    // guard's 0.5 to give ≈ 0.251, and scales back to 255 × 0.251 = 64, which is 0x40.
    const uint32_t alpha = uint32_t(int(255 * (0.5f * (128 * 0.003921569f))));
    // Red 10, green 20 and blue 30 are 0x0A, 0x14 and 0x1E below the alpha byte.
    EXPECT_EQ(draw.vertices[0].color, (alpha << 24) | 0x0A141Eu) << "the guards' colour and alpha";
    EXPECT_EQ(draw.state.Transform(TransformKind::World), Matrix4::Translation(100, 0, 0));
    // With all four clip edges set, the expected plane mask is 0xF.
    EXPECT_EQ(draw.state.clipPlaneMask, 0xFu);

    // A report thrown inside a catch scope unwinds through the guards, which pop as they go.
    bool caught = false;
    try {
        AssertionCatchScope scope;
        ColorScope colour(device, Color(1, 2, 3));
        MatrixScope matrix(device);
        device.Translate(5, 0, 0);
        // Under the catch scope this report throws AssertionFailedException, which unwinds the
        // matrix and colour guards before the catch runs.
        REPORT_ERROR("a draw that gives up");
    } catch (const AssertionFailedException&) {
        caught = true;
    }
    EXPECT_TRUE(caught);
    EXPECT_TRUE(Balanced(device.GetStackDepths()));
    EXPECT_EQ(device.GetColor(), 0xFFFFFFFFu);
    EXPECT_EQ(gpu->GetTransform(TransformKind::World), Matrix4::Identity());
}

// Mode 1 is checked against the texture transform and mode 0 against the world transform.
TEST_F(RenderDeviceTest, AMatrixGuardPopsTheStackItPushedWhateverModeIsCurrent) {
    Start();
    {
        device.SetMatrixMode(1);
        MatrixScope texture(device);
        device.ScaleUniform(2);
        device.SetMatrixMode(0);  // the draw moves on to the world matrix and stays there
        device.Translate(3, 0, 0);
    }
    EXPECT_EQ(gpu->GetTransform(TransformKind::Texture), Matrix4::Identity());
    EXPECT_EQ(gpu->GetTransform(TransformKind::World), Matrix4::Translation(3, 0, 0)) << "not pushed: kept";
    EXPECT_EQ(device.GetMatrixMode(), 0);
    EXPECT_TRUE(Balanced(device.GetStackDepths()));
}

// Popping the guard's entry by hand leaves its destructor with an empty colour stack.
TEST_F(RenderDeviceTest, AGuardWhosePopFailsReportsWithoutThrowingOutOfItsDestructor) {
    Start();
    CapturedReports reports;
    bool caught = false;
    try {
        AssertionCatchScope scope;
        {
            ColorScope colour(device, Color(1, 2, 3));
            device.PopColor();  // its entry, popped by hand
        }                       // a throwing pop here would end the program
    } catch (const AssertionFailedException&) {
        caught = true;
    }
    EXPECT_FALSE(caught);
    // The report names the condition that failed in the pop.
    EXPECT_TRUE(Reported(reports, "!_colorStack.empty()"));
    EXPECT_TRUE(Balanced(device.GetStackDepths()));
}

// Start() is not called here, so these guards run against a device that was never started.
TEST_F(RenderDeviceTest, GuardsWithoutADeviceDoNothingThatNeedsOne) {
    CapturedReports reports;
    {
        MatrixScope matrix(device);
        ClipScope clip(device, Rect(0, 0, 10, 10), ClipEdges{true, true, true, true});
        ColorScope colour(device, Color(1, 2, 3));
    }
    EXPECT_EQ(reports.Count(), 0u);
    EXPECT_TRUE(Balanced(device.GetStackDepths()));
}

}  // namespace

namespace {

// A draw that glows on flat colour and gives up half-way.
void DrawGlowingBar(RenderDevice& device, bool leaveEarly) {
    TextureOffScope flat(device);
    BlendScope add(device, BlendMode::Add);
    device.DrawRect(0, 0, 10, 10);
    if (leaveEarly) return;
    device.DrawRect(0, 20, 10, 10);
}

}  // namespace

TEST_F(RenderDeviceTest, StateGuardsSwitchBackOnEveryWayOut) {
    Start();
    OldTexture picture;
    picture._tex = device.CreateDeviceTexture(4, 4, gpu::TextureFormat::Argb8);
    device.BindTexture(picture);
    for (bool leaveEarly : {true, false}) {
        device.SetBlendMode(BlendMode::Multiply);
        // Clears earlier passes, so Draws() holds only the draws of this pass.
        gpu->ClearRecord();
        DrawGlowingBar(device, leaveEarly);
        ASSERT_FALSE(gpu->Draws().empty());
        for (const auto& draw : gpu->Draws()) {
            EXPECT_EQ(draw.state.texture, 0u) << leaveEarly;
            // The Add guard shows up as a destination blend factor of One in every recorded draw.
            EXPECT_EQ(draw.state.destBlend, gpu::BlendFactor::One) << leaveEarly;
        }
        // The frame's own mode comes back, whatever the draw found; texturing takes up the
        // picture bound before.
        EXPECT_EQ(device.GetBlendMode(), BlendMode::Alpha) << leaveEarly;
        EXPECT_EQ(gpu->State().destBlend, gpu::BlendFactor::InvSrcAlpha) << leaveEarly;
        EXPECT_EQ(gpu->State().texture, picture._tex) << leaveEarly;
    }
    device.ReleaseTexture(picture);
}

TEST_F(RenderDeviceTest, BlendModeNumbersFromDataConvertAndAnUnknownOneIsReportedWhereItCameFrom) {
    struct Case {
        int number;
        bool known;
        BlendMode mode;
    } cases[] = {{0, true, BlendMode::Alpha}, {1, true, BlendMode::Multiply}, {2, true, BlendMode::Add},
        {3, false, BlendMode::Add}, {-1, false, BlendMode::Add}};
    for (const Case& c : cases) {
        CapturedReports reports;
        // Starting from Add lets the cases for 0 and 1 show that a known number changes the mode.
        BlendMode mode = BlendMode::Add;
        EXPECT_EQ(BlendModeFromNumber(c.number, &mode, "crab.xml, element Crab"), c.known) << c.number;
        EXPECT_EQ(mode, c.mode) << c.number;  // an unknown number leaves the mode as it was
        ASSERT_EQ(reports.Count(), c.known ? 0u : 1u) << c.number;
        if (!c.known) {
            // The report starts with the context string passed in, followed by the unknown number.
            EXPECT_NE(reports.Texts()[0].find("crab.xml, element Crab: blend mode " + std::to_string(c.number)),
                std::string::npos)
                << reports.Texts()[0];
        }
    }
}

// The fly-by effect: when each item of a group sets off, how a key hands its time on, the star
// piece's points and directions, the exit after the effect's time, where an item is drawn, and an
// animated item's frames.
#include "progression/cups/FlyByPathEffect.h"
#include "progression/cups/FlyByPathPiece.h"

#include "animation/frames/CreateAnimation.h"
#include "core/xml/ElementReader.h"
#include "core/xml/read/XmlDocumentRead.h"
#include "engine/resources/ResourceManager.h"
#include "gui/support/TestPictures.h"
#include "progression/support/ProgressionGuiTest.h"

#include <cmath>
#include <memory>

namespace {

using Lines = std::vector<std::string>;

class FlyByPathEffectTest : public ProgressionGuiTest {
protected:
    void SetUp() override {
        ProgressionGuiTest::SetUp();
        AddTexture("dot", 4, 2, [](int, int) { return 0xFFFFFFFFu; });
    }
    std::unique_ptr<FlyByPathEffect> Make(const std::string& xml) {
        _document = ObjectSmartPointer<XmlDocumentRead>(new XmlDocumentRead(xml.data(), xml.data() + xml.size()));
        return std::unique_ptr<FlyByPathEffect>(new FlyByPathEffect(ElementReader(_document->GetRoot())));
    }
    static FlyByPathPiece Piece(const std::string& xml) {
        ObjectSmartPointer<XmlDocumentRead> document(new XmlDocumentRead(xml.data(), xml.data() + xml.size()));
        return FlyByPathPiece::Read(ElementReader(document->GetRoot()));
    }
    static void Run(FlyByPathEffect& effect, float dt, int frames) {
        for (int i = 0; i < frames; ++i) effect.Update(dt);
    }

    ObjectSmartPointer<XmlDocumentRead> _document;
};

// A line of 100 units that takes the whole effect time of 10 s, behind the exit piece.
const std::string LINE_EFFECT = "<e time='10'><paths>"
                                "<path n='0' timeMul='0.1' type='line' xB='100' yB='0' xE='200' yE='0'/>"
                                "<path n='1' timeMul='1' type='line' xB='0' yB='0' xE='100' yE='0'/>"
                                "</paths><itemsGroup textureId='dot' count='5' deltaTime='0.2' pause='1'>"
                                "<pathKey n='0' startTime='0' finishTime='1'/>"
                                "<pathKey n='1' startTime='0' finishTime='1'/></itemsGroup></e>";

TEST_F(FlyByPathEffectTest, ItemsSetOffOneAfterAnotherAfterThePause) {
    std::unique_ptr<FlyByPathEffect> effect = Make(LINE_EFFECT);
    ASSERT_EQ(ReportLines(), Lines{});
    ASSERT_EQ(effect->GetItems(0).size(), 5u);
    // Item i sets off at 1.0 + 0.2 i s: visible (alpha 1) from the first update after that.
    for (int i = 0; i < 5; ++i) {
        Run(*effect, 0.1f, i == 0 ? 11 : 2);
        const std::vector<FlyByPathEffect::Item>& items = effect->GetItems(0);
        EXPECT_EQ(items[i].alpha, 1.0f) << i;
        EXPECT_NEAR(items[i].position.GetX(), 1.0f, 1e-3) << i;  // 0.1 s of 10 s along 100 units
        if (i + 1 < 5) {
            EXPECT_EQ(items[i + 1].alpha, 0.0f) << i;
        }
    }
}

TEST_F(FlyByPathEffectTest, ANotRecalcKeyHandsItsTimeOnUnchanged) {
    // The first piece lasts 1 s (timeMul 1 x finishTime 0.5 x time 2); 1.2 s in, the item is
    // 1.2 s into the second piece's 2 s with the time handed on, else 0.2 s.
    const struct {
        const char* notRecalc;
        float x;
    } cases[] = {{"true", 60.0f}, {"false", 10.0f}};
    for (const auto& c : cases) {
        std::unique_ptr<FlyByPathEffect> effect =
            Make(std::string("<e time='2'><paths>"
                             "<path n='0' timeMul='1' type='line' xB='0' yB='0' xE='1' yE='0'/>"
                             "<path n='1' timeMul='1' type='line' xB='0' yB='50' xE='0' yE='100'/>"
                             "<path n='2' timeMul='1' type='line' xB='0' yB='0' xE='100' yE='0'/>"
                             "</paths><itemsGroup textureId='dot' count='1' deltaTime='0'>"
                             "<pathKey n='0' startTime='0' finishTime='1'/>"
                             "<pathKey n='1' startTime='0' finishTime='0.5' notRecalc='") +
                 c.notRecalc +
                 "'/>"
                 "<pathKey n='2' startTime='0' finishTime='1'/></itemsGroup></e>");
        Run(*effect, 0.1f, 12);
        const FlyByPathEffect::Item& item = effect->GetItems(0)[0];
        EXPECT_EQ(item.keyIndex, 2u) << c.notRecalc;
        EXPECT_NEAR(item.position.GetX(), c.x, 0.01f) << c.notRecalc;
        EXPECT_NEAR(item.position.GetY(), 0.0f, 0.01f) << c.notRecalc;
    }
    EXPECT_EQ(ReportLines(), Lines{});
}

TEST_F(FlyByPathEffectTest, AStarStartsHalfwayAlongItsThirdEdgeAndTurnsInDegrees) {
    FlyByPathPiece star = Piece("<path n='1' timeMul='1' type='star' rBig='100' rSmall='40' xC='10' yC='20'/>");
    const float a = 0.1f * Math::PI;  // 18 degrees
    const FPoint outer(10.0f + 100.0f * std::cos(a), 20.0f + 100.0f * std::sin(a));
    const FPoint inner(10.0f + 40.0f * std::cos(a), 20.0f - 40.0f * std::sin(a));
    const FPoint p = star.GetPoint(0.0f, 0.0f, FPoint(0.0f, 0.0f));
    EXPECT_NEAR(p.GetX(), (outer.GetX() + inner.GetX()) / 2, 1e-3);
    EXPECT_NEAR(p.GetY(), (outer.GetY() + inner.GetY()) / 2, 1e-3);
    // The edge's direction, in the degrees the angle follower turns in.
    const FPoint edge = inner - outer;
    const float degrees = std::atan2(edge.GetY(), edge.GetX()) * 180.0f / Math::PI;
    EXPECT_NEAR(star.GetDirection(p, 0.0f), degrees, 1e-3);

    // A star forming out of its circle: at s 0 (u stands in for it) both radii are rMiddle.
    FlyByPathPiece toStar =
        Piece("<path n='1' timeMul='1' type='to star' rBig='100' rSmall='40' rMiddle='70' xC='0' yC='0'/>");
    EXPECT_NEAR(toStar.GetPoint(0.0f, 1e-9f, FPoint(0.0f, 0.0f)).Length(), 70.0f * std::cos(a), 1e-2);
    const FPoint formed = toStar.GetPoint(0.0f, 5.0f, FPoint(0.0f, 0.0f));  // s cut to 1: the star
    EXPECT_NEAR(formed.GetX(), (100.0f * std::cos(a) + 40.0f * std::cos(a)) / 2, 1e-3);
    EXPECT_EQ(ReportLines(), Lines{});
}

TEST_F(FlyByPathEffectTest, AfterItsTimeEveryItemTakesTheExitPieceAndEnds) {
    std::unique_ptr<FlyByPathEffect> effect = Make(LINE_EFFECT);
    Run(*effect, 0.5f, 20);  // 10 s: the last update switches every item to the exit
    for (const FlyByPathEffect::Item& item : effect->GetItems(0)) EXPECT_EQ(item.keyIndex, 0u);
    effect->Update(0.5f);
    // The exit piece runs from (100, 0) to (200, 0) in 1 s.
    const FlyByPathEffect::Item& first = effect->GetItems(0)[0];
    EXPECT_FALSE(first.finished);
    EXPECT_NEAR(first.position.GetX(), 150.0f, 1e-3);
    Run(*effect, 0.5f, 2);
    for (const FlyByPathEffect::Item& item : effect->GetItems(0)) EXPECT_TRUE(item.finished);
    Draw();
    drawing.gpu->ClearRecord();
    effect->Draw();
    EXPECT_TRUE(DrawnQuads().empty());
}

TEST_F(FlyByPathEffectTest, AnItemIsDrawnCentredOnItsPoint) {
    std::unique_ptr<FlyByPathEffect> effect = Make(LINE_EFFECT);
    Run(*effect, 0.1f, 15);  // item 0 is 0.5 s along: at x 5; item 3 sets off at 1.6 s
    drawing.gpu->ClearRecord();
    effect->Draw();
    const std::vector<DrawnQuad> quads = DrawnQuads();
    ASSERT_EQ(quads.size(), 5u);
    EXPECT_NEAR((quads[0].left + quads[0].right) / 2, 5.0f, 1e-3);
    EXPECT_NEAR(quads[0].right - quads[0].left, 4.0f, 1e-3);
    EXPECT_EQ(quads[0].alpha(), 255);
    EXPECT_EQ(quads[2].alpha(), 255);
    EXPECT_EQ(quads[3].alpha(), 0);  // not yet set off
}

// An animated item turns to its next frame each 10 units it travels, round to the first after
// the last, and is drawn facing the other way at 0.7 of its size, centred on its point. Frame k of
// the test's animation is 40 + k wide.
TEST_F(FlyByPathEffectTest, AnAnimatedItemTurnsAFrameEveryTenUnitsAndIsDrawnSmaller) {
    RegisterAnimationResources();
    for (int k = 0; k < 4; ++k) {
        const std::string name = "swimmer" + std::to_string(k) + ".png";
        dir.Write(name, "");
        testpictures::WritePng(dir.File(name), 40 + k, 20, [](int, int) { return 0xFF808080u; });
    }
    resourceManager.LoadResourceFile(dir.Write("swimmer.xml",
        "<Resources><Animations><TextureSetAnimation id='swimmer' start='0' step='1' count='4'><texture path='" +
            dir.File("swimmer[frameId].png") +
            "' upload='always' storage='disk-preload'/></TextureSetAnimation></Animations></Resources>"));
    // One item on the line of 100 units in 10 s: 10 units a second, 6 a frame of 0.6 s (a step
    // that does not land on the 10 units, which a sum of floats may fall just short of).
    std::string xml = LINE_EFFECT;
    xml.replace(xml.find("textureId='dot' count='5' deltaTime='0.2' pause='1'"), 51,
        "animationId='swimmer' count='1' deltaTime='0' pause='0'");
    std::unique_ptr<FlyByPathEffect> effect = Make(xml);
    std::vector<int> frames;
    for (int i = 0; i < 10; ++i) {
        effect->Update(0.6f);
        drawing.gpu->ClearRecord();
        effect->Draw();
        const std::vector<DrawnQuad> quads = DrawnQuads();
        ASSERT_EQ(quads.size(), 1u) << i;
        const float width = quads[0].right - quads[0].left;
        frames.push_back(int(std::lround((width / 0.7f - 40.0f))));
        EXPECT_NEAR(quads[0].top - quads[0].bottom, 14.0f, 1e-3) << i;
        EXPECT_NEAR((quads[0].left + quads[0].right) / 2, 6.0f * float(i + 1), 0.5f) << i;
    }
    EXPECT_EQ(frames, (std::vector<int>{0, 1, 1, 2, 2, 3, 3, 0, 0, 1}));
    EXPECT_EQ(ReportLines(), Lines{});
}

TEST_F(FlyByPathEffectTest, BrokenDefinitionsAreReportedAndRunEmpty) {
    const struct {
        const char* xml;
        const char* report;
    } cases[] = {
        {"<e time='1'><paths/><itemsGroup textureId='dot' count='1' deltaTime='0'>"
         "<pathKey n='0' startTime='0' finishTime='1'/></itemsGroup></e>",
            "pathPiece != NULL"},
        {"<e time='1'><paths><path n='0' timeMul='1' type='spiral'/></paths></e>", "itemsGroup != NULL"},
        {"<e time='1'><paths><path n='0' timeMul='1' type='line' xB='0' yB='0' xE='1' yE='0'/></paths>"
         "<itemsGroup textureId='dot' count='2' deltaTime='0'><pathKey n='0' startTime='0' finishTime='1'/>"
         "<pathKey n='7' startTime='0' finishTime='1'/></itemsGroup></e>",
            "_pieces.count(n) > 0"},
    };
    for (const auto& c : cases) {
        reports.Clear();
        std::unique_ptr<FlyByPathEffect> effect = Make(c.xml);
        Run(*effect, 0.25f, 8);
        effect->Draw();
        EXPECT_TRUE(reports.Contains(c.report)) << c.xml << "\n" << testing::PrintToString(ReportLines());
    }
}

}  // namespace

// The target panel: the submersion names laid out in columns and shown one after another, the
// diver's rounds, the gold fill, the bonus train's pops, a found name struck through, and the
// messages that point at no target.
#include "hiddenobject/targetpanel/ISpyTargetsControl.h"

#include "animation/particles/EffectLibrary.h"
#include "animation/particles/ParticleVertexBuffer.h"
#include "core/convert/Float.h"
#include "core/messages/MessageServer.h"
#include "engine/render/RenderDevice.h"
#include "hiddenobject/support/LevelFixture.h"
#include "animation/support/ParticleDeviceHooks.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

namespace {

// Each effect has one particle living 0.3 s, under the names ISpyChangeTarget and ISpyDollar.
// Single quotes are valid XML attribute quotes.
const char* const kTargetPanelEffects =
    "<Effects>"
    "<Effect name='ISpyChangeTarget'><ParticleSystem numOfParticles='1' lifeInitial='0.3' "
    "needStartDeadCounter='true' deadCountTime='0'><Param name='size' initial='2'/></ParticleSystem></Effect>"
    "<Effect name='ISpyDollar'><ParticleSystem numOfParticles='1' lifeInitial='0.3' "
    "needStartDeadCounter='true' deadCountTime='0'><Param name='size' initial='2'/></ParticleSystem></Effect>"
    "</Effects>";

// Four words of four letters: " aaaa bbbb cccc" is 123 wide, a fourth word breaks the line.
std::string Words(int count) {
    std::string text;
    // Word i is four copies of the letter 'a' + i, so Words(3) gives "aaaa bbbb cccc".
    for (int i = 0; i < count; ++i) text += std::string(i > 0 ? " " : "") + std::string(4, char('a' + i));
    return text;
}

// Adds the fonts, the bubble and rule textures and the effects, then loads a screen holding only
// the target panel, whose submersion area starts at x 30 and is 110 high with columns 150 apart.
class TargetPanelTest : public LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        // Fonts already on the device from an earlier test are not added a second time.
        for (const char* font : {"ispy_items", "task_yellow", "ispy_hints"})
            if (!Render::device.DoesFontExist(font)) AddFont(font);
        AddTexture("ispy_bubble_done", 20, 20, [](int, int) { return 0xFFFFC000u; });
        AddTexture("ispy_bubble_next", 20, 20, [](int, int) { return 0xFF4080FFu; });
        AddTexture("ispy_panel_hr", 300, 2, [](int, int) { return 0xFFFFFFFFu; });
        effectLibrary.LoadEffects(dir.Write("effects.xml", kTargetPanelEffects));
        // The probe under the name "GameField" collects what the panel sends there, such as
        // "Targets are shown".
        field = &Receiver("GameField");
        LoadScreen("<ControlContainer><ISpyTargetsControl><SubmersionPos x=\"30\" y=\"10\"/>"
                   "<SubmersionHeight value=\"110\"/><SubmersionStepX value=\"150\"/>"
                   "<SubmersionWidth value=\"140\"/><messageReceiver name=\"ISpyTargetsControl\"/>"
                   "</ISpyTargetsControl></ControlContainer>");
        // operator-> yields the raw receiver, so dynamic_cast checks that it really is the panel
        // control; otherwise panel is null and the assertion stops the test.
        panel = dynamic_cast<ISpyTargetsControl*>(MessageServer::GetReceiver("ISpyTargetsControl").operator->());
        ASSERT_NE(panel, nullptr);
    }
    void TearDown() override {
        // The loaded effects are cleared before the level fixture tears down.
        effectLibrary.Clear();
        LevelFixture::TearDown();
    }
    static void Send(const std::string& message) { SendMessage("ISpyTargetsControl", message); }
    // The targets by column (their x), each column from its lowest entry up.
    std::map<int, std::vector<const TargetDisplay*>> Columns() const {
        std::map<int, std::vector<const TargetDisplay*>> columns;
        // The map is keyed by x, so iterating it walks the columns from left to right.
        for (const auto& target : panel->GetTargets()) columns[target->GetRect().x].push_back(target.operator->());
        for (auto& column : columns)
            std::sort(column.second.begin(), column.second.end(),
                [](const TargetDisplay* a, const TargetDisplay* b) { return a->GetRect().y < b->GetRect().y; });
        return columns;
    }

    ISpyTargetsControl* panel = nullptr;
    ProbeReceiver* field = nullptr;

private:
    ParticleDeviceHooks _particleHooks;  // as the game makes its device
};

}  // namespace

TEST_F(TargetPanelTest, TwelveNamesFillFourColumnsTallestFirstAndAppearColumnByColumn) {
    panel->SetMode(LevelMode::Submersion);
    // The pattern 1, 3, 2 repeated four times gives four names of each height.
    const int lines[] = {1, 3, 2, 1, 3, 2, 1, 3, 2, 1, 3, 2};
    // A fourth word breaks the line, so 1 word takes one line, 4 words take two and 7 words take
    // three.
    for (int n : lines) panel->AddTarget(Words(n == 1 ? 1 : (n == 2 ? 4 : 7)));
    for (const auto& target : panel->GetTargets()) ASSERT_GE(target->GetLineCount(), 1);
    panel->SortTargets();
    const auto columns = Columns();
    ASSERT_EQ(columns.size(), 4u);
    int column = 0;
    for (const auto& entry : columns) {
        // Column x values are 30 + 150 × column: 30, 180, 330 and 480.
        EXPECT_EQ(entry.first, 30 + 150 * column++);
        ASSERT_EQ(entry.second.size(), 3u);
        // One name of each height in every column, spread with even gaps over the 110 units.
        std::vector<int> counts;
        int sum = 0;
        for (const TargetDisplay* target : entry.second) {
            counts.push_back(target->GetLineCount());
            sum += target->GetHeight();
        }
        std::sort(counts.begin(), counts.end());
        EXPECT_EQ(counts, (std::vector<int>{1, 2, 3}));
        // Three names leave four gaps (above, between twice, below) to share what their heights
        // leave of 110; integer division drops the remainder.
        const int gap = (110 - sum) / 4;
        int y = 6;
        for (const TargetDisplay* target : entry.second) {
            y += gap;
            EXPECT_EQ(target->GetRect().y, y);
            EXPECT_EQ(target->GetRect().height, target->GetHeight());
            y += target->GetHeight();
        }
    }
    // Columns from left to right, each from its top down: the last one 1.9 s after the message.
    panel->ShowTargets();
    column = 0;
    for (const auto& entry : columns) {
        for (int r = 0; r < 3; ++r)
            EXPECT_NEAR(entry.second[size_t(r)]->GetShowTime(), -(0.1f + float(3 * column + 3 - r) * 0.15f), 1e-5);
        ++column;
    }
    // 1.85 s in total, which is still short of the 1.9 s delay, so no message is sent yet.
    Update(0.925f);  // frames of a second at most
    Update(0.925f);
    EXPECT_TRUE(field->received.empty());
    // At 1.95 s the last name is shown and the panel tells the field once.
    Update(0.1f);
    EXPECT_EQ(field->received, std::vector<std::string>{"Targets are shown"});
    // gtest evaluates the streamed message only when the expectation fails, so front() is not
    // called on an empty list.
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

TEST_F(TargetPanelTest, OtherCountsThanTwelveAreLaidOutOrCut) {
    panel->SetMode(LevelMode::Submersion);
    // 1 + i % 3 × 3 words gives 1, 4, 7, 1 and 4, so the heights are 1, 2, 3, 1 and 2.
    for (int i = 0; i < 5; ++i) panel->AddTarget(Words(1 + i % 3 * 3));
    panel->SortTargets();
    size_t placed = 0;
    for (const auto& entry : Columns()) {
        EXPECT_LE(entry.second.size(), 2u);
        for (const TargetDisplay* target : entry.second) EXPECT_GE(target->GetRect().y, 6);
        placed += entry.second.size();
    }
    EXPECT_EQ(placed, 5u);
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();

    // Setting the mode again starts an empty list. Of the 14 names added, the panel keeps 12, lays
    // them out three to a column and reports the rest once.
    panel->SetMode(LevelMode::Submersion);
    for (int i = 0; i < 14; ++i) panel->AddTarget(Words(1));
    panel->SortTargets();
    ASSERT_EQ(reports.Texts().size(), 1u);
    EXPECT_EQ(panel->GetTargets().size(), 12u);
    for (const auto& entry : Columns()) EXPECT_EQ(entry.second.size(), 3u);
}

TEST_F(TargetPanelTest, CallsForATargetThatIsNotThereAreReportedAndIgnored) {
    panel->SetMode(LevelMode::Submersion);
    panel->AddTarget("aaaa");
    // With a single target only index 0 exists, so 1, -1 and 7 are all out of range.
    const std::pair<const char*, std::function<void()>> calls[] = {
        {"change #1", [this] { panel->ChangeTarget(1, "bbbb"); }}, {"flash #-1", [this] { panel->FlashTarget(-1); }},
        {"flash #7", [this] { panel->FlashTarget(7); }}};
    for (const auto& call : calls) {
        reports.Clear();
        call.second();
        ASSERT_EQ(reports.Texts().size(), 1u) << call.first;
        // Each report names targetIndex, the argument that was out of range.
        EXPECT_NE(reports.Texts().front().find("targetIndex"), std::string::npos) << call.first;
    }
    // Neither kind of bad call touched the one real target.
    EXPECT_FALSE(panel->GetTargets()[0]->IsChanging());
    EXPECT_FALSE(panel->GetTargets()[0]->IsFlashing());
}

TEST_F(TargetPanelTest, AFoundNameCrossFadesToItselfStruckThroughWithSparkles) {
    panel->SetMode(LevelMode::Submersion);
    panel->AddTarget("aaaa");
    panel->ShowTargets();
    // Gives the single name time to appear before it changes.
    Update(1.0f);
    const TargetDisplay& target = *panel->GetTargets()[0].operator->();
    const int width = target.GetCurrent().GetLineWidths()[0];
    // An empty name marks the target found: it cross-fades to its own name struck through.
    panel->ChangeTarget(0, "");
    Update(0.7f);  // 82 % of the change
    Update(0.7f);
    EXPECT_TRUE(target.IsChanging());
    EXPECT_EQ(target.GetEffectCount(), 0u);
    Update(0.1f);  // 88 %: one sparkle per ten units of the line
    // One sparkle per ten units, rounded up, so a 45-wide line would get ceil(4.5) = 5.
    EXPECT_EQ(target.GetEffectCount(), size_t(std::ceil(float(width) * 0.1f)));
    // After 1.75 s in total the change is over.
    Update(0.25f);
    EXPECT_FALSE(target.IsChanging());
    Draw();
    // The first name again, under a grey bar 3 units beyond it at both ends.
    int bars = 0;
    for (const DrawnQuad& quad : DrawnQuads())
        if (quad.texture == 0 && (quad.color & 0xFFFFFF) == 0x606060 && std::lround(quad.top - quad.bottom) == 3) {
            // The bar reaches 3 units past each end of the line, so its width is width + 6.
            EXPECT_EQ(std::lround(quad.right - quad.left), width + 6);
            ++bars;
        }
    EXPECT_EQ(bars, 1);
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

TEST_F(TargetPanelTest, DiverRoundsMarkTheBubblesAndANewRoundKeepsThem) {
    panel->SetMode(LevelMode::Diver);
    // Copied before the rounds, so that after the new mode the bubbles can be compared by pointer.
    const std::vector<ObjectSmartPointer<DiverBubble>> bubbles = panel->GetDiverBubbles();
    ASSERT_EQ(bubbles.size(), 10u);
    // After cycle 3, bubbles 0 to 2 are done, bubble 3 is current and the rest are next.
    for (int cycle = 1; cycle <= 3; ++cycle) panel->SetDiverCycle(cycle);
    for (const auto& bubble : bubbles) {
        const DiverBubble::State expected = bubble->GetIndex() < 3    ? DiverBubble::STATE_DONE
                                            : bubble->GetIndex() == 3 ? DiverBubble::STATE_CURRENT
                                                                      : DiverBubble::STATE_NEXT;
        EXPECT_EQ(bubble->GetState(), expected) << bubble->GetIndex();
    }
    for (const char* name : {"aaaa", "bbbb", "cccc"}) panel->AddTarget(name);
    EXPECT_EQ(panel->GetTargets()[2]->GetRect().x, 495);
    panel->ChangeTarget(1, "dddd");
    // Changing target 1 puts the other two targets into hiding and leaves target 1 visible.
    EXPECT_TRUE(panel->GetTargets()[0]->IsHiding() && panel->GetTargets()[2]->IsHiding());
    EXPECT_FALSE(panel->GetTargets()[1]->IsHiding());
    panel->SetMode(LevelMode::Diver);
    EXPECT_TRUE(panel->GetTargets().empty());
    ASSERT_EQ(panel->GetDiverBubbles().size(), 10u);
    // The same objects come back, so a new diver round keeps its bubbles instead of making new
    // ones.
    for (size_t i = 0; i < 10; ++i) EXPECT_EQ(panel->GetDiverBubbles()[i].operator->(), bubbles[i].operator->());
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

TEST_F(TargetPanelTest, TheGoldRisesAtLeastThreeASecondAndNeverPastTheCollected) {
    panel->SetMode(LevelMode::GoldRush);
    // 100 overall with 40 left means 60 collected, the most that the fill may show.
    panel->SetOverallMoney(100);
    panel->SetRestMoney(40);
    float shown = 0;
    std::vector<float> fills(10, 0.0f);
    for (int frame = 0; frame < 200; ++frame) {
        Update(0.1f);
        const float lag = 60.0f - shown;
        // The fill rises 3 a second, or 3 × lag / 10 a second when more than 10 behind. The first
        // frame has a lag of 60, giving 0.1 × 3 × 6 = 1.8.
        const float expected = std::min(60.0f, shown + 0.1f * 3.0f * std::max(1.0f, lag / 10.0f));
        EXPECT_NEAR(panel->GetShownMoney(), expected, 1e-3) << frame;
        shown = panel->GetShownMoney();
        for (size_t i = 0; i < 10; ++i) {
            const float fill = panel->GetGoldBubbles()[i]->GetFill();
            // No bubble's fill ever falls from one frame to the next.
            EXPECT_GE(fill, fills[i]);
            fills[i] = fill;
        }
    }
    EXPECT_FLOAT_EQ(shown, 60.0f);
    // Bubble 4 lies within the 60 collected and is full; bubble 6 lies beyond it and stays empty.
    EXPECT_TRUE(panel->GetGoldBubbles()[4]->IsFull());
    EXPECT_EQ(panel->GetGoldBubbles()[6]->GetFill(), 0.0f);
    // Without an amount there is nothing to fill.
    panel->SetOverallMoney(0);
    Update(0.1f);
    // The shown amount stays at 60 instead of dropping back.
    EXPECT_FLOAT_EQ(panel->GetShownMoney(), 60.0f);
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

TEST_F(TargetPanelTest, ABonusPassingABubbleTwicePopsItOnce) {
    panel->SetMode(LevelMode::GoldRush);
    const GoldBubble& first = *panel->GetGoldBubbles()[0].operator->();
    const FPoint at = first.GetPosition();
    const std::string pass =
        "Set bonus effect pos to " + Float::ToStringExact(at.GetX()) + ":" + Float::ToStringExact(at.GetY() - 15.0f);
    Send(pass);
    EXPECT_TRUE(first.GetPop().IsActive());
    EXPECT_FALSE(panel->GetGoldBubbles()[9]->GetPop().IsActive());
    Update(0.1f);
    const float progress = first.GetPop().GetProgress();
    EXPECT_GT(progress, 0.0f);
    Send(pass);
    // Progress is unchanged: a second pass neither restarts nor pops again a bubble that is
    // already popping.
    EXPECT_EQ(first.GetPop().GetProgress(), progress);
    // Ending the bonus effect raises no report.
    Send("Bonus effect killed");
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

TEST_F(TargetPanelTest, AGoldTitleWithoutItsNumberIsReportedAndDrawnWhole) {
    // The gold title text here holds no number.
    Texts({{"GoldTitleText", "Gold"}});
    panel->SetMode(LevelMode::GoldRush);
    Draw();
    // The texts are the draws as high as the font (16); the bubbles are larger.
    int texts = 0;
    for (const DrawnQuad& quad : DrawnQuads())
        if (std::lround(quad.top - quad.bottom) == 16) {
            EXPECT_EQ(
                std::lround(quad.right - quad.left), Render::device.GetFontStringWidth("Gold", "task_yellow") - 1);
            ++texts;
        }
    EXPECT_EQ(texts, 1);
    ASSERT_FALSE(reports.Texts().empty());
    // The report names digitsPos.
    EXPECT_NE(reports.Texts().front().find("digitsPos"), std::string::npos);
}

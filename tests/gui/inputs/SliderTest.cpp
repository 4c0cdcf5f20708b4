// The slider: a press on the bar makes the knob jump, a drag moves it within its ends, the value
// is always that of a whole knob position; broken geometry and stored values out of range never
// put anything but a number between 0 and 1 into the store.
#include "gui/inputs/InputFixture.h"

#include "core/storage/PermanentStorage.h"

#include <cmath>
#include <limits>

namespace {

class SliderTest : public InputFixture {
protected:
    void SetUp() override {
        InputFixture::SetUp();
        AddPicture("back_normal", 200, 20, 0xFF303030u);
        AddPicture("back_active", 200, 20, 0xFF505050u);
        AddPicture("front_normal", 200, 20, 0xFF2060C0u);
        AddPicture("front_active", 200, 20, 0xFF3080E0u);
        AddPicture("knob_normal", 20, 30, 0xFFC0C0C0u);
        AddPicture("knob_active", 20, 30, 0xFFFFFFFFu);
        AddSample("slider_move");
    }
    // A slider at (100, 100) on "volume"; its knob is 20 wide and stands 5 below the bar.
    static std::string Slider(int minX = 0, int maxX = 180, const std::string& defaultValue = "0.5") {
        return Page(
            "<SliderControl sound=\"slider_move\">" + At(100, 100) +
            "<textures backNormalId=\"back_normal\" backActiveId=\"back_active\" frontNormalId=\"front_normal\" "
            "frontActiveId=\"front_active\" buttonNormalId=\"knob_normal\" buttonActiveId=\"knob_active\"/>"
            "<button minX=\"" +
            std::to_string(minX) + "\" maxX=\"" + std::to_string(maxX) +
            "\" range=\"10\" defaultDragX=\"10\"/><variable name=\"volume\" defaultValue=\"" + defaultValue +
            "\"/></SliderControl>");
    }
    float Value() { return PermanentStorage::GetLocalFloat("volume"); }
    // Where the knob was drawn, relative to the slider.
    int KnobX() {
        Settled();
        const std::vector<DrawnQuad> knobs =
            QuadsOf("knob_active").empty() ? QuadsOf("knob_normal") : QuadsOf("knob_active");
        return knobs.empty() ? -1000 : int(knobs.front().left) - 100;
    }
};

}  // namespace

TEST_F(SliderTest, APressOnTheBarPutsTheKnobsGrabPointUnderTheMouse) {
    struct Case {
        int mouseX;  // relative to the slider
        int knobX;
    };
    // The knob stands at 90 (0.5 of 180); its grab point is 10 units into it.
    const Case cases[] = {{40, 30}, {5, 0}, {199, 180}, {150, 140}};
    for (const Case& c : cases) {
        LoadScreen(Slider());
        Draw();
        Samples();
        MoveTo(100 + c.mouseX, 110);
        EXPECT_EQ(Cursor(), CursorPicture::Active);
        Press(100 + c.mouseX, 110);
        Release(100 + c.mouseX, 110);
        EXPECT_EQ(Value(), float(c.knobX) / 180.0f) << c.mouseX;
        EXPECT_EQ(Samples(), (Lines{"slider_move"})) << c.mouseX;
        EXPECT_EQ(KnobX(), c.knobX) << c.mouseX;
    }
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

TEST_F(SliderTest, ADragStopsAtTheEndsWithExactlyZeroAndOne) {
    LoadScreen(Slider());
    MoveTo(195, 110);  // on the knob, 5 into it
    Press(195, 110);
    EXPECT_EQ(Value(), 0.5f);
    MoveTo(20, 110);
    EXPECT_EQ(Value(), 0.0f);
    MoveTo(130, 300);  // the drag goes on off the bar: knob at 25
    EXPECT_EQ(Value(), 25.0f / 180.0f);
    MoveTo(700, 110);
    EXPECT_EQ(Value(), 1.0f);
    EXPECT_EQ(Cursor(), CursorPicture::Pressed);
    Release(700, 110);
    EXPECT_EQ(KnobX(), 180);
    EXPECT_EQ(Samples(), (Lines{"slider_move", "slider_move", "slider_move"}));
    EXPECT_EQ(PermanentStorage::GetGlobalFloat("volume"), 1.0f);  // kept in both sets
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

TEST_F(SliderTest, MovesWithinOneKnobPositionWriteNothingNewAndPlayNothing) {
    LoadScreen(Slider());
    MoveTo(195, 110);
    Press(195, 110);
    MoveTo(195, 114);
    MoveTo(195, 104);
    Release(195, 104);
    EXPECT_EQ(Value(), 0.5f);
    EXPECT_TRUE(Samples().empty());
}

TEST_F(SliderTest, TheValueIsRoundedToTheKnobsStepsByTheFirstDraw) {
    LoadScreen(Slider(0, 100));
    PermanentStorage::SetLocalFloat("volume", 0.3337f);
    PermanentStorage::SetGlobalFloat("volume", 0.3337f);
    Draw();
    EXPECT_EQ(Value(), 33.0f / 100.0f);
    // The fill reaches range units into the knob.
    ASSERT_FALSE(QuadsOf("front_normal").empty());
    const DrawnQuad fill = QuadsOf("front_normal").front();
    EXPECT_TRUE(fill.isClipped);
    EXPECT_EQ(fill.clipRight - fill.clipLeft, 43.0f);
    EXPECT_TRUE(Samples().empty());
}

// Without travel (minX not below maxX) the knob stands at minX and nothing is written: the
// division by zero would put a NaN into the saved store.
TEST_F(SliderTest, WithoutTravelTheKnobStandsAtMinXAndNothingIsWritten) {
    LoadScreen(Slider(50, 50, "0.7"));
    EXPECT_EQ(ReportLines(), (Lines{"Assertion failed: _buttonMinX < _buttonMaxX"}));
    reports.Clear();
    EXPECT_EQ(KnobX(), 50);
    MoveTo(160, 110);
    Press(160, 110);
    MoveTo(300, 110);
    Release(300, 110);
    Click(110, 110);
    Draw();
    EXPECT_EQ(Value(), 0.7f);
    EXPECT_EQ(PermanentStorage::GetGlobalFloat("volume"), 0.7f);
    EXPECT_TRUE(Samples().empty());
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

// A hand-edited store: the value is reported once, taken as the nearer end (a NaN as the
// default), and written back in range; the knob stays on the bar and the fill keeps a width.
TEST_F(SliderTest, AStoredValueOutOfRangeIsReportedAndBroughtIntoRange) {
    struct Case {
        float stored;
        float taken;
    };
    const Case cases[] = {{3.0f, 1.0f}, {-2.0f, 0.0f}, {std::numeric_limits<float>::quiet_NaN(), 0.5f}};
    for (const Case& c : cases) {
        LoadScreen(Slider());
        PermanentStorage::SetLocalFloat("volume", c.stored);
        PermanentStorage::SetGlobalFloat("volume", c.stored);
        reports.Clear();
        Frame(0.1f);
        Frame(0.1f);
        EXPECT_EQ(ReportLines(), (Lines{"Assertion failed: 0.0f <= rate && rate <= 1.0f"})) << c.stored;
        EXPECT_EQ(Value(), c.taken) << c.stored;
        EXPECT_EQ(PermanentStorage::GetGlobalFloat("volume"), c.taken) << c.stored;
        ASSERT_FALSE(QuadsOf("front_normal").empty());
        EXPECT_GT(QuadsOf("front_normal").front().clipRight - QuadsOf("front_normal").front().clipLeft, 0.0f);
        EXPECT_EQ(KnobX(), int(c.taken * 180.0f)) << c.stored;
    }
}

TEST_F(SliderTest, BrokenGeometryIsReportedWhenBuilt) {
    LoadScreen(
        Page("<SliderControl>" + At(100, 100) +
             "<textures backNormalId=\"back_normal\" backActiveId=\"back_active\" frontNormalId=\"front_normal\" "
             "frontActiveId=\"front_active\" buttonNormalId=\"knob_normal\" buttonActiveId=\"knob_active\"/>"
             "<button minX=\"-20\" maxX=\"100\" range=\"20\" defaultDragX=\"25\"/>"
             "<variable name=\"volume\" defaultValue=\"1.5\"/></SliderControl>"));
    EXPECT_EQ(ReportLines(),
        (Lines{"Assertion failed: _buttonMinX + _buttonRange > 0",
            "Assertion failed: 0 <= _buttonRange && _buttonRange < _buttonActiveTexture->GetRectangle().width",
            "Assertion failed: 0 <= _buttonDefaultDragX && _buttonDefaultDragX < "
            "_buttonActiveTexture->GetRectangle().width",
            "Assertion failed: 0.0f <= defaultValue && defaultValue <= 1.0f"}));
    reports.Clear();
    Frame(0.1f);
    EXPECT_EQ(Value(), 1.0f);
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

// A knob range near the int range would overflow the sum with minX: it is refused where it is read.
TEST_F(SliderTest, AnAbsurdKnobRangeIsReportedAtItsAttribute) {
    LoadScreen(
        Page("<SliderControl>" + At(100, 100) +
             "<textures backNormalId=\"back_normal\" backActiveId=\"back_active\" frontNormalId=\"front_normal\" "
             "frontActiveId=\"front_active\" buttonNormalId=\"knob_normal\" buttonActiveId=\"knob_active\"/>"
             "<button minX=\"10\" maxX=\"100\" range=\"2147483000\" defaultDragX=\"10\"/>"
             "<variable name=\"volume\" defaultValue=\"0.5\"/></SliderControl>"));
    EXPECT_EQ(ReportLines(), Lines{"Assertion failed: -1000000 <= coordinate && coordinate <= 1000000"});
    ASSERT_FALSE(lines.Texts().empty());
    EXPECT_NE(lines.Texts()[0].find("SliderControl/button, attribute \"range\""), std::string::npos)
        << lines.Texts()[0];
    Frame(0.1f);
    EXPECT_EQ(Value(), 0.5f);
}

// The sinking button: the image and its light layer sink and are squashed over 1/7 s under a frame
// that stays put, rise again after the release, sink anew on a press during the rise; the message
// variant sends once the rise is over and takes no input until then.
#include "gui/buttons/ButtonFixture.h"

namespace {

constexpr float SEVENTH = 1.0f / 7.0f;
constexpr int DOWN_IN_X = 150, DOWN_IN_Y = 120;

class ButtonDownTest : public ButtonFixture {
protected:
    void SetUp() override {
        ButtonFixture::SetUp();
        AddButtonImage("light", 0x80FFFFFFu);
    }
    // At (100, 100); the light layer is one picture for all three states.
    static std::string SinkButton(const std::string& name, const std::string& shift, const std::string& more = "") {
        return "<" + name + ">" + At(100, 100) +
               "<textures normalId=\"normal\" activeId=\"active\" pressedId=\"pressed\" normalLigthId=\"light\" "
               "activeLigthId=\"light\" pressedLigthId=\"light\" frameId=\"frame\"/>" +
               shift + more + "</" + name + ">";
    }
    // Where the image was drawn: its bottom edge and its height.
    std::pair<float, float> Image() {
        Draw();
        for (const DrawnQuad& quad : DrawnQuads()) {
            const std::string name = TextureName(quad.texture);
            if (name == "pressed" || name == "normal" || name == "active") return {quad.bottom, quad.top - quad.bottom};
        }
        return {-1, -1};
    }
};

}  // namespace

// 10 pixels: the image goes down by 10 t^2 over the seventh of a second and is squashed up to 5 %;
// the frame is drawn last and stays where the button stands.
TEST_F(ButtonDownTest, ThePressedImageSinksUnderTheFrameAndRisesAfterTheRelease) {
    LoadScreen(Page(SinkButton("ButtonDownControl", "<downShift value=\"10\"/>")));
    MoveTo(DOWN_IN_X, DOWN_IN_Y);
    EXPECT_EQ(Samples(), (Lines{"button_active"}));
    Press(DOWN_IN_X, DOWN_IN_Y);
    EXPECT_EQ(Samples(), (Lines{"button_pressed"}));
    EXPECT_EQ(Image().first, 100);
    Update(SEVENTH / 2);
    const auto half = Image();
    EXPECT_NEAR(half.first, 98, 1) << "a quarter of the way at half the time";
    Update(SEVENTH / 2);
    const auto down = Image();
    EXPECT_NEAR(down.first, 90, 0.01);
    EXPECT_NEAR(down.second, 38, 0.01) << "squashed by 5 %";
    Lines drawn = Drawn();
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(drawn.back(), "frame 255");
    EXPECT_EQ(QuadsOf("frame").at(0).bottom, 100);
    Release(DOWN_IN_X, DOWN_IN_Y);
    EXPECT_NEAR(Image().first, 90, 0.01) << "the rise starts from the bottom";
    Update(SEVENTH / 2);
    EXPECT_NEAR(Image().first, 97, 1);
    Update(SEVENTH / 2);
    EXPECT_NEAR(Image().first, 100, 0.01);
    EXPECT_NEAR(Image().second, 40, 0.01);
    drawn = Drawn();
    EXPECT_EQ(drawn.back().substr(0, 6), "light ") << "at rest the light layer is drawn over the frame";
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

TEST_F(ButtonDownTest, APressDuringTheRiseSinksAgainFromRest) {
    LoadScreen(Page(SinkButton("ButtonDownControl", "<downShift value=\"10\"/>")));
    Press(DOWN_IN_X, DOWN_IN_Y);
    for (int i = 0; i < 4; ++i) Update(SEVENTH / 4);
    Release(DOWN_IN_X, DOWN_IN_Y);
    Update(SEVENTH / 4);
    EXPECT_NEAR(Image().first, 94, 1) << "rising";
    Press(DOWN_IN_X, DOWN_IN_Y);
    Update(SEVENTH / 8);
    EXPECT_NEAR(Image().first, 100, 0.01) << "back at rest at the next update";
    for (int i = 0; i < 8; ++i) Update(SEVENTH / 8);
    EXPECT_NEAR(Image().first, 90, 0.01);
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

// Without a shift the squash was 0 / 0 and the image vanished into a scale that is not a number.
TEST_F(ButtonDownTest, WithoutAShiftThePressedImageKeepsItsSize) {
    LoadScreen(Page(SinkButton("ButtonDownControl", "")));
    Press(DOWN_IN_X, DOWN_IN_Y);
    for (float dt : {SEVENTH / 4, SEVENTH / 2, SEVENTH / 2, 0.5f}) {
        Update(dt);
        const auto image = Image();
        EXPECT_EQ(image.first, 100) << dt;
        EXPECT_EQ(image.second, 40) << dt;
    }
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

TEST_F(ButtonDownTest, TheMessageGoesOnceTheRiseIsOverAndASecondClickMeanwhileIsIgnored) {
    LoadScreen(Page(SinkButton(
        "MessageButtonDownControl", "<downShift value=\"6\"/>", "<message value=\"risen\" receiver=\"log\"/>")));
    Press(DOWN_IN_X, DOWN_IN_Y);
    Update(SEVENTH);
    Release(DOWN_IN_X, DOWN_IN_Y);
    Samples();
    Update(SEVENTH / 4);
    Click(DOWN_IN_X, DOWN_IN_Y);
    EXPECT_TRUE(Samples().empty()) << "no press while the message waits";
    Update(SEVENTH / 4);
    Update(SEVENTH / 4);
    EXPECT_TRUE(Messages().empty());
    Update(SEVENTH / 8);
    EXPECT_TRUE(Messages().empty());
    Update(SEVENTH / 4);
    EXPECT_EQ(Messages(), (Lines{"risen"}));
    Update(0.1f);
    EXPECT_TRUE(Messages().empty());
    Click(DOWN_IN_X, DOWN_IN_Y);
    EXPECT_EQ(Samples(), (Lines{"button_active", "button_pressed"})) << "input again once sent";
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

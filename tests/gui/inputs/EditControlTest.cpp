// The edit field: its messages, password stars, forbidden characters, the width limit, the
// editing keys, the one input focus shared by every field, and the cursor placed by the mouse.
#include "gui/inputs/InputFixture.h"

#include "core/messages/MessageServer.h"
#include "engine/render/RenderDevice.h"
#include "gui/framework/factory/ControlFactory.h"
#include "gui/framework/input/MouseMoveEvent.h"
#include "gui/framework/MouseTransparentControl.h"
#include "gui/inputs/EditControl.h"

namespace {

// Notes the keys and characters that reach it still free ("key 36", "char 35").
class FreeInputProbe : public MouseTransparentControl {
public:
    using MouseTransparentControl::MouseTransparentControl;
    void MouseMove(ObjectWeakPointer<MouseMoveEvent> event) override {
        if (KeyDownEvent* key = dynamic_cast<KeyDownEvent*>(event.GetIfAlive())) {
            if (!key->IsKeyHandled()) seen.push_back("key " + std::to_string(key->GetKeyCode()));
        } else if (CharEvent* character = dynamic_cast<CharEvent*>(event.GetIfAlive())) {
            if (!character->IsCharHandled()) seen.push_back("char " + std::to_string(character->GetCharCode()));
        }
    }
    void Draw() override {}
    void Update(float) override {}

    static Lines seen;
};
Lines FreeInputProbe::seen;

constexpr int VK_BACK = 8, VK_END = 35, VK_HOME = 36, VK_LEFT = 37, VK_RIGHT = 39, VK_DELETE = 46;

class EditControlTest : public InputFixture {
protected:
    void SetUp() override {
        InputFixture::SetUp();
        if (!ControlFactory::IsRegistered("FreeInputProbe"))
            ControlFactory::RegisterControl("FreeInputProbe", ControlFactory::Create<FreeInputProbe>);
        FreeInputProbe::seen.clear();
        // Blocks 8 wide, 9 apart; 16 high. Fonts stay with the render device between tests.
        if (!Render::device.DoesFontExist("blocks")) AddFont("blocks", 8, 1);
    }
    static std::string Field(const std::string& name, int x, int y, int width, const std::string& more = "",
        const std::string& font = "blocks") {
        return "<EditControl" + more + ">" + At(x, y) + "<width value=\"" + std::to_string(width) +
               "\"/><font name=\"" + font +
               "\"/><cursor width=\"2\" color=\"#FF0000\"/>"
               "<disallowedSymbols template=\"true\" textFormat=\"true\" dos=\"false\" extra=\"~\"/>"
               "<messageReceiver name=\"" +
               name + "\"/></EditControl>";
    }
    // The probe first: it hears what the fields leave. The new screen is built while the old one
    // still holds the focus; its first frame takes it.
    void LoadFields(const std::string& fields) {
        LoadScreen(Page("<FreeInputProbe/>" + fields));
        Draw();
    }
    std::string Value(const std::string& field = "name") { return SendMessageReply(field, "get value"); }
    void Type(const std::string& text) {
        for (char c : text) Char(static_cast<unsigned char>(c));
    }
    int Width(const std::string& text) { return Render::device.GetFontStringWidth(text, "blocks"); }
    // The cursor bar of the last frame (drawn without a texture in the cursor's red).
    std::vector<DrawnQuad> Cursors() {
        std::vector<DrawnQuad> bars;
        for (const DrawnQuad& quad : DrawnQuads())
            if (quad.texture == 0 && (quad.color & 0x00FFFFFFu) == 0x00FF0000u) bars.push_back(quad);
        return bars;
    }
    // The glyphs of the last frame.
    std::vector<DrawnQuad> Glyphs() {
        std::vector<DrawnQuad> glyphs;
        for (const DrawnQuad& quad : DrawnQuads())
            if (quad.texture != 0) glyphs.push_back(quad);
        return glyphs;
    }
};

}  // namespace

TEST_F(EditControlTest, SetValueThenGetValueWithTheCursorAtTheEnd) {
    LoadFields(Field("name", 400, 300, 200));
    SendMessage("name", "set value Anna");
    EXPECT_EQ(Value(), "Anna");
    ASSERT_NE(EditControl::GetFocusHolder(), nullptr);
    EXPECT_EQ(EditControl::GetFocusHolder()->GetCursorPos(), 4);
    // Taken as it is: neither the forbidden characters nor the width are checked.
    SendMessage("name", "set value [#~] and a text far wider than the field's two hundred units");
    EXPECT_EQ(Value(), "[#~] and a text far wider than the field's two hundred units");
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

TEST_F(EditControlTest, APasswordShowsStarsAndAnswersTheText) {
    LoadFields(Field("name", 400, 300, 200, " password=\"true\""));
    Type("abc");
    EXPECT_EQ(Value(), "abc");
    Update(0.5f);  // the cursor at full strength
    Draw();
    // One draw of the text: three blocks, the last without the track after it.
    const std::vector<DrawnQuad> glyphs = Glyphs();
    ASSERT_EQ(glyphs.size(), 1u);
    const int left = 400 - Width("***") / 2;
    EXPECT_EQ(glyphs.front().left, float(left));
    EXPECT_EQ(glyphs.front().right, float(left + Width("***") - 1));
    ASSERT_EQ(Cursors().size(), 1u);
    EXPECT_EQ(Cursors().front().left, float(left + Width("***")));
    EXPECT_EQ(Cursors().front().alpha(), 255);
    EXPECT_EQ(Cursors().front().top - Cursors().front().bottom, 16.0f);
}

TEST_F(EditControlTest, ForbiddenCharactersAreLeftForOthers) {
    LoadFields(Field("name", 400, 300, 200));
    Type("a#b{c[d~e");
    EXPECT_EQ(Value(), "abcde");
    EXPECT_EQ(FreeInputProbe::seen, (Lines{"char 35", "char 123", "char 91", "char 126"}));
    // A control character (a key's own character) is no text either.
    Char(13);
    Char(8);
    EXPECT_EQ(Value(), "abcde");
    EXPECT_EQ(FreeInputProbe::seen.size(), 6u);
}

TEST_F(EditControlTest, AFullFieldSwallowsTheCharacter) {
    LoadFields(Field("name", 100, 300, 40, " align=\"left\""));
    Type("abcde");  // four blocks fit in 40 units, five do not
    EXPECT_EQ(Value(), "abcd");
    EXPECT_TRUE(FreeInputProbe::seen.empty());
    SendMessage("name", "set value ");
    Type("a b");  // the space has a width too
    EXPECT_EQ(Value(), "a b");
}

TEST_F(EditControlTest, TheEditingKeysAreTakenEvenWhenTheyChangeNothing) {
    LoadFields(Field("name", 400, 300, 200));
    Key(VK_HOME);
    Key(VK_DELETE);
    Key(VK_BACK);
    Key(VK_END);
    Key(VK_LEFT);
    Key(VK_RIGHT);
    Key(0x41);  // not an editing key
    EXPECT_EQ(Value(), "");
    EXPECT_EQ(FreeInputProbe::seen, (Lines{"key 65"}));

    // From "abc" with the cursor at its end.
    struct Case {
        std::vector<int> keys;
        const char* value;
        int cursor;
    };
    const Case cases[] = {
        {{VK_BACK}, "ab", 2},
        {{VK_DELETE}, "abc", 3},
        {{VK_HOME, VK_DELETE}, "bc", 0},
        {{VK_HOME, VK_BACK}, "abc", 0},
        {{VK_LEFT, VK_BACK}, "ac", 1},
        {{VK_LEFT, VK_LEFT, VK_LEFT, VK_LEFT}, "abc", 0},
        {{VK_HOME, VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_RIGHT}, "abc", 3},
        {{VK_HOME, VK_END}, "abc", 3},
    };
    for (const Case& c : cases) {
        SendMessage("name", "set value abc");
        for (int key : c.keys) Key(key);
        EXPECT_EQ(Value(), c.value) << c.value;
        EXPECT_EQ(EditControl::GetFocusHolder()->GetCursorPos(), c.cursor) << c.value;
    }
    // Typing goes in at the cursor.
    SendMessage("name", "set value abc");
    Key(VK_HOME);
    Key(VK_RIGHT);
    Type("xy");
    EXPECT_EQ(Value(), "axybc");
    EXPECT_EQ(EditControl::GetFocusHolder()->GetCursorPos(), 3);
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

TEST_F(EditControlTest, TheFirstBuiltThenTheLastPressedFieldTakesTheKeys) {
    LoadFields(Field("first", 200, 300, 200) + Field("second", 600, 300, 200));
    Type("ab");
    EXPECT_EQ(Value("first"), "ab");
    EXPECT_EQ(Value("second"), "");
    Update(0.5f);
    Draw();
    ASSERT_EQ(Cursors().size(), 1u);
    EXPECT_LT(Cursors().front().left, 400.0f);

    MoveTo(600, 305);
    EXPECT_EQ(Cursor(), CursorPicture::Text);
    Click(600, 305);
    Type("c");
    Key(VK_HOME);
    EXPECT_EQ(Value("first"), "ab");
    EXPECT_EQ(Value("second"), "c");
    EXPECT_EQ(EditControl::GetFocusHolder()->GetCursorPos(), 0);
    Draw();
    ASSERT_EQ(Cursors().size(), 1u);
    EXPECT_GT(Cursors().front().left, 400.0f);

    SendMessage("first", "capture focus");
    Type("d");
    EXPECT_EQ(Value("first"), "abd");
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

// A centred field 200 wide holds a text 80 wide (eight blocks of 10): a press puts the cursor
// at the nearest boundary between characters, a tie going to the left one.
TEST_F(EditControlTest, APressPutsTheCursorAtTheNearestBoundary) {
    if (!Render::device.DoesFontExist("wide")) AddFont("wide", 9, 1);
    ASSERT_EQ(Render::device.GetFontStringWidth("abcdefgh", "wide"), 80);
    struct Case {
        int x;
        int cursor;
    };
    // The text runs from 360 to 440.
    const Case cases[] = {{403, 4}, {405, 4}, {406, 5}, {300, 0}, {362, 0}, {366, 1}, {499, 8}};
    for (const Case& c : cases) {
        LoadScreen(Page(""));  // the field's name is free again
        LoadFields(Field("name", 400, 300, 200, "", "wide"));
        SendMessage("name", "set value abcdefgh");
        Click(c.x, 305);
        EXPECT_EQ(EditControl::GetFocusHolder()->GetCursorPos(), c.cursor) << c.x;
    }
    // Outside the field (its 200 units, the font's 16) a press is not the field's.
    LoadScreen(Page(""));
    LoadFields(Field("name", 400, 300, 200, "", "wide"));
    SendMessage("name", "set value abcdefgh");
    for (const auto& point : {std::make_pair(299, 305), std::make_pair(500, 305), std::make_pair(400, 316)}) {
        Click(point.first, point.second);
        EXPECT_EQ(EditControl::GetFocusHolder()->GetCursorPos(), 8) << point.first << "," << point.second;
    }
    // A drag keeps placing the cursor.
    Press(403, 305);
    MoveTo(430, 250);
    EXPECT_EQ(EditControl::GetFocusHolder()->GetCursorPos(), 7);
    Release(430, 250);
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

TEST_F(EditControlTest, TheCursorBlinksAndCanBeSwitchedOff) {
    LoadFields(Field("name", 400, 300, 200));
    struct Step {
        float dt;
        int alpha;
    };
    // A triangle over one second: 0, up to 255 at half a second, back to 0.
    const Step steps[] = {{0.25f, 127}, {0.25f, 255}, {0.25f, 127}, {0.25f, 0}, {1.0f, 0}, {0.5f, 255}};
    for (const Step& step : steps) {
        Update(step.dt);
        Draw();
        ASSERT_EQ(Cursors().size(), 1u);
        EXPECT_NEAR(Cursors().front().alpha(), step.alpha, 1);
    }
    SendMessage("name", "disable cursor");
    Draw();
    EXPECT_TRUE(Cursors().empty());
    SendMessage("name", "disable cursor");
    EXPECT_EQ(ReportLines(), (Lines{"Assertion failed: _isCursorEnabled"}));
    reports.Clear();
    SendMessage("name", "enable cursor");
    Draw();
    EXPECT_EQ(Cursors().size(), 1u);
    SendMessage("name", "blink faster");
    EXPECT_EQ(SendMessageReply("name", "cursor?"), "");
    EXPECT_EQ(reports.Count(), 2u);
}

TEST_F(EditControlTest, AnUnknownFontOrAlignmentIsReportedOnce) {
    LoadFields(Field("name", 400, 300, 200, " align=\"right\"", "nosuchfont"));
    EXPECT_EQ(
        ReportLines(), (Lines{"Assertion failed: false", "Assertion failed: Render::device.DoesFontExist(_fontName)"}));
    reports.Clear();
    Type("abc");
    Frame(0.1f);
    Frame(0.1f);
    EXPECT_EQ(Value(), "");
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

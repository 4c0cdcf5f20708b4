// The check box: a click flips its variable and the picture follows the variable, whoever
// changed it; drags out, transparent corners, the start picture, the three variable modes.
#include "gui/inputs/InputFixture.h"

#include "core/storage/PermanentStorage.h"

namespace {

// Four 40 x 40 pictures and one sample back every test; Value() reads only the local set, so the
// global and global-local cases read their sets with the OrDef calls instead.
class CheckBoxTest : public InputFixture {
protected:
    void SetUp() override {
        InputFixture::SetUp();
        // 40 x 40 with transparent 6 x 6 corners, each its own colour.
        AddPicture("unchecked_normal", 40, 40, 0xFF204060u, 6);
        // The four colours differ, so a drawn quad's texture name alone tells which of the four
        // states is on screen.
        AddPicture("unchecked_active", 40, 40, 0xFF3070A0u, 6);
        AddPicture("checked_normal", 40, 40, 0xFF206020u, 6);
        AddPicture("checked_active", 40, 40, 0xFF30A030u, 6);
        // Samples() returns only the samples started since its previous call, so each test can
        // count one sample per flip.
        AddSample("checkbox_change");
    }
    // A check box at (100, 100) on "sound on".
    static std::string Box(
        const std::string& start = "", const std::string& mode = "local", const std::string& defaultValue = "false") {
        // With no start the attribute is left out and the box starts from its variable; the box
        // covers x and y from 100 to 139, so (140, 140) misses it.
        return Page("<CheckBoxControl>" + At(100, 100) +
                    "<textures uncheckedNormalId=\"unchecked_normal\" uncheckedActiveId=\"unchecked_active\" "
                    "checkedNormalId=\"checked_normal\" checkedActiveId=\"checked_active\"" +
                    (start.empty() ? "" : " start=\"" + start + "\"") + "/><variable name=\"sound on\" mode=\"" + mode +
                    "\" defaultValue=\"" + defaultValue + "\"/></CheckBoxControl>");
    }
    bool Value() { return PermanentStorage::GetLocalBool("sound on"); }
};

}  // namespace

// The picture only changes on a move: right after the release the variable is true, but the
// checked picture needs the next MoveTo to be asked for.
TEST_F(CheckBoxTest, AClickFlipsTheVariableOnceAndTheNextMoveShowsTheOtherPicture) {
    LoadScreen(Box());
    MoveTo(120, 120);
    EXPECT_EQ(Settled(), (Lines{"unchecked_active 255"}));
    Press(120, 120);
    Release(120, 120);
    EXPECT_TRUE(Value());
    EXPECT_EQ(Samples(), (Lines{"checkbox_change"}));
    // A move of one pixel is enough to make the box ask again for the picture of the new value.
    MoveTo(121, 120);
    EXPECT_EQ(Settled(), (Lines{"checked_active 255"}));
    Click(121, 120);
    EXPECT_FALSE(Value());
    MoveTo(300, 300);
    EXPECT_EQ(Settled(), (Lines{"unchecked_normal 255"}));
    // This is the second click's sample: the first one was taken at the earlier Samples() call, so
    // one sample plays per flip.
    EXPECT_EQ(Samples(), (Lines{"checkbox_change"}));
    EXPECT_EQ(Cursor(), CursorPicture::Normal);
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

// The press alone changes nothing; only a release over the box flips the variable, so a release
// outside plays no sample.
TEST_F(CheckBoxTest, APressDraggedOutChangesNothing) {
    LoadScreen(Box());
    Press(120, 120);
    EXPECT_EQ(Cursor(), CursorPicture::Pressed);
    MoveTo(300, 300);
    EXPECT_EQ(Settled(), (Lines{"unchecked_normal 255"}));
    Release(300, 300);
    EXPECT_FALSE(Value());
    EXPECT_TRUE(Samples().empty());
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

// (101, 101) lies in a transparent 6 x 6 corner yet still flips the variable, so the hit test goes
// by the box's rectangle and not by the picture's alpha.
TEST_F(CheckBoxTest, ATransparentCornerInsideTheBoxTakesTheClick) {
    LoadScreen(Box());
    Click(101, 101);
    EXPECT_TRUE(Value());
    Click(140, 140);  // the right and top edges lie outside
    EXPECT_TRUE(Value());
}

// No move is made: the draw and updates inside Settled() are what pick up a value written straight
// to storage.
TEST_F(CheckBoxTest, AChangeMadeElsewhereShowsAfterTheNextFrame) {
    LoadScreen(Box());
    MoveTo(300, 300);
    EXPECT_EQ(Settled(), (Lines{"unchecked_normal 255"}));
    PermanentStorage::SetLocalBool("sound on", true);
    EXPECT_EQ(Settled(), (Lines{"checked_normal 255"}));
}

TEST_F(CheckBoxTest, TheStartPictureShowsUntilTheFirstMove) {
    LoadScreen(Box("checked"));
    // The draw's own move asks for the variable's picture; the start picture is still on screen.
    EXPECT_EQ(Drawn()[0], "checked_normal 255");
    // Settled() draws once more and lets the fade run, so the variable's false value replaces the
    // start picture.
    EXPECT_EQ(Settled(), (Lines{"unchecked_normal 255"}));
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

// A start that names neither picture is reported; the box shows its variable at once rather
// than nothing.
TEST_F(CheckBoxTest, AnUnknownStartIsReportedAndShowsTheVariable) {
    // With defaultValue true the variable is true, so the first draw already shows checked_normal
    // and no blank frame comes before it.
    LoadScreen(Box("maybe", "local", "true"));
    EXPECT_EQ(ReportLines(), (Lines{"Assertion failed: false"}));
    ASSERT_EQ(lines.Texts().size(), 1u);
    EXPECT_NE(lines.Texts().front().find("attribute \"start\""), std::string::npos);
    EXPECT_EQ(Drawn(), (Lines{"checked_normal 255"}));
}

TEST_F(CheckBoxTest, TheModeChoosesTheVariableSet) {
    struct Case {
        const char* mode;
        bool local, global;
    };
    // Each case gives the local and global values expected after one click.
    const Case cases[] = {{"local", true, false}, {"global", false, true}, {"global-local", true, true}};
    for (const Case& c : cases) {
        // Both names are removed first so a value left by an earlier case cannot count; with no
        // name, OrDef reads false.
        if (PermanentStorage::IsLocalNameDefined("sound on")) PermanentStorage::UndefLocalName("sound on");
        if (PermanentStorage::IsGlobalNameDefined("sound on")) PermanentStorage::UndefGlobalName("sound on");
        LoadScreen(Box("", c.mode));
        Click(120, 120);
        EXPECT_EQ(PermanentStorage::GetLocalBoolOrDef("sound on", false), c.local) << c.mode;
        EXPECT_EQ(PermanentStorage::GetGlobalBoolOrDef("sound on", false), c.global) << c.mode;
    }
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
    // An unknown mode reaches the last check and is reported against "global-local".
    LoadScreen(Box("", "player"));
    EXPECT_EQ(ReportLines(), (Lines{"Assertion failed: mode == \"global-local\""}));
}

// Text formats: the line height measured once from the font (truncated), kept by changes of font
// and scale, measured again by a change of height scale; derivations leave their source alone.
#include "gui/text/TextFixture.h"

#include "gui/text/TextFormat.h"

namespace {

// Adds nothing of its own: the tests use TextFixture's loaded fonts, its Height helper and its
// reports.
class TextFormatTest : public TextFixture {};

using Format = ObjectSmartPointer<TextFormat>;

// Builds a format held by a smart pointer, centred and bottom-aligned unless the test says
// otherwise.
Format Make(const std::string& font, float fontScale, float heightScale, const std::string& align = "center",
    const std::string& valign = "bottom") {
    return Format(new TextFormat(font, fontScale, heightScale, align, valign));
}

}  // namespace

// The line height is the font height times the height scale, truncated; the font scale plays no
// part in it.
TEST_F(TextFormatTest, TheLineHeightIsTheFontsHeightScaledAndTruncated) {
    ASSERT_EQ(Height("link"), 21);
    // With link's height of 21, a scale of 1.5 gives 31.5, which is truncated to 31.
    EXPECT_EQ(Make("link", 1, 1.5f)->GetHeight(), 31) << "31.5 truncated, not rounded";
    EXPECT_EQ(Make("link", 2, 1)->GetHeight(), 21) << "the font scale leaves the height";
    const Format format = Make("arial", 1, 1);
    EXPECT_EQ(format->GetHeight(), Height("arial"));
    EXPECT_EQ(format->ChangeFontScale(2)->GetHeight(), Height("arial"));
    ASSERT_GT(Height("title"), Height("arial"));
    // ChangeFont keeps the line height measured from arial even though title is taller; only a
    // change of height scale measures it again.
    const Format titled = format->ChangeFont("title");
    EXPECT_EQ(titled->GetFontName(), "title");
    EXPECT_EQ(titled->GetHeight(), Height("arial")) << "a bigger font keeps the line height";
    EXPECT_EQ(titled->ChangeHeightScale(1)->GetHeight(), Height("title")) << "measured again from its own font";
    // The streamed text is built only when the expectation fails, so front() is read only when a
    // report exists.
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

TEST_F(TextFormatTest, DerivationsMakeNewFormatsAndLeaveTheirSourceAlone) {
    const Format source = Make("arial", 1.5f, 1, "left", "top");
    const Format shifted = source->ChangeDy(3);
    // ChangeDy sets the shift: 3 followed by -2 gives -2, not 1.
    const Format shiftedAgain = shifted->ChangeDy(-2);
    const Format scaled = source->ChangeFontScale(0.5f);
    EXPECT_EQ(source->GetDy(), 0);
    EXPECT_EQ(source->GetFontScale(), 1.5f);
    EXPECT_EQ(shifted->GetDy(), 3);
    EXPECT_EQ(shiftedAgain->GetDy(), -2) << "replaced, not added";
    EXPECT_EQ(scaled->GetFontScale(), 0.5f);
    // Alignment and font name are carried unchanged through every derivation.
    for (const Format& f : {source, shifted, shiftedAgain, scaled}) {
        EXPECT_TRUE(f->IsLeftAlign());
        EXPECT_TRUE(f->IsTopAlign());
        EXPECT_EQ(f->GetFontName(), "arial");
    }
    EXPECT_TRUE(reports.Texts().empty());
}

TEST_F(TextFormatTest, FaultsAreReportedAndTheFormatGoesOn) {
    const Format shifted = Make("arial", 1, 1)->ChangeDy(3);
    // Changing the height scale of a shifted format is reported, yet the result has its shift
    // reset to 0 and its height measured again.
    const Format remeasured = shifted->ChangeHeightScale(2);
    EXPECT_EQ(ReportLines(), Lines{"Assertion failed: _dy == 0"});
    EXPECT_EQ(remeasured->GetDy(), 0);
    EXPECT_EQ(remeasured->GetHeight(), 2 * Height("arial"));
    reports.Clear();

    // An unknown font is reported, but the format still takes its name.
    const Format unknownFont = shifted->ChangeFont("nofont");
    EXPECT_EQ(ReportLines(), Lines{"Assertion failed: Render::device.DoesFontExist(newFontName)"});
    EXPECT_EQ(unknownFont->GetFontName(), "nofont");
    reports.Clear();

    // A word outside the three is reported when the format is made and at its first placement,
    // then counts as the middle one.
    const Format odd = Make("arial", 1, 1, "centre", "up");
    EXPECT_EQ(
        ReportLines(), (Lines{"Assertion failed: align == \"left\" || align == \"center\" || align == \"right\"",
                           "Assertion failed: valign == \"top\" || valign == \"middle\" || valign == \"bottom\""}));
    reports.Clear();
    // Width 41 gives 41 / 2 = 20 in integer division; the expected reports hold one line per axis,
    // so the second call of each reports nothing.
    EXPECT_EQ(odd->GetHorizontalShift(41), 20);
    EXPECT_EQ(odd->GetHorizontalShift(41), 20);
    EXPECT_EQ(odd->GetVerticalShift(40), 20);
    EXPECT_EQ(odd->GetVerticalShift(40), 20);
    EXPECT_EQ(ReportLines(),
        (Lines{"Assertion failed: _format->IsCenterAlign()", "Assertion failed: _format->IsMiddleAlign()"}));
}

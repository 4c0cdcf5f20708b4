// The picture controls on the GUI harness: where the picture lands, which pixels take the mouse,
// growing and shrinking, shown and hidden pictures that send a message, blinking, stretched rows
// and the full-screen background.
#include "gui/support/GuiTest.h"

#include "gui/pictures/BlinkingRay.h"
#include "gui/pictures/BlinkingTextureControl.h"
#include "gui/pictures/ExpandingTextureControl.h"
#include "gui/pictures/McStaticTextureControl.h"
#include "gui/pictures/TextureContainer.h"
#include "gui/pictures/VerticalStretchTextureControl.h"
#include "core/math/Math.h"
#include "core/messages/MessageServer.h"
#include "core/xml/read/XmlDocumentRead.h"

#include <algorithm>

namespace {

using Lines = std::vector<std::string>;

// The same opaque colour for every pixel, so "pic" has no pixel that lets the mouse through.
uint32_t Opaque(int, int) { return 0xFF3080C0u; }

// 100 x 100, opaque but for a transparent square hole from (30, 30) to (69, 69).
uint32_t Holed(int x, int y) { return x >= 30 && x < 70 && y >= 30 && y < 70 ? 0x00000000u : 0xFFC08030u; }

// Wraps the given controls in a container and a fixed list, the frame every screen in these tests
// uses.
std::string PicturesPage(const std::string& children) {
    return "<ControlContainer><FixedChildrenListControl><children>" + children +
           "</children></FixedChildrenListControl></ControlContainer>";
}

std::string Position(int x, int y) {
    return "<position x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\"/>";
}

class PicturesTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        // "pic" is 100 x 50 and "holed" 100 x 100; the sample is the one the picture to take plays
        // when pressed.
        AddTexture("pic", 100, 50, Opaque);
        AddTexture("holed", 100, 100, Holed);
        AddSample("beauty_take");
    }

    // The draws of one frame that had a texture.
    std::vector<DrawnQuad> Pictures() {
        // Draws one frame and keeps only textured quads, dropping untextured draws such as a
        // coloured rectangle's.
        Draw();
        std::vector<DrawnQuad> pictures;
        for (const DrawnQuad& quad : DrawnQuads())
            if (quad.texture != 0) pictures.push_back(quad);
        return pictures;
    }
    Lines Journal() {
        Lines taken;
        // Swapping empties the shared journal, so each call returns only the entries made since
        // the previous call.
        taken.swap(ProbeControl::journal);
        return taken;
    }
};

TEST_F(PicturesTest, TheAlignmentNamesTheCornerThePositionStandsFor) {
    struct Case {
        const char* align;  // "" for none
        // Where the 100 x 50 picture placed at (300, 200) should land: a right alignment gives
        // left 300 − 100 = 200, a top alignment gives bottom 200 − 50 = 150, and no alignment acts
        // as left-bottom.
        float left, bottom;
    } cases[] = {
        {"", 300, 200},
        {"left-bottom", 300, 200},
        {"right-bottom", 200, 200},
        {"left-top", 300, 150},
        {"right-top", 200, 150},
    };
    for (const Case& test : cases) {
        // An empty name writes no align element at all, testing the default.
        const std::string align = *test.align ? std::string("<align value=\"") + test.align + "\"/>" : "";
        LoadScreen(PicturesPage("<StaticTextureControl>" + Position(300, 200) + "<texture textureId=\"pic\"/>" + align +
                                "</StaticTextureControl>"));
        const auto pictures = Pictures();
        ASSERT_EQ(pictures.size(), 1u) << test.align;
        EXPECT_EQ(pictures[0].left, test.left) << test.align;
        EXPECT_EQ(pictures[0].bottom, test.bottom) << test.align;
        EXPECT_EQ(pictures[0].right - pictures[0].left, 100) << test.align;
        EXPECT_EQ(pictures[0].top - pictures[0].bottom, 50) << test.align;
    }
    EXPECT_TRUE(reports.Texts().empty());

    LoadScreen(PicturesPage("<StaticTextureControl>" + Position(300, 200) +
                            "<texture textureId=\"pic\"/><align value=\"middle\"/></StaticTextureControl>"));
    // An unknown alignment value raises one report and one line quoting the attribute; the picture
    // then falls back to left-bottom, keeping left 300.
    EXPECT_EQ(ReportLines(), (Lines{"Assertion failed: false"}));
    ASSERT_EQ(lines.Texts().size(), 1u);
    EXPECT_NE(lines.Texts()[0].find("attribute \"value\" = \"middle\""), std::string::npos) << lines.Texts()[0];
    EXPECT_EQ(Pictures().at(0).left, 300);
}

// The probe lies under the picture: it gets the press and the hover only through the hole. The
// picture's child hears every event first.
TEST_F(PicturesTest, OpaquePixelsTakeThePressAndTheHoverTransparentOnesLetThemThrough) {
    // The probe "below" covers the whole picture; the probe "child" sits where the click at (190,
    // 190) lands, in the picture's opaque corner.
    LoadScreen(PicturesPage("<ProbeSafe name=\"below\">" + Position(100, 100) +
                            "<size width=\"100\" height=\"100\"/></ProbeSafe>"
                            "<StaticTextureControl>" +
                            Position(100, 100) +
                            "<texture textureId=\"holed\"/>"
                            "<children><ProbeSafe name=\"child\">" +
                            Position(80, 80) +
                            "<size width=\"20\" height=\"20\"/>"
                            "</ProbeSafe></children></StaticTextureControl>"));
    ProbeControl::journal.clear();
    MoveTo(150, 150);  // the hole
    EXPECT_EQ(Cursor(), CursorPicture::Active) << "the probe has the hover";
    Click(150, 150);
    // The press goes through the hole to the probe below; the child hears the release first but
    // not as inside, since (150, 150) is outside it.
    EXPECT_EQ(Journal(), (Lines{"below press", "child release", "below release inside"}));
    MoveTo(110, 110);  // the frame round the hole
    EXPECT_EQ(Cursor(), CursorPicture::Normal) << "the picture took the hover and asks for no cursor";
    Click(110, 110);
    // On the opaque frame the picture keeps the press, so the probe below gets a release that is
    // not inside.
    EXPECT_EQ(Journal(), (Lines{"child release", "below release"})) << "no press for the probe";
    Click(190, 190);
    // At (190, 190) the child takes the press and the release inside, and the probe below loses
    // the hover.
    EXPECT_EQ(Journal(), (Lines{"child press", "below hover lost", "child release inside", "below release"}));
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

TEST_F(PicturesTest, AnExpandingPictureGrowsStaysAndShrinksAndAPressShortensItsStay) {
    LoadScreen(PicturesPage("<ExpandingTextureControl>" + Position(200, 100) +
                            "<texture textureId=\"pic\"/><messageReceiver name=\"note\"/></ExpandingTextureControl>"));
    auto* note = dynamic_cast<ExpandingTextureControl*>(MessageServer::GetReceiver("note").operator->());
    ASSERT_TRUE(note != nullptr);
    EXPECT_TRUE(Pictures().empty()) << "hidden at first";
    SendMessage("note", "show");
    Update(0.5f);
    auto pictures = Pictures();
    ASSERT_EQ(pictures.size(), 1u);
    // Half-way through a one-second growth: 255 × 0.5 = 127.5, drawn as 127.
    EXPECT_EQ(pictures[0].alpha(), 127);
    // Growing out of the picture's centre (250, 125).
    EXPECT_FLOAT_EQ((pictures[0].left + pictures[0].right) / 2, 250.0f);
    EXPECT_FLOAT_EQ((pictures[0].bottom + pictures[0].top) / 2, 125.0f);
    Click(10, 10);  // during the growth: nothing
    // A press during the growth leaves the control's time unchanged.
    EXPECT_FLOAT_EQ(note->GetTime(), 0.5f);
    Update(1.0f);
    pictures = Pictures();
    EXPECT_EQ(pictures[0].alpha(), 255);
    EXPECT_EQ(pictures[0].right - pictures[0].left, 100);
    Click(700, 500);  // anywhere while shown: the shrink starts
    // A press while shown moves the time to 4, the start of the shrink; 255 × 0.75 = 191 a quarter
    // second later puts its end at 5.
    EXPECT_FLOAT_EQ(note->GetTime(), 4.0f);
    Update(0.25f);
    EXPECT_EQ(Pictures()[0].alpha(), 191);
    SendMessage("note", "show");  // 0.25 s into the shrink: grows back from three quarters
    // At time 4.25 the shrink has left three quarters, so the growth resumes at 0.75 and the size
    // does not jump.
    EXPECT_FLOAT_EQ(note->GetTime(), 0.75f);
    Update(0.5f);
    SendMessage("note", "show");  // shown: the stay starts again
    EXPECT_FLOAT_EQ(note->GetTime(), 1.0f);
    // From time 1 four seconds reach 5, past the end of the shrink the earlier press placed at 4
    // to 5, so nothing is drawn.
    for (int i = 0; i < 4; ++i) Update(1.0f);  // the root counts a longer step as one second
    EXPECT_TRUE(Pictures().empty());
    SendMessage("note", "show");
    EXPECT_FLOAT_EQ(note->GetTime(), 0.0f);
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
    SendMessage("note", "hide");
    // "hide" is not a message this control handles, so it raises one report.
    EXPECT_EQ(reports.Count(), 1u) << "any other message is not handled";
}

TEST_F(PicturesTest, APictureToTakeSendsItsMessageAndPlaysItsSample) {
    ProbeReceiver& shelf = Receiver("shelf");
    LoadScreen(PicturesPage("<ProbeSafe name=\"below\"><size width=\"800\" height=\"600\"/></ProbeSafe>"
                            "<McStaticTextureControl>" +
                            Position(100, 100) +
                            "<texture textureId=\"holed\"/>"
                            "<message value=\"pearl taken\" receiver=\"shelf\"/><messageReceiver name=\"pearl\"/>"
                            "</McStaticTextureControl>"));
    // Hovering an opaque pixel of this picture gives the active cursor, unlike a plain static
    // picture.
    MoveTo(110, 110);
    EXPECT_EQ(Cursor(), CursorPicture::Active);
    ProbeControl::journal.clear();
    Click(110, 110);
    EXPECT_EQ(shelf.received, Lines{"pearl taken"});
    EXPECT_EQ(PlayedSamples(), Lines{"beauty_take"});
    Lines journal = Journal();
    // The picture keeps the press, so the probe below never hears it.
    EXPECT_EQ(std::find(journal.begin(), journal.end(), "below press"), journal.end()) << "kept from below";
    Click(150, 150);  // the hole
    // A press through the hole sends no second message.
    EXPECT_EQ(shelf.received.size(), 1u);

    SendMessage("pearl", "hide");
    EXPECT_TRUE(Pictures().empty());
    Click(110, 110);
    EXPECT_EQ(shelf.received.size(), 1u) << "a hidden picture takes nothing";
    SendMessage("pearl", "show");
    EXPECT_EQ(Pictures().size(), 1u);
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
    SendMessage("pearl", "show");
    // Showing a picture that is already shown raises this report.
    EXPECT_EQ(ReportLines(), Lines{"Assertion failed: !_doShow"});
}

// Period 2 s, alpha 0.2 to 1: 0.2 at the start, 0.6 a quarter in, 1 in the middle.
TEST_F(PicturesTest, ABlinkingPictureSwingsBetweenItsAlphas) {
    LoadScreen(PicturesPage("<BlinkingTextureControl>" + Position(10, 20) +
                            "<texture textureId=\"pic\"/>"
                            "<blinking period=\"2\" minAlpha=\"0.2\" maxAlpha=\"1\"/></BlinkingTextureControl>"));
    // Alpha times 255 at each half second: 0.2 → 51, 0.6 → 153, 1 → 255, then back down, one half
    // second being a quarter of the 2 s period.
    const int expected[] = {51, 153, 255, 153, 51};
    for (int step = 0; step < 5; ++step) {
        const auto pictures = Pictures();
        ASSERT_EQ(pictures.size(), 1u);
        EXPECT_NEAR(pictures[0].alpha(), expected[step], 1) << step * 0.5 << " s";
        // Blinking changes only the alpha; the position stays at x 10.
        EXPECT_EQ(pictures[0].left, 10);
        Update(0.5f);
    }
    EXPECT_NEAR(Pictures()[0].alpha(), 153, 1) << "2.5 s: a quarter into the second period";
    EXPECT_TRUE(reports.Texts().empty());
}

// A zero period used to make the phase infinite, and its wrap loop never ended.
TEST_F(PicturesTest, ABlinkingPictureWithoutAPeriodIsReportedAndStandsStill) {
    for (const char* period : {"0", "-1"}) {
        reports.Clear();
        LoadScreen(PicturesPage(std::string("<BlinkingTextureControl><texture textureId=\"pic\"/><blinking period=\"") +
                                period + "\" minAlpha=\"0.2\" maxAlpha=\"0.8\"/></BlinkingTextureControl>"));
        EXPECT_EQ(ReportLines(), Lines{"Assertion failed: _period > 0.0f"}) << period;
        for (int i = 0; i < 3; ++i) {
            Update(0.3f);
            // With no usable period the alpha holds still at maxAlpha: 0.8 × 255 = 204, across
            // every update.
            EXPECT_EQ(Pictures().at(0).alpha(), 204) << period;
        }
    }
}

// A 20-row picture, row 10 repeated: with 30 units it is 49 high, with 0 units 19.
TEST_F(PicturesTest, AStretchedPictureRepeatsOneRow) {
    AddTexture("column", 16, 20, Opaque);
    LoadScreen(
        PicturesPage("<VerticalStretchTextureControl>" + Position(100, 50) +
                     "<texture textureId=\"column\"/><stretch y=\"10\" value=\"30\"/></VerticalStretchTextureControl>"
                     "<VerticalStretchTextureControl>" +
                     Position(300, 50) +
                     "<texture textureId=\"column\"/><stretch y=\"10\" value=\"0\"/></VerticalStretchTextureControl>"));
    const auto pictures = Pictures();
    ASSERT_EQ(pictures.size(), 6u);
    // Three quads per picture: rows 0 to 9 (bottom 50 to 60), row 10 stretched over 30 units (60
    // to 90), and rows 11 to 19 (90 to 99). With 0 units the middle quad is empty (60 to 60) and
    // the top ends at 69.
    const float bounds[6][2] = {{50, 60}, {60, 90}, {90, 99}, {50, 60}, {60, 60}, {60, 69}};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(pictures[i].bottom, bounds[i][0]) << i;
        EXPECT_EQ(pictures[i].top, bounds[i][1]) << i;
        EXPECT_EQ(pictures[i].right - pictures[i].left, 16) << i;
    }
    EXPECT_TRUE(reports.Texts().empty());

    LoadScreen(PicturesPage("<VerticalStretchTextureControl><texture textureId=\"column\"/>"
                            "<stretch y=\"19\" value=\"-5\"/></VerticalStretchTextureControl>"));
    // Row 19 is the last row of the 20-row picture, so it cannot be the repeated row, which must
    // be below height − 1 = 19; a negative stretch is reported too. Both reports still leave three
    // quads drawn.
    EXPECT_EQ(ReportLines(), (Lines{"Assertion failed: 0 <= _y && _y < _texture->GetRectangle().height - 1",
                                 "Assertion failed: _stretch >= 0"}));
    EXPECT_EQ(Pictures().size(), 3u);
}

TEST_F(PicturesTest, TheBackgroundCoversTheScreenWhereverItStands) {
    LoadScreen(PicturesPage("<FixedChildrenListControl>" + Position(123, 45) + "<children><StretchBackgroundControl>" +
                            Position(-60, 300) +
                            "<texture id=\"pic\"/><messageReceiver name=\"back\"/>"
                            "</StretchBackgroundControl></children></FixedChildrenListControl>"));
    const auto pictures = Pictures();
    ASSERT_EQ(pictures.size(), 1u);
    // Neither its own position (−60, 300) nor the list's offset (123, 45) moves the background: it
    // is always drawn at 0,0 over 800 x 600.
    EXPECT_EQ(pictures[0].Describe().substr(0, 17), "quad 0,0 800x600 ");
    EXPECT_TRUE(reports.Texts().empty());
    SendMessage("back", "show");
    // The background handles no message, so "show" raises one report.
    EXPECT_EQ(reports.Count(), 1u) << "it accepts no message";
}

// Under an opaque ground drawn later the background draws only the parts of the screen around
// the ground, each with the same part of its picture; a see-through ground, or one drawn before
// it, leaves it whole.
TEST_F(PicturesTest, TheBackgroundDrawsOnlyAroundAnOpaqueGroundOverIt) {
    struct Case {
        const char* what;
        Rect ground;
        // The last byte of the colour is alpha: FF is opaque and 80 is see-through.
        const char* color;
        bool groundFirst;
        size_t parts;
        int64_t area;  // of the background's parts
    };
    // Areas left to the background: the strip case leaves 600 − 497 = 103 rows in two strips; the
    // corner square reaches only 0 to 200 on the screen, covering 200 × 200 in two parts; a square
    // off the screen covers nothing, leaving one whole part.
    const Case cases[] = {
        {"a page between a top and a bottom strip", Rect(0, 48, 800, 497), "#0E1E34FF", false, 2, 800 * 103},
        {"a square in the middle", Rect(100, 100, 200, 200), "#0E1E34FF", false, 4, 800 * 600 - 200 * 200},
        {"a square across the corner", Rect(-100, -100, 300, 300), "#0E1E34FF", false, 2, 800 * 600 - 200 * 200},
        {"the whole screen", Rect(0, 0, 800, 600), "#0E1E34FF", false, 0, 0},
        {"off the screen", Rect(900, 0, 100, 100), "#0E1E34FF", false, 1, 800 * 600},
        {"a see-through ground", Rect(0, 0, 800, 600), "#0E1E3480", false, 1, 800 * 600},
        {"a ground drawn first", Rect(0, 0, 800, 600), "#0E1E34FF", true, 1, 800 * 600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string ground = "<ColorRectangleControl>" + Position(c.ground.x, c.ground.y) +
                                   "<rectangle width=\"" + std::to_string(c.ground.width) + "\" height=\"" +
                                   std::to_string(c.ground.height) + "\"/><color value=\"" + c.color +
                                   "\"/></ColorRectangleControl>";
        // A receiver name of its own: the screen before is freed after this one is built.
        const std::string background = "<StretchBackgroundControl><texture id=\"pic\"/><messageReceiver name=\"" +
                                       std::string(c.what) + "\"/></StretchBackgroundControl>";
        // Order in the list is drawing order, so groundFirst draws the ground before the
        // background.
        LoadScreen(PicturesPage(c.groundFirst ? ground + background : background + ground));
        const auto pictures = Pictures();
        ASSERT_EQ(pictures.size(), c.parts);
        int64_t area = 0;
        for (const DrawnQuad& part : pictures) {
            const float width = part.right - part.left, height = part.top - part.bottom;
            area += int64_t(width * height);
            // The part of the picture is the part of the screen: the picture spans 800 x 600.
            EXPECT_FLOAT_EQ((part.uMax - part.uMin) * 800.0f, width) << part.Describe();
            EXPECT_FLOAT_EQ((part.vMax - part.vMin) * 600.0f, height) << part.Describe();
            EXPECT_NEAR(part.uMin * 800.0f, part.left, 0.01f) << part.Describe();
        }
        // Adds up each part's width times height, so parts that overlapped or left a gap would
        // give the wrong area.
        EXPECT_EQ(area, c.area);
    }
    // Reports from any case fail the test, each with its own text.
    for (const std::string& text : reports.Texts()) ADD_FAILURE() << text;
}

TEST_F(PicturesTest, ABlinkingRayWandersWithinItsAlphasAndLeavesItsChildrenUnupdated) {
    LoadScreen(PicturesPage("<BlinkingRay><texture textureId=\"pic\"/><children><Probe name=\"child\"/></children>"
                            "</BlinkingRay>"));
    float lowest = 1, highest = 0;
    // 400 steps of 0.1 s give the wandering alpha time to move between its limits.
    for (int i = 0; i < 400; ++i) {
        Update(0.1f);
        const auto pictures = Pictures();
        ASSERT_EQ(pictures.size(), 1u);
        lowest = std::min(lowest, pictures[0].alpha() / 255.0f);
        highest = std::max(highest, pictures[0].alpha() / 255.0f);
    }
    EXPECT_LT(lowest, highest);
    EXPECT_GE(lowest, 0.0f);
    Lines journal = Journal();
    // Each frame draws the child but never passes the update on to it: there is no child update
    // entry, and 400 draws, one per Pictures call.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "child update 0.10"), 0);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "child draw"), 400);
    EXPECT_TRUE(reports.Texts().empty());
}

// The ray's first speed is the first draw of the game's one generator after the seed, scaled to 0
// to 0.3 alpha a second, so after one second its alpha is that speed. The generator's sequence is
// fixed: seed 3000 draws 9835 of 32767 first, 6000 draws 19632 and 9175 draws 30000.
TEST_F(PicturesTest, ARaysFirstSpeedIsTheGeneratorsFirstDraw) {
    const struct Case {
        uint32_t seed;
        // For example, seed 3000 draws 9835, and 255 × 0.299 × 9835 / 32767 is about 22.9.
        double alpha;  // 255 x 0.299 x draw / 32767
    } cases[] = {{3000, 22.9}, {6000, 45.7}, {9175, 69.8}};
    for (const Case& c : cases) {
        Math::seedRandom(c.seed);
        LoadScreen(PicturesPage("<BlinkingRay><texture textureId=\"pic\"/></BlinkingRay>"));
        // Two half-second steps make the one second after which the alpha equals the first speed.
        Update(0.5f);
        Update(0.5f);
        Draw();
        EXPECT_NEAR(DrawnQuads().at(0).alpha(), c.alpha, 1.0) << c.seed;
    }
}

TEST_F(PicturesTest, AContainerOfPicturesReadsFromTheFirstTextureOn) {
    const std::string text =
        "<TextureContainer><note/><texture textureId='pic' x='1' y='2'/><other textureId='holed' x='3' y='4'/>"
        "</TextureContainer>";
    ObjectSmartPointer<XmlDocumentRead> document(new XmlDocumentRead(text.data(), text.data() + text.size()));
    const TextureContainer container(document->GetRoot());
    // The leading "note" element is skipped; "texture" and the "other" element that follows are
    // both read, making two entries.
    ASSERT_EQ(container.GetEntries().size(), 2u);
    EXPECT_EQ(container.GetEntries()[1].position.x, 3);
    // An empty element gives a container with no entries.
    EXPECT_TRUE(TextureContainer(ObjectWeakPointer<XmlElement>()).GetEntries().empty());
    Render::device.BeginScene();
    Render::device.Begin2D();
    // Clears the recording after the frame begins, so only the container's own quads are counted.
    drawing.gpu->ClearRecord();
    container.Draw(Point(100, 100));
    Render::device.End2D();
    Render::device.EndScene();
    const auto quads = DrawnQuads();
    ASSERT_EQ(quads.size(), 2u);
    // Each entry is drawn at the given point plus its own position: 100 + 1 = 101 for the first
    // left edge, and 100 + 4 = 104 for the second bottom edge.
    EXPECT_EQ(quads[0].left, 101);
    EXPECT_EQ(quads[1].bottom, 104);
    EXPECT_TRUE(reports.Texts().empty());
}

}  // namespace

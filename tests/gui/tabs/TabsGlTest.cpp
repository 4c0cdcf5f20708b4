// The tab set drawn for real and read back, with the pages behind a covering front page skipped
// and with every page drawn back to front: the pictures must be the same pixel for pixel. The
// same for a background under the tab set, drawn only around the front page.
#include "gui/support/GuiGlFixture.h"

#include "gui/framework/FixedChildrenListControl.h"

#include "gui/tabs/TabSetControl.h"

#include <string>
#include <vector>

namespace {

constexpr uint32_t kTabBlack = 0xFF000000u;

class TabsGlTest : public GuiGlFixture {
protected:
    void TearDown() override {
        TabSetControl::SetSkipCoveredPages(true);
        FixedChildrenListControl::SetSkipHidden(true);
        GuiGlFixture::TearDown();
    }
    // A tab with its ear at (100 * (index + 1), 20) and a page: a ground of the colour at
    // (x, y) of the size given, and on it a square of the tab's own colour.
    static std::string Tab(int index, const Rect& ground, const std::string& groundColor) {
        const std::string i = std::to_string(index);
        const std::string square = index == 0 ? "#FF0000FF" : index == 1 ? "#00FF00FF" : "#0000FFFF";
        return "<OneTabControl><position x='" + std::to_string(100 * (index + 1)) + "' y='20'/><textures frontId='ear" +
               i + "' rearId='ear" + i + "' activeId='ear" + i +
               "'/><children><FixedChildrenListControl><position x='" + std::to_string(-100 * (index + 1)) +
               "' y='-20'/><children><ColorRectangleControl><position x='" + std::to_string(ground.x) + "' y='" +
               std::to_string(ground.y) + "'/><rectangle width='" + std::to_string(ground.width) + "' height='" +
               std::to_string(ground.height) + "'/><color value='" + groundColor +
               "'/></ColorRectangleControl><ColorRectangleControl><position x='" +
               std::to_string(ground.x + 20 + 60 * index) + "' y='" + std::to_string(ground.y + 20) +
               "'/><rectangle width='50' height='50'/><color value='" + square +
               "'/></ColorRectangleControl></children></FixedChildrenListControl></children></OneTabControl>";
    }
    void Ears() {
        for (int i = 0; i < 3; ++i)
            Picture("ear" + std::to_string(i), 80, 30, [i](int, int) { return 0xFF808080u + 0x20u * uint32_t(i); });
    }
    ObjectSmartPointer<Control> Tabs(const std::string& tabs) {
        return Build("<TabSetControl><messageReceiver name='pages'/><tabs>" + tabs + "</tabs></TabSetControl>");
    }
    std::vector<uint32_t> Shot(Control& tabs, bool skip) {
        TabSetControl::SetSkipCoveredPages(skip);
        FixedChildrenListControl::SetSkipHidden(skip);
        ClearScreen();
        const uint64_t before = gl->DrawCalls();
        tabs.Draw();
        std::vector<uint32_t> pixels = gl->ReadPixels(0, 0, 800, 600);
        drawCalls = gl->DrawCalls() - before;
        return pixels;
    }
    uint64_t drawCalls = 0;
};

TEST_F(TabsGlTest, PagesBehindACoveringFrontPageLookTheSameSkipped) {
    struct Case {
        const char* what;
        const char* frontGround;
        Rect frontRect;
        bool behindShows;  // a rear page's square is seen
    };
    const Case cases[] = {
        {"an opaque ground over all the pages", "#102030FF", Rect(0, 100, 800, 400), false},
        {"a see-through ground", "#10203080", Rect(0, 100, 800, 400), true},
        {"a ground smaller than the pages behind", "#102030FF", Rect(0, 100, 800, 300), true},
    };
    Ears();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ObjectSmartPointer<Control> tabs =
            Tabs(Tab(0, c.frontRect, c.frontGround) + Tab(1, Rect(0, 100, 800, 400), "#302010FF") +
                 Tab(2, Rect(0, 100, 800, 400), "#203010FF"));
        const std::vector<uint32_t> skipped = Shot(*tabs.operator->(), true);
        const uint64_t skippedCalls = drawCalls;
        const std::vector<uint32_t> whole = Shot(*tabs.operator->(), false);
        ASSERT_EQ(skipped.size(), whole.size());
        size_t differing = 0;
        for (size_t i = 0; i < whole.size(); ++i) differing += skipped[i] != whole[i];
        EXPECT_EQ(differing, 0u);
        // The ears all show, the front page's square over its ground.
        EXPECT_NE(At(110, 25), kTabBlack);
        EXPECT_NE(At(310, 25), kTabBlack);
        EXPECT_EQ(At(40, 140), 0xFFFF0000u);
        // The square of the page behind (at x 140 on the second tab's page) shows through or not.
        EXPECT_EQ(At(100, 140) == 0xFF00FF00u || At(100, 140) != At(100, 450), c.behindShows);
        if (!c.behindShows) {
            EXPECT_LT(skippedCalls, drawCalls) << "the covered pages were drawn";
        }
    }
}

// The gallery's build: a background over the whole screen, then the tab set whose front page
// covers all but the rows of ears. The background draws only above and below the page.
TEST_F(TabsGlTest, ABackgroundUnderTheFrontPageLooksTheSameDrawnAroundIt) {
    Ears();
    // Stripes of 10 pixels, different in both directions, so a part of the picture drawn out of
    // place shows.
    Picture("backdrop", 80, 60,
        [](int x, int y) { return 0xFF000000u | uint32_t(x * 3) << 16 | uint32_t(y * 4) << 8 | 0x40u; });
    const std::string tabs = Tab(0, Rect(0, 100, 800, 400), "#102030FF") + Tab(1, Rect(0, 100, 800, 400), "#302010FF");
    ObjectSmartPointer<Control> screen =
        Build("<FixedChildrenListControl><children><StretchBackgroundControl><texture id='backdrop'/>"
              "<messageReceiver name='null'/></StretchBackgroundControl><TabSetControl><messageReceiver "
              "name='pages'/><tabs>" +
              tabs + "</tabs></TabSetControl></children></FixedChildrenListControl>");
    const std::vector<uint32_t> skipped = Shot(*screen.operator->(), true);
    const std::vector<uint32_t> whole = Shot(*screen.operator->(), false);
    ASSERT_EQ(skipped.size(), whole.size());
    size_t differing = 0;
    for (size_t i = 0; i < whole.size(); ++i) differing += skipped[i] != whole[i];
    EXPECT_EQ(differing, 0u);
    // The background above the page (beside the ears) and below it, the front page between (At
    // counts y from the bottom).
    EXPECT_EQ(At(25, 595), 0xFF060040u);
    EXPECT_EQ(At(795, 5), 0xFFEDEC40u);
    EXPECT_EQ(At(400, 450), 0xFF102030u);
}

}  // namespace

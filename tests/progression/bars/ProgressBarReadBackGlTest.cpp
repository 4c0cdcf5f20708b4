// The indicator bar's filling drawn for real and read back: a long filling is its start piece,
// the stretched middle and its end piece; a filling shorter than the two pieces shows the left
// part of the start piece and the right part of the end piece, cut, not squeezed.
#include "gui/support/GuiGlFixture.h"

#include "core/storage/PermanentStorage.h"
#include "progression/ProgressionRegistration.h"

namespace {

constexpr uint32_t kRed = 0xFFFF0000u, kYellow = 0xFFFFFF00u, kGreen = 0xFF00FF00u, kCyan = 0xFF00FFFFu,
                   kBlue = 0xFF0000FFu, kBlack = 0xFF000000u;

class ProgressBarReadBackGlTest : public GuiGlFixture {
protected:
    void SetUp() override {
        GuiGlFixture::SetUp();
        if (ControlFactory::IsPlaceholder("ProgressBarControl")) RegisterProgressionControls();
        PermanentStorage::SetLocalString("Current Tank", "1");
        PermanentStorage::SetLocalString("1 Cup", "None");
        Picture("back", 200, 12, [](int, int) { return 0x00000000u; });
        // Start piece: two red columns, then two yellow; end piece: two cyan, then two blue.
        Picture("start", 4, 8, [](int x, int) { return x < 2 ? kRed : kYellow; });
        Picture("middle", 4, 8, [](int, int) { return kGreen; });
        Picture("end", 4, 8, [](int x, int) { return x < 2 ? kCyan : kBlue; });
        Picture("mega_ind", 4, 4, [](int, int) { return 0x00000000u; });
        Picture("100percents", 4, 4, [](int, int) { return 0x00000000u; });
    }
    // A bar at (100, 100) whose filling starts 3 units in, at its value after it has grown.
    ObjectSmartPointer<Control> GrownBar(float value) {
        PermanentStorage::SetLocalFloat("1 FishIndicator", value);
        ObjectSmartPointer<Control> bar =
            Build("<ProgressBarControl><position x='100' y='100'/><messageReceiver name='FishIndicator'/>"
                  "<megaPos x='0' y='0'/><indPos x='3' y='2'/>"
                  "<textures backgroundId='back' fillingId='middle' fillingStart='start' fillingEnd='end'/>"
                  "<variables ind='.tankId. FishIndicator' cup='.tankId. Cup'/>"
                  "<flash color='#FFFFFF' period='1' maxAlpha='1'/><change speed='1000'/></ProgressBarControl>");
        for (int i = 0; i < 40; ++i) bar->Update(0.1f);
        ClearScreen();
        bar->Draw();
        return bar;
    }
};

TEST_F(ProgressBarReadBackGlTest, ALongFillingIsStartMiddleAndEnd) {
    const ObjectSmartPointer<Control> bar = GrownBar(0.5f);  // 97 units: x 103 .. 199
    const int y = 105;
    EXPECT_EQ(At(103, y), kRed);
    EXPECT_EQ(At(106, y), kYellow);
    EXPECT_EQ(At(107, y), kGreen);
    EXPECT_EQ(At(150, y), kGreen);
    EXPECT_EQ(At(195, y), kGreen);
    EXPECT_EQ(At(196, y), kCyan);
    EXPECT_EQ(At(198, y), kBlue);
    EXPECT_EQ(At(199, y), kBlue);
    EXPECT_EQ(At(200, y), kBlack);
}

TEST_F(ProgressBarReadBackGlTest, AShortFillingCutsItsPieces) {
    // 5 units (194 x 0.026): 3 of the start piece (5 x 4 / 8 = 2.5, rounded away from zero), then
    // the last 2 of the end piece.
    const ObjectSmartPointer<Control> bar = GrownBar(0.026f);
    const int y = 105;
    EXPECT_EQ(At(103, y), kRed);
    EXPECT_EQ(At(104, y), kRed);
    EXPECT_EQ(At(105, y), kYellow);
    EXPECT_EQ(At(106, y), kBlue);
    EXPECT_EQ(At(107, y), kBlue);
    EXPECT_EQ(At(108, y), kBlack);
}

}  // namespace

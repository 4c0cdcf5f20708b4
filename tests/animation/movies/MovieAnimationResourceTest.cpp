// The frames of movie animations: cells cut from a sheet as it is seen, numbered picture files,
// the faults of a declaration (cells outside the sheet are left out) and sheets of 3 bytes a pixel.
#include "animation/movies/MovieFixture.h"

#include "animation/movies/resources/TextureCutter.h"
#include "engine/images/Image.h"

#include <memory>
#include <vector>

namespace {

// Red is the column, green the row (from the top), blue the 64 x 64 cell the pixel lies in.
uint32_t SheetPixel(int x, int y) {
    return 0xFF000000u | uint32_t(x) << 16 | uint32_t(y) << 8 | uint32_t(x / 64 + 4 * (y / 64));
}

class MovieAnimationResourceTest : public MovieFixture {};

// Cells 2 .. 5 of a sheet of 4 x 2 cells: the last two of the top row, the first two of the
// bottom one, each frame the cell's own pixels.
TEST_F(MovieAnimationResourceTest, AnAnimationCutsTheCellsFromFirstToLast) {
    const std::string sheet = Picture("sheet.png", 256, 128, SheetPixel);
    LoadMovieResources(
        "<Animation id='mouth' path='" + sheet + "' width='64' height='64' count='8' first='2' last='5'/>");
    ASSERT_TRUE(reports.Texts().empty()) << reports.Texts().front();
    const ObjectSmartPointer<MovieEditorAnimationResource> mouth = movieEditorResMgr.GetAnimation("mouth");
    ASSERT_EQ(mouth->GetFrameCount(), 4);
    const int cells[] = {2, 3, 4, 5};
    for (int frame = 0; frame < 4; ++frame) {
        SCOPED_TRACE(frame);
        const RectangleTexture& picture = *mouth->frames[frame];
        EXPECT_EQ(picture.GetRectangle().width, 64);
        EXPECT_EQ(picture.GetRectangle().height, 64);
        const int left = cells[frame] % 4 * 64, top = cells[frame] / 4 * 64;
        int wrong = 0;
        for (int y = 0; y < 64; ++y)  // the device's rows count from the bottom
            for (int x = 0; x < 64; ++x) wrong += DevicePixel(picture, x, y) != SheetPixel(left + x, top + 63 - y);
        EXPECT_EQ(wrong, 0);
    }
}

// start 0, count 12: numbers are padded to the width of 12, not of the last number 11.
TEST_F(MovieAnimationResourceTest, AFrameAnimationLoadsItsNumberedFiles) {
    EXPECT_EQ(MovieEditorAnimationResource::GetFrameFileName("swim/", "fish", "png", 0, 12, 0), "swim/fish00.png");
    EXPECT_EQ(MovieEditorAnimationResource::GetFrameFileName("swim/", "fish", "png", 0, 12, 11), "swim/fish11.png");
    EXPECT_EQ(MovieEditorAnimationResource::GetFrameFileName("a", "", "jpg", 95, 5, 97), "a097.jpg");
    const auto white = [](int, int) { return 0xFFFFFFFFu; };
    for (int number = 0; number < 12; ++number)
        Picture("fish" + std::string(number < 10 ? "0" : "") + std::to_string(number) + ".png", 8 + number, 4, white);
    for (int number : {0, 3, 6}) Picture("step" + std::to_string(number) + ".png", 8 + number, 4, white);
    LoadMovieResources("<FrameAnimation id='swim' path='" + dir.Path() +
                       "/' prefix='fish' extension='png' count='12' start='0' step='1'/>"
                       "<FrameAnimation id='odd' path='" +
                       dir.Path() + "/' prefix='step' extension='png' count='3' start='0' step='3'/>");
    ASSERT_TRUE(reports.Texts().empty()) << reports.Texts().front();
    const ObjectSmartPointer<MovieEditorAnimationResource> swim = movieEditorResMgr.GetAnimation("swim");
    ASSERT_EQ(swim->GetFrameCount(), 12);
    for (int frame = 0; frame < 12; ++frame) {
        EXPECT_EQ(swim->frames[frame]->GetRectangle().width, 8 + frame);
        EXPECT_NE(drawing.gpu->Texture(swim->frames[frame]->_tex), nullptr);
    }
    const ObjectSmartPointer<MovieEditorAnimationResource> odd = movieEditorResMgr.GetAnimation("odd");
    ASSERT_EQ(odd->GetFrameCount(), 3);  // files 0, 3, 6, padded to the width of 3
    EXPECT_EQ(odd->frames[2]->GetRectangle().width, 8 + 6);
}

// The range checks used to report and go on cutting: a width of 0 divided by 0, a cell past the
// sheet copied rows from outside it. Such cells are reported and left out.
TEST_F(MovieAnimationResourceTest, CellsOutsideTheSheetAreReportedAndLeftOut) {
    const std::string sheet = Picture("sheet.png", 256, 128, SheetPixel);
    struct Case {
        const char* attributes;
        std::vector<int> cells;
        const char* report;
    } cases[] = {
        {"width='0' height='64' count='8' first='0' last='3'", {}, "width >= 1"},
        {"width='300' height='64' count='8' first='0' last='3'", {}, "CheckData(img, width, height, number)"},
        {"width='64' height='64' count='40' first='6' last='11'", {6, 7}, "CheckData(img, width, height, number)"},
        {"width='64' height='64' count='8' first='-2' last='1'", {0, 1}, "0 <= first && first < count"},
        {"width='64' height='64' count='8' first='5' last='3'", {}, "0 <= last && last < count && first <= last"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attributes);
        movieEditorResMgr.Clear();
        reports.Clear();
        LoadMovieResources("<Animation id='a' path='" + sheet + "' " + c.attributes + "/>");
        EXPECT_TRUE(reports.Contains(c.report));
        EXPECT_LE(reports.Count(), 4u);
        const ObjectSmartPointer<MovieEditorAnimationResource> animation = movieEditorResMgr.GetAnimation("a");
        ASSERT_EQ(animation->GetFrameCount(), int(c.cells.size()));
        for (size_t i = 0; i < c.cells.size(); ++i)
            EXPECT_EQ(DevicePixel(*animation->frames[int(i)], 0, 63) & 0xFFu, uint32_t(c.cells[i]));
    }
}

// A sheet of 3 bytes a pixel is cut by its own rows; reading it as 4 bytes a pixel ran past it.
TEST_F(MovieAnimationResourceTest, ASheetOfThreeBytesAPixelIsCutByItsOwnRows) {
    const int width = 4, height = 2;
    std::vector<uint8_t> pixels;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) pixels.insert(pixels.end(), {uint8_t(x), uint8_t(y), uint8_t(10 * x + y)});
    Image picture;
    picture.width = width;
    picture.height = height;
    picture.components = 3;
    picture.data = pixels.data();
    const TextureCutter cutter(picture, 2, 2, 1);  // the right half
    ASSERT_TRUE(cutter.IsValid());
    EXPECT_EQ(cutter._pixels, (std::vector<uint8_t>{2, 0, 20, 3, 0, 30, 2, 1, 21, 3, 1, 31}));
    const OwnedRectangleTexture cut(cutter.Cut());
    ASSERT_TRUE(cut);
    cut->Upload();
    EXPECT_EQ(DevicePixel(*cut, 1, 1), 0xFF1F0103u);  // opaque, blue 3, green 1, red 31
    EXPECT_TRUE(reports.Texts().empty());

    const TextureCutter beyond(picture, 2, 2, 2);
    EXPECT_FALSE(beyond.IsValid());
    EXPECT_EQ(beyond.Cut(), nullptr);
    EXPECT_TRUE(reports.Contains("CheckData(img, width, height, number)"));
}

TEST_F(MovieAnimationResourceTest, AMissingPictureGivesNoFrames) {
    LoadMovieResources("<Animation id='gone' path='" + dir.File("gone.png") +
                       "' width='8' height='8' count='1' first='0' last='0'/>"
                       "<FrameAnimation id='files' path='" +
                       dir.Path() + "/' prefix='none' extension='png' count='2' start='0' step='1'/>");
    EXPECT_FALSE(reports.Texts().empty());
    EXPECT_EQ(movieEditorResMgr.GetAnimation("gone")->GetFrameCount(), 0);
    // Missing files keep their frame numbers as empty frames.
    const ObjectSmartPointer<MovieEditorAnimationResource> files = movieEditorResMgr.GetAnimation("files");
    ASSERT_EQ(files->GetFrameCount(), 2);
    EXPECT_EQ(files->frames[1]->_tex, 0u);
}

}  // namespace

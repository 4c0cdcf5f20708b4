/*
 * Loads animations that cut, collect, borrow or unpack frames, and checks them by drawing through
 * the fixture's recording gpu. The checks compare texture coordinates, positions and the number of
 * live textures. LoadGridAndSet declares the two base animations most tests use. DrawFrame clears
 * the record, draws one frame at the origin and returns the draw, and ExpectCell checks that a
 * draw is one 64 by 64 cell of the 256 x 128 sheet. Frames are reached through UseAnimation, whose
 * UsingPointer keeps the animation in use while it lives; the tests show frame textures exist only
 * during that time.
 */
#include "animation/frames/ResourceFixture.h"

#include "core/xml/model/XmlPointers.h"

namespace {

class FrameAnimationTest : public ResourceFixture {
protected:
    std::string Texture(const std::string& path) {
        return "<texture path='" + path + "' upload='refcount' storage='disk-preload'/>";
    }
    // Declares a 256 x 128 sheet cut into 64 x 64 cells ("grid") and the frames f08, f09, f10
    // of 8, 9 and 10 pixels square ("set").
    void LoadGridAndSet(const std::string& more = "") {
        Picture("sheet.png", 256, 128);
        // Names come out as f08.png, f09.png and f10.png: one-digit ids get a leading zero to
        // match the two-digit 10.
        for (int id = 8; id <= 10; ++id)
            Picture("f" + std::string(id < 10 ? "0" : "") + std::to_string(id) + ".png", id, id);
        // more is pasted inside Animations after grid and set, so extra elements can name them as
        // base. [frameId] in the set's path stands for each frame's padded id.
        LoadXml("<Animations>"
                "<OneTextureAnimation id='grid' frameWidth='64' frameHeight='64' count='6'>" +
                Texture(dir.File("sheet.png")) +
                "</OneTextureAnimation>"
                "<TextureSetAnimation id='set' start='8' step='1' count='3'>" +
                Texture(dir.File("f[frameId].png")) + "</TextureSetAnimation>" + more + "</Animations>");
    }
    // Clearing first makes LastDraw this frame's draw. A null frame fails the check but still
    // returns the last recorded draw.
    Drawn DrawFrame(const UsingPointer<Animation>& animation, int index) {
        gpu->ClearRecord();
        UsingPointer<::Texture> frame = animation->GetFrame(index);
        EXPECT_TRUE(frame != NULL);
        if (frame != NULL) frame->Draw(Point(0, 0));
        return LastDraw();
    }
    // A 64 x 64 cell spans 64/256 = 0.25 of the sheet's width and 64/128 = 0.5 of its height,
    // hence the fixed uv spans.
    void ExpectCell(const Drawn& d, float u0, float v0, const std::string& what) {
        EXPECT_FLOAT_EQ(d.u0, u0) << what;
        EXPECT_FLOAT_EQ(d.u1, u0 + 0.25f) << what;
        EXPECT_FLOAT_EQ(d.v0, v0) << what;
        EXPECT_FLOAT_EQ(d.v1, v0 + 0.5f) << what;
        EXPECT_FLOAT_EQ(d.x1 - d.x0, 64) << what;
        EXPECT_NE(d.texture, 0u) << what;
    }
};

TEST_F(FrameAnimationTest, OneTextureCellsRunRowByRowFromTheTop) {
    CapturedReports reports;
    LoadGridAndSet();
    UsingPointer<Animation> grid = resourceManager.UseAnimation("grid");
    ASSERT_EQ(grid->GetFramesCount(), 6);
    // v is counted up from the bottom, so the top row has v0 = 0.5. For example, frame 2 is column
    // 2 of that row, with u0 = 0.5.
    for (int i = 0; i < 4; ++i) ExpectCell(DrawFrame(grid, i), 0.25f * float(i), 0.5f, "top " + std::to_string(i));
    // Frames 4 and 5 wrap to the bottom row (v0 = 0), columns 0 and 1.
    for (int i = 4; i < 6; ++i)
        ExpectCell(DrawFrame(grid, i), 0.25f * float(i - 4), 0.0f, "bottom " + std::to_string(i));
    EXPECT_EQ(reports.Count(), 0u) << (reports.Count() ? reports.Texts()[0] : "");

    // Index 6 is one past the six frames: it gives null and a report quoting the range check.
    EXPECT_TRUE(grid->GetFrame(6) == NULL);
    EXPECT_TRUE(reports.Contains("0 <= index && index < int(frames.size())"));
}

TEST_F(FrameAnimationTest, FramesAreReadyExactlyWhileTheAnimationHasUsers) {
    LoadGridAndSet();
    // Declaring the animations uploads nothing.
    EXPECT_EQ(gpu->LiveTextureCount(), 0u);
    {
        UsingPointer<Animation> first = resourceManager.UseAnimation("set");
        // The first user makes all three set frames at once.
        EXPECT_EQ(gpu->LiveTextureCount(), 3u);
        {
            UsingPointer<Animation> second = resourceManager.UseAnimation("set");
            // A second user of the same animation adds no textures.
            EXPECT_EQ(gpu->LiveTextureCount(), 3u);
        }
        EXPECT_EQ(gpu->LiveTextureCount(), 3u);
        for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(DrawFrame(first, i).x1, float(8 + i)) << i;
    }
    // The frames go once the last UsingPointer is gone.
    EXPECT_EQ(gpu->LiveTextureCount(), 0u);

    CapturedReports reports;
    // GetAnimation returns the animation without putting it in use, so asking it for its count is
    // reported.
    ObjectSmartPointer<Animation> idle = resourceManager.GetAnimation("set");
    idle->GetFramesCount();
    EXPECT_TRUE(reports.Contains("_using.size() > 0"));
}

TEST_F(FrameAnimationTest, TextureSetIdsArePaddedToTheWidestId) {
    // The id width comes from the widest id in the run: 8..10 needs two digits, while 1, 3, 5, 7,
    // 9 and 2, 1, 0 need one.
    struct Case {
        int start, step, count;
        std::vector<std::string> ids;
    } cases[] = {
        {8, 1, 3, {"08", "09", "10"}},
        {1, 2, 5, {"1", "3", "5", "7", "9"}},
        {2, -1, 3, {"2", "1", "0"}},
    };
    int n = 0;
    for (const Case& c : cases) {
        // A distinct prefix per case keeps both the picture files and the animation ids apart.
        const std::string prefix = "c" + std::to_string(n++) + "_";
        // Picture i is i + 1 pixels wide, so each drawn frame's x1 tells which file it came from.
        for (size_t i = 0; i < c.ids.size(); ++i) Picture(prefix + c.ids[i] + ".png", int(i) + 1, 1);
        CapturedReports reports;
        LoadXml("<Animations><TextureSetAnimation id='" + prefix + "' start='" + std::to_string(c.start) + "' step='" +
                std::to_string(c.step) + "' count='" + std::to_string(c.count) + "'>" +
                Texture(dir.File(prefix + "[frameId].png")) + "</TextureSetAnimation></Animations>");
        EXPECT_EQ(reports.Count(), 0u) << prefix << (reports.Count() ? reports.Texts()[0] : "");
        UsingPointer<Animation> animation = resourceManager.UseAnimation(prefix);
        for (int i = 0; i < c.count; ++i) EXPECT_FLOAT_EQ(DrawFrame(animation, i).x1, float(i + 1)) << prefix << i;
    }

    CapturedReports reports;
    // start 1 with step -1 over 3 frames reaches 1, 0, -1; the negative id is reported.
    LoadXml("<Animations><TextureSetAnimation id='neg' start='1' step='-1' count='3'>" +
            Texture(dir.File("c2_[frameId].png")) + "</TextureSetAnimation></Animations>");
    EXPECT_TRUE(reports.Contains("frameId >= 0"));
}

TEST_F(FrameAnimationTest, SubsetAndCutJoinBorrowFramesOfOtherAnimations) {
    CapturedReports reports;
    // subset takes grid frames 3 and 4; join takes set frames 0 and 1 followed by grid frame 5.
    LoadGridAndSet("<SubsetAnimation id='subset' base='grid' start='3' count='2'/>"
                   "<CutJoinAnimation id='join'><part base='set' start='0' count='2'/>"
                   "<part base='grid' start='5' count='1'/></CutJoinAnimation>");
    {
        UsingPointer<Animation> subset = resourceManager.UseAnimation("subset");
        EXPECT_EQ(subset->GetFramesCount(), 2);
        // Grid 3 is the last column of the top row: u0 = 3 * 0.25 = 0.75, v0 = 0.5.
        ExpectCell(DrawFrame(subset, 0), 0.75f, 0.5f, "subset 0 = grid 3");
        ExpectCell(DrawFrame(subset, 1), 0.0f, 0.0f, "subset 1 = grid 4");
        // Index 2 is past the subset's own count of 2, even though grid has more frames.
        EXPECT_TRUE(subset->GetFrame(2) == NULL);
        EXPECT_TRUE(reports.Contains("0 <= index && index < _count"));
    }
    // Once subset is released no textures remain, so grid was in use only through it.
    EXPECT_EQ(gpu->LiveTextureCount(), 0u);
    reports.Clear();
    {
        UsingPointer<Animation> join = resourceManager.UseAnimation("join");
        ASSERT_EQ(join->GetFramesCount(), 3);
        // Set frames 0 and 1 are the 8- and 9-pixel pictures.
        EXPECT_FLOAT_EQ(DrawFrame(join, 0).x1, 8);
        EXPECT_FLOAT_EQ(DrawFrame(join, 1).x1, 9);
        // Grid 5 is column 1 of the bottom row.
        ExpectCell(DrawFrame(join, 2), 0.25f, 0.0f, "join 2 = grid 5");
        // The joined frames stay in use, the bases do not: two set frames and the grid's sheet.
        EXPECT_EQ(gpu->LiveTextureCount(), 3u);
        EXPECT_EQ(reports.Count(), 0u) << (reports.Count() ? reports.Texts()[0] : "");
    }
    EXPECT_EQ(gpu->LiveTextureCount(), 0u);
}

TEST_F(FrameAnimationTest, PackedFramesAreRestoredToTheirWholeSize) {
    Picture("packs/sheet.png", 128, 128);
    // Frames are restored to 40 x 50. The first piece, 10 x 20 at the sheet's top-left, sits at
    // inner offset 5, 5; the second is at x 10 with no offset.
    dir.Write("packs/sheet.xml", "<frames count='2' frameWidth='40' frameHeight='50'>"
                                 "<frame x='0' y='0' width='10' height='20' innerX='5' innerY='5'/>"
                                 "<frame x='10' y='0' width='10' height='20' innerX='0' innerY='0'/></frames>");
    Picture("packs/p2.png", 64, 64);
    // This table's root is t, and its frame carries its own frameWidth, frameHeight and a path for
    // the frame's texture.
    dir.Write("packs/p2.xml", "<t count='1'><frame x='0' y='0' width='8' height='8' innerX='0' innerY='0' "
                              "frameWidth='8' frameHeight='8' path='b.png'/></t>");
    CapturedReports reports;
    LoadXml("<Animations><PackedOneTextureAnimation id='packed'>" + Texture(dir.File("packs/sheet.png")) +
            "</PackedOneTextureAnimation><PackedOneTexture id='single'>" + Texture(dir.File("packs/p2.png")) +
            "</PackedOneTexture></Animations>");
    EXPECT_EQ(reports.Count(), 0u) << (reports.Count() ? reports.Texts()[0] : "");

    UsingPointer<Animation> packed = resourceManager.UseAnimation("packed");
    ASSERT_EQ(packed->GetFramesCount(), 2);
    // The frame's rectangle has the table's whole size, not the 10 x 20 piece.
    EXPECT_EQ(packed->GetFrame(0)->GetRectangle().width, 40);
    EXPECT_EQ(packed->GetFrame(0)->GetRectangle().height, 50);
    const Drawn first = DrawFrame(packed, 0);
    // x0 is the frame's innerX.
    EXPECT_FLOAT_EQ(first.x0, 5);
    EXPECT_FLOAT_EQ(first.y0, 25);  // 50 - 5 - 20, counted up from the frame's bottom
    // The piece is 10 of the sheet's 128 pixels wide.
    EXPECT_FLOAT_EQ(first.u1, 10.0f / 128);
    // The piece occupies the top 20 rows, and v is counted from the bottom: (128 - 20) / 128.
    EXPECT_FLOAT_EQ(first.v0, 108.0f / 128);
    const Drawn second = DrawFrame(packed, 1);
    EXPECT_FLOAT_EQ(second.x0, 0);
    // 50 - 0 - 20 with an inner y of 0.
    EXPECT_FLOAT_EQ(second.y0, 30);
    // u0 is the second piece's x of 10.
    EXPECT_FLOAT_EQ(second.u0, 10.0f / 128);

    // Each frame of a PackedOneTexture is a texture named after its path in the sheet's folder,
    // found before the texture store, and a Textures entry of that path renames it.
    UsingPointer<Animation> single = resourceManager.UseAnimation("single");
    const Drawn own = DrawFrame(single, 0);
    EXPECT_FLOAT_EQ(own.x1 - own.x0, 8);
    // An 8 x 8 piece at the top-left of the 64 x 64 sheet: u1 = 8/64, v0 = (64 - 8)/64.
    EXPECT_FLOAT_EQ(own.u1, 8.0f / 64);
    EXPECT_FLOAT_EQ(own.v0, 56.0f / 64);
    // The frame's path b.png joined to the sheet's folder packs.
    const std::string framePath = dir.File("packs/b.png");
    ObjectSmartPointer<::Texture> byPath = resourceManager.GetTexture(framePath);
    // Looking up the path returns the very texture object that is frame 0.
    EXPECT_EQ(XmlRaw(byPath), single->GetFrame(0).operator->().operator->());
    // Declaring a texture with that path gives the existing object the id bee. It is taken out of
    // _frameTextures and not added to _textureResources.
    LoadXml("<Textures><texture id='bee' path='" + framePath + "'/></Textures>", "rename.xml");
    EXPECT_EQ(XmlRaw(resourceManager.GetTexture("bee")), XmlRaw(byPath));
    EXPECT_EQ(resourceManager._frameTextures.count(framePath), 0u);
    EXPECT_EQ(resourceManager._textureResources.count("bee"), 0u);
}

// The frame count and the table's frames come from two places and may disagree: frames past the
// count are never written, missing ones stay empty.
TEST_F(FrameAnimationTest, PackedTablesLongerOrShorterThanTheirCount) {
    // [n] is replaced per frame, so each frame names its own texture path.
    const std::string frame = "<frame x='0' y='0' width='8' height='8' innerX='0' innerY='0' "
                              "frameWidth='8' frameHeight='8' path='[n].png'/>";
    auto frames = [&](int n) {
        std::string all;
        // Replaces [n] in a fresh copy of frame, giving f0.png, f1.png and so on.
        for (int i = 0; i < n; ++i) all += std::string(frame).replace(frame.find("[n]"), 3, "f" + std::to_string(i));
        return all;
    };
    Picture("long.png", 16, 16);
    Picture("short.png", 16, 16);
    // long claims 1 frame but lists 3; short claims 3 but lists 2.
    dir.Write("long.xml", "<t count='1'>" + frames(3) + "</t>");
    dir.Write("short.xml", "<t count='3' frameWidth='8' frameHeight='8'>" + frames(2) + "</t>");
    CapturedReports reports;
    LoadXml("<Animations><PackedOneTexture id='long'>" + Texture(dir.File("long.png")) +
            "</PackedOneTexture>"
            "<PackedOneTextureAnimation id='short'>" +
            Texture(dir.File("short.png")) + "</PackedOneTextureAnimation></Animations>");
    // The disagreement in the two tables yields exactly one report between them, quoting "i ==
    // count".
    ASSERT_EQ(reports.Count(), 1u) << reports.Texts()[0];
    EXPECT_TRUE(reports.Contains("i == count"));

    UsingPointer<Animation> longer = resourceManager.UseAnimation("long");
    // The count wins: the extra table rows are dropped.
    EXPECT_EQ(longer->GetFramesCount(), 1);
    // Only f0 is registered as a frame texture; the rows past the count were never read into it.
    EXPECT_EQ(resourceManager._frameTextures.count(dir.File("f0.png")), 1u);
    EXPECT_EQ(resourceManager._frameTextures.count(dir.File("f1.png")), 0u);

    UsingPointer<Animation> shorter = resourceManager.UseAnimation("short");
    ASSERT_EQ(shorter->GetFramesCount(), 3);
    // The two listed frames exist and the third stays null.
    EXPECT_TRUE(shorter->GetFrame(1) != NULL);
    EXPECT_TRUE(shorter->GetFrame(2) == NULL);
}

TEST_F(FrameAnimationTest, AnimationFrameNamesPickOneFrame) {
    LoadGridAndSet();
    // Holds grid in use, so the frames picked by name below have their texture.
    UsingPointer<Animation> keep = resourceManager.UseAnimation("grid");
    struct Case {
        std::string name;
        float u0, v0;
    } cases[] = {{"animation_frame:grid/3", 0.75f, 0.5f}, {"animation_frame:grid/-1", 0.25f, 0.0f},
        {"animation_frame:grid/0", 0.0f, 0.5f}};
    for (const Case& c : cases) {
        ObjectSmartPointer<::Texture> frame = resourceManager.GetTexture(c.name);
        ASSERT_TRUE(frame != NULL) << c.name;
        gpu->ClearRecord();
        frame->Draw(Point(0, 0));
        ExpectCell(LastDraw(), c.u0, c.v0, c.name);
    }
    CapturedReports reports;
    // A name without the "/index" part gives null and a report.
    EXPECT_TRUE(resourceManager.GetTexture("animation_frame:grid") == NULL);
    EXPECT_TRUE(reports.Contains("semicolonPos != std::string::npos"));
    // An unknown animation name gives null and a "not found" report.
    EXPECT_TRUE(resourceManager.GetTexture("animation_frame:nothing/1") == NULL);
    EXPECT_TRUE(reports.Contains("Animation 'nothing' not found"));
}

TEST_F(FrameAnimationTest, BadAnimationElementsAreReported) {
    LoadGridAndSet();
    struct Case {
        std::string xml;
        std::string report;
    } cases[] = {
        {"<Bogus id='bogus'/>", ": false\n"},
        {"<OneTextureAnimation id='grid' frameWidth='64' frameHeight='64' count='9'>" + Texture(dir.File("sheet.png")) +
                "</OneTextureAnimation>",
            "i == count"},
        {"<OneTextureAnimation id='zero' frameWidth='0' frameHeight='64' count='2'>" + Texture(dir.File("sheet.png")) +
                "</OneTextureAnimation>",
            "frameWidth > 0"},
        {"<SubsetAnimation id='s' base='missing' start='0' count='1'/>", "Animation 'missing' not found"},
        {"<CutJoinAnimation id='j'/>", "_parts.size() > 0"},
        {"<PackedOneTextureAnimation id='p'><texture path='nodot' upload='refcount' storage='disk-preload'/>"
         "</PackedOneTextureAnimation>",
            "dotPos != std::string::npos"},
    };
    for (const Case& c : cases) {
        CapturedReports reports;
        LoadXml("<Animations>" + c.xml + "</Animations>", "bad.xml");
        EXPECT_TRUE(reports.Contains(c.report)) << c.xml;
    }
    CapturedReports reports;
    // set already exists from LoadGridAndSet, so a second declaration under that id is reported.
    LoadXml("<Animations><SubsetAnimation id='set' base='grid' start='0' count='1'/></Animations>", "dup.xml");
    EXPECT_TRUE(reports.Contains("Animation 'set' already loaded"));
    EXPECT_EQ(resourceManager.UseAnimation("set")->GetFramesCount(), 1);  // the new one replaced it
}

}  // namespace

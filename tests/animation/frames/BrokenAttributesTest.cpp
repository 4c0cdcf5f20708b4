/*
 * Loads resource files in which one texture, record or animation element has a bad or missing
 * attribute, and checks what is reported. Each case writes its body into bad.xml under a Resources
 * root and loads it through the fixture's resourceManager. CapturedReports holds the assertion
 * reports and CapturedLines the location lines, and the expected line is built from the file, the
 * element path and the attribute. The file is the resource file, or the packed sheet's own xml
 * when the frames are read from there. Every case ends with resourceManager.Destroy(), so the next
 * one loads into an empty manager under the same file name.
 */
#include "animation/frames/ResourceFixture.h"

#include "support/CapturedLines.h"

namespace {

// Every reader of a resource file's textures, records and frame animations says where a broken
// attribute stands: the file, the element's path from the root and the attribute.
class BrokenAttributesTest : public ResourceFixture {
protected:
    // Builds a texture element for the picture at path with upload and storage already set. more
    // is pasted inside the tag, so it must begin with a space, as in " id='o'
    // opacityLevel='half'".
    std::string Texture(const std::string& path, const std::string& more = "") {
        return "<texture path='" + path + "' upload='refcount' storage='disk-preload'" + more + "/>";
    }
};

TEST_F(BrokenAttributesTest, EachReaderNamesFileElementPathAndAttribute) {
    // pic is the full path that Picture returns, pasted into most cases. The packed sheet's
    // picture is made only so its texture is found; its table is the broken part.
    const std::string pic = Picture("p.png", 16, 16);
    Picture("packs/sheet.png", 16, 16);
    // The table's second frame has x='left', so the packed case's line names packs/sheet.xml and
    // the path frames/frame[2], not bad.xml.
    dir.Write("packs/sheet.xml", "<frames count='2' frameWidth='8' frameHeight='8'>"
                                 "<frame x='0' y='0' width='8' height='8' innerX='0' innerY='0'/>"
                                 "<frame x='left' y='0' width='8' height='8' innerX='0' innerY='0'/></frames>");
    // A well-formed frames element, so that in the playback case only play='2' is wrong.
    const std::string frames = "<frames width='8' height='8' count='2' last='1' first='0'/>";
    // where is everything after "element " in the expected line. A bracketed position, counted
    // from 1, appears only where the element has a same-named sibling (texture2D[2], part[2]); a
    // lone texture stays plain "texture".
    struct Case {
        std::string body;
        std::string file;  // the file the line names, when not the resource file
        std::string where;
    } cases[] = {
        {"<Textures><texture id='p' kind='partial' base='t' x='0' y='0' width='wide' height='4'/></Textures>", "",
            "Resources/Textures/texture, attribute \"width\" = \"wide\""},
        {"<Textures><texture id='e' kind='extension' x='0' y='0' wholeWidth='16' wholeHeight='16' innerWidth='16'>" +
                Texture(pic) + "</texture></Textures>",
            "", "Resources/Textures/texture, attribute \"innerHeight\" is missing"},
        {"<Textures>" + Texture(pic, " id='o' opacityLevel='half'") + "</Textures>", "",
            "Resources/Textures/texture, attribute \"opacityLevel\" = \"half\""},
        {"<Textures><texture id='g' path='" + pic + "' upload='manual' storage='disk-preload'/></Textures>", "",
            "Resources/Textures/texture, attribute \"groups\" is missing"},
        {"<Textures2D><texture2D id='a' path='" + pic + "'/><texture2D id='b' path='" + pic +
                "' upload='soon'/></Textures2D>",
            "", "Resources/Textures2D/texture2D[2], attribute \"upload\" = \"soon\""},
        {"<FrameAnimations><animation id='f' path='x/' prefix='f' format='png' keys='many' start='0' step='1'/>"
         "</FrameAnimations>",
            "", "Resources/FrameAnimations/animation, attribute \"keys\" = \"many\""},
        {"<OldAnimations><animation id='s' texture='" + pic + "'>" + frames +
                "<playback fps='4' play='2' loop='0' forward='1' pingpong='0'/></animation></OldAnimations>",
            "", "Resources/OldAnimations/animation/playback, attribute \"play\" = \"2\""},
        {"<OldAnimations><animation id='s' texture='" + pic +
                "'><frames width='8' height='8' count='2' first='0'/>"
                "<playback fps='4' play='1' loop='0' forward='1' pingpong='0'/></animation></OldAnimations>",
            "", "Resources/OldAnimations/animation/frames, attribute \"last\" is missing"},
        {"<Animations><OneTextureAnimation id='o' frameWidth='8' frameHeight='8px' count='4'>" + Texture(pic) +
                "</OneTextureAnimation></Animations>",
            "", "Resources/Animations/OneTextureAnimation, attribute \"frameHeight\" = \"8px\""},
        {"<Animations><TextureSetAnimation id='t' start='0' count='1'>" + Texture(pic) +
                "</TextureSetAnimation></Animations>",
            "", "Resources/Animations/TextureSetAnimation, attribute \"step\" is missing"},
        {"<Animations><OneTextureAnimation id='base' frameWidth='8' frameHeight='8' count='4'>" + Texture(pic) +
                "</OneTextureAnimation><SubsetAnimation id='s' base='base' start='first' count='1'/></Animations>",
            "", "Resources/Animations/SubsetAnimation, attribute \"start\" = \"first\""},
        {"<Animations><OneTextureAnimation id='base' frameWidth='8' frameHeight='8' count='4'>" + Texture(pic) +
                "</OneTextureAnimation><CutJoinAnimation id='j'><part base='base' start='0' count='1'/>"
                "<part base='base' start='1'/></CutJoinAnimation></Animations>",
            "", "Resources/Animations/CutJoinAnimation/part[2], attribute \"count\" is missing"},
        {"<Animations><PackedOneTextureAnimation id='p'>" + Texture(dir.File("packs/sheet.png")) +
                "</PackedOneTextureAnimation></Animations>",
            dir.File("packs/sheet.xml"), "frames/frame[2], attribute \"x\" = \"left\""},
    };
    // The cases run one after another on the same manager and file name, which is why each one is
    // traced and destroyed.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        // Both captures are made inside the loop, so each case starts with nothing captured.
        CapturedReports reports;
        CapturedLines lines;
        // Write returns the path it wrote, and that is the path the line must name when c.file is
        // empty.
        const std::string file = dir.Write("bad.xml", "<Resources>" + c.body + "</Resources>");
        resourceManager.LoadResourceFile(file);
        const std::string expected = "In " + (c.file.empty() ? file : c.file) + ", element " + c.where;
        // Only "at least one" is checked, since a single bad attribute may lead to further
        // reports.
        EXPECT_GE(reports.Count(), 1u);
        // The line may be anywhere among the captured lines. On failure the first line, or "no
        // line", is printed to show what was said instead.
        EXPECT_NE(std::find(lines.Texts().begin(), lines.Texts().end(), expected), lines.Texts().end())
            << (lines.Texts().empty() ? std::string("no line") : lines.Texts()[0]);
        // Clears everything loaded so the next case's ids do not clash with this one's.
        resourceManager.Destroy();
    }
}

// A size far beyond any picture (a position plus it would overflow, a frame table would be
// measured out of it) is refused at its attribute by every reader of textures and frames.
TEST_F(BrokenAttributesTest, SizesBeyondAnyScreenAreRefusedWhereTheyStand) {
    // The same pictures are used as in the test above; only the sizes are out of range here.
    const std::string pic = Picture("p.png", 16, 16);
    Picture("packs/sheet.png", 16, 16);
    // The sheet's only frame is 2147483000 pixels high, so the packed case fails inside the table,
    // at frames/frame.
    dir.Write("packs/sheet.xml", "<frames count='1' frameWidth='8' frameHeight='8'>"
                                 "<frame x='0' y='0' width='8' height='2147483000' innerX='0' innerY='0'/></frames>");
    // Far above the 1000000 upper bound that the expected report quotes.
    const std::string huge = "2147483000";
    // The extension case has wholeHeight='-16', which fails the lower bound of 0 rather than the
    // upper one.
    struct Case {
        std::string body;
        std::string file;  // the file the line names, when not the resource file
        std::string where;
        // Only the attribute's name is given, because the line is matched just up to the opening
        // quote of the value. How the value is echoed, huge or -16, is not checked here.
        std::string attribute;
    } cases[] = {
        {"<Textures><texture id='p' kind='partial' base='t' x='0' y='0' width='" + huge + "' height='4'/></Textures>",
            "", "Resources/Textures/texture", "width"},
        {"<Textures><texture id='e' kind='extension' x='0' y='0' wholeWidth='16' wholeHeight='-16' innerWidth='16' "
         "innerHeight='16'>" +
                Texture(pic) + "</texture></Textures>",
            "", "Resources/Textures/texture", "wholeHeight"},
        {"<OldAnimations><animation id='s' texture='" + pic + "'><frames width='" + huge +
                "' height='8' count='2' last='1' first='0'/>"
                "<playback fps='4' play='1' loop='0' forward='1' pingpong='0'/></animation></OldAnimations>",
            "", "Resources/OldAnimations/animation/frames", "width"},
        {"<Animations><OneTextureAnimation id='o' frameWidth='8' frameHeight='" + huge + "' count='4'>" + Texture(pic) +
                "</OneTextureAnimation></Animations>",
            "", "Resources/Animations/OneTextureAnimation", "frameHeight"},
        {"<Animations><PackedOneTextureAnimation id='p'>" + Texture(dir.File("packs/sheet.png")) +
                "</PackedOneTextureAnimation></Animations>",
            dir.File("packs/sheet.xml"), "frames/frame", "height"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        CapturedReports reports;
        CapturedLines lines;
        const std::string file = dir.Write("bad.xml", "<Resources>" + c.body + "</Resources>");
        resourceManager.LoadResourceFile(file);
        // The report quotes the check with the attribute's own name, e.g. "Assertion failed: 0 <=
        // width && width <= 1000000".
        const std::string check = "Assertion failed: 0 <= " + c.attribute + " && " + c.attribute + " <= 1000000";
        // ASSERT rather than EXPECT, because Texts()[0] is read on the next line.
        ASSERT_GE(reports.Count(), 1u);
        // rfind(check, 0) == 0 means the first report begins with the check; text after it may
        // differ.
        EXPECT_EQ(reports.Texts()[0].rfind(check, 0), 0u) << reports.Texts()[0];
        const std::string prefix = "In " + (c.file.empty() ? file : c.file) + ", element " + c.where +
                                   ", attribute \"" + c.attribute + "\" = \"";
        // The empty case is tested on its own so that Texts()[0] is read only when a line exists.
        EXPECT_FALSE(lines.Texts().empty());
        if (!lines.Texts().empty()) {
            EXPECT_EQ(lines.Texts()[0].rfind(prefix, 0), 0u) << lines.Texts()[0];
        }
        resourceManager.Destroy();
    }
}

// A frame count far beyond any animation had a frame table of gigabytes made (or a picture file
// looked up for every frame): every reader of frames refuses it at its attribute, and makes no
// frame of it (ten thousand missing pictures reported one by one made a log of megabytes).
TEST_F(BrokenAttributesTest, FrameCountsBeyondAnyAnimationAreCutWhereTheyStand) {
    // Both pictures exist, so any flood of reports would come from the frame counts and not from
    // missing pictures.
    const std::string pic = Picture("p.png", 16, 16);
    Picture("packs/sheet.png", 16, 16);
    // The table claims 2147483647 frames but lists one, so the packed case is refused at the
    // frames element's count.
    dir.Write("packs/sheet.xml", "<frames count='2147483647' frameWidth='8' frameHeight='8'>"
                                 "<frame x='0' y='0' width='8' height='8' innerX='0' innerY='0'/></frames>");
    // The largest 32-bit int, far past the 10000 bound the expected report quotes.
    const std::string huge = "2147483647";
    // A valid four-frame grid that the CutJoin and Subset cases borrow from. Their huge value sits
    // in part's count and in the subset's start.
    const std::string base = "<OneTextureAnimation id='base' frameWidth='8' frameHeight='8' count='4'>" + Texture(pic) +
                             "</OneTextureAnimation>";
    struct Case {
        std::string body;
        std::string file;  // the file the line names, when not the resource file
        std::string where;
        std::string attribute;
    } cases[] = {
        {"<Animations><OneTextureAnimation id='o' frameWidth='8' frameHeight='8' count='" + huge + "'>" + Texture(pic) +
                "</OneTextureAnimation></Animations>",
            "", "Resources/Animations/OneTextureAnimation", "count"},
        {"<Animations><TextureSetAnimation id='t' start='0' step='1' count='" + huge + "'><texture path='" + pic +
                "' upload='refcount' storage='disk-onquery'/></TextureSetAnimation></Animations>",
            "", "Resources/Animations/TextureSetAnimation", "count"},
        {"<Animations><PackedOneTextureAnimation id='p'>" + Texture(dir.File("packs/sheet.png")) +
                "</PackedOneTextureAnimation></Animations>",
            dir.File("packs/sheet.xml"), "frames", "count"},
        {"<Animations>" + base + "<CutJoinAnimation id='j'><part base='base' start='0' count='" + huge +
                "'/></CutJoinAnimation></Animations>",
            "", "Resources/Animations/CutJoinAnimation/part", "count"},
        {"<Animations>" + base + "<SubsetAnimation id='s' base='base' start='" + huge + "' count='1'/></Animations>",
            "", "Resources/Animations/SubsetAnimation", "start"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        CapturedReports reports;
        CapturedLines lines;
        const std::string file = dir.Write("bad.xml", "<Resources>" + c.body + "</Resources>");
        resourceManager.LoadResourceFile(file);
        // Every animation is used once, as a screen would (but the 10000 files of the set, which
        // are not there).
        for (const char* id : {"o", "p", "j", "s"}) {
            const ObjectSmartPointer<Animation> animation = resourceManager.GetAnimation(id);
            // Each case defines at most one of these ids, and a refused animation may be absent,
            // so a null animation is skipped.
            if (animation == NULL) continue;
            // BeginUsing comes first because asking an animation that is not in use for its frames
            // is reported (see FrameAnimationTest).
            animation->BeginUsing();
            // 4 is the base grid's size. Whatever a refused count is cut to, it must not give more
            // frames than that.
            EXPECT_LE(animation->GetFramesCount(), 4);
            animation->GetFrame(0);
            animation->EndUsing();
        }
        // Frame counts and starts are bounded on both sides by 10000, unlike sizes, whose lower
        // bound is 0.
        const std::string check = "Assertion failed: -10000 <= " + c.attribute + " && " + c.attribute + " <= 10000";
        EXPECT_TRUE(reports.Contains(check)) << (reports.Count() > 0 ? reports.Texts()[0] : "no report");
        // Unlike the size test, the whole line, value included, must appear among the captured
        // lines.
        const std::string at = "In " + (c.file.empty() ? file : c.file) + ", element " + c.where + ", attribute \"" +
                               c.attribute + "\" = \"" + huge + "\"";
        EXPECT_NE(std::find(lines.Texts().begin(), lines.Texts().end(), at), lines.Texts().end())
            << (lines.Texts().empty() ? std::string("no line") : lines.Texts()[0]);
        // Fewer than 20 reports and lines together, so a refused count must not produce one report
        // per frame.
        EXPECT_LT(reports.Count() + lines.Texts().size(), 20u) << ::testing::PrintToString(reports.Texts());
        // Destroyed after use, so the next case's "base" and ids load fresh.
        resourceManager.Destroy();
    }
}

}  // namespace

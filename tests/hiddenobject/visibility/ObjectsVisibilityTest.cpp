// What the player can see of each picture: computed by rasterising the levels on the field, or
// read from the cache the computation writes.
#include "hiddenobject/visibility/ObjectsVisibility.h"

#include "core/messages/MessageServer.h"
#include "core/storage/PermanentStorage.h"
#include "engine/resources/ResourceManager.h"
#include "engine/textures/Texture.h"
#include "gui/framework/factory/ScriptDefinitions.h"
#include "hiddenobject/levels/LevelResourceManager.h"
#include "hiddenobject/locations/Locations.h"
#include "hiddenobject/support/LevelFixture.h"

namespace PS = PermanentStorage;

namespace {

using Lines = std::vector<std::string>;

uint32_t Opaque(bool opaque) { return opaque ? 0xFF8040C0u : 0x00000000u; }

class ObjectsVisibilityTest : public LevelFixture {
protected:
    // One location "reef" whose three levels hold the objects given (the collector and gold
    // levels one picture each), and the definition computing or reading "cache.xml".
    void Levels(const std::string& dive, bool compute, const std::string& topTextures = "") {
        WriteLevel("dive.xml", LevelTextures(), dive);
        WriteLevel("collect.xml", LevelTextures(), Pic("c1", "c"));
        WriteLevel("gold.xml", LevelTextures(), Pic("g1", "g"));
        LoadLocations("<Location id=\"reef\" levelDive=\"dive.xml\" levelCollect=\"collect.xml\" "
                      "levelGold=\"gold.xml\" minStage=\"0\"/>",
            "<Stage mode=\"submersion\" location=\"reef\"/>", RandomSettings());
        PS::SetGlobalBool("computeVisibility", compute);
        LoadDefinitionsOf("<ObjectsVisibility variable=\"global:computeVisibility\" pathToLocations=\"locations.xml\">"
                          "<messageReceiver name=\"ObjectsVisibility\"/><CacheFile value=\"cache.xml\"/>"
                          "<TopTextures>" +
                          topTextures + "</TopTextures></ObjectsVisibility>");
    }
    std::string Ask(const std::string& question) { return SendMessageReply("ObjectsVisibility", question); }
    const ObjectsVisibility::Picture& Picture(const std::string& key) {
        const ObjectsVisibility::Picture* picture = ObjectsVisibility::FindPicture(key);
        EXPECT_NE(picture, nullptr) << key;
        static const ObjectsVisibility::Picture none;
        return picture != nullptr ? *picture : none;
    }
};

// A 100 x 100 picture in front of a 20 x 20 one at the same place: the one behind shows nothing
// and keeps its area; a 100 x 50 panel over the front one takes half of it.
TEST_F(ObjectsVisibilityTest, PicturesInFrontAndThePanelTakeTheirPixels) {
    AddLevelTexture("big", 100, 100, [](int, int) { return Opaque(true); });
    AddLevelTexture("small", 20, 20, [](int, int) { return Opaque(true); });
    AddTexture("panel", 100, 50, [](int, int) { return Opaque(true); });
    Levels(Pic("front", "f", "textureId=\"big\"") + Pic("behind", "b", "textureId=\"small\"") +
               Pic("aside", "a", "textureId=\"small\" x=\"100\" y=\"100\" enabled=\"false\"") +
               Pic("hidden", "h", "textureId=\"small\" visible=\"false\" enabled=\"false\""),
        true, "<texture x=\"350\" y=\"275\" textureId=\"panel\"/>");
    EXPECT_EQ(Picture("dive.xml#front").visiblePixels, 5000.0f);
    EXPECT_EQ(Picture("dive.xml#front").opaquePixels, 10000.0f);
    EXPECT_EQ(Picture("dive.xml#behind").visiblePixels, 0.0f);
    EXPECT_EQ(Picture("dive.xml#behind").opaquePixels, 400.0f);
    EXPECT_EQ(Picture("dive.xml#aside").visiblePixels, 400.0f);
    EXPECT_EQ(ObjectsVisibility::FindPicture("dive.xml#hidden"), nullptr);
    // The front picture's centre (its middle) lies under the panel; the one aside does not.
    EXPECT_EQ(Picture("dive.xml#front")._underPanel, ObjectsVisibility::OV_UNDER_PANEL);
    EXPECT_EQ(Picture("dive.xml#aside")._underPanel, ObjectsVisibility::OV_NOT_UNDER_PANEL);
    // The panel lies over every level's field: the collector level's picture there is all under it.
    EXPECT_EQ(Picture("collect.xml#c1").visiblePixels, 0.0f);
    EXPECT_EQ(Picture("collect.xml#c1").opaquePixels, 100.0f);
    // The scripts ask about the current level.
    EXPECT_EQ(Ask("Get visible pixels of front"), "5000");
    EXPECT_EQ(Ask("Get opaque pixels of behind"), "400");
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

// Along the line through the texture's middle and the transparent centroid: two 10-pixel bars
// apart by 14 transparent pixels make one run, longer than a 25-pixel bar; 17 apart, they are two
// runs and the long bar wins. The centroid lies right of the middle, so the line must reach the
// left edge too.
TEST_F(ObjectsVisibilityTest, ARingsCentreIsOnTheLongestRunOfItsLine) {
    struct Case {
        int gap;
        int low;
        int high;
    } cases[] = {{14, 19, 24}, {17, 79, 86}};
    for (const Case& c : cases) {
        const int secondBar = 15 + c.gap;
        const testpictures::Pixels ring = [secondBar](int x, int y) {
            // The PNG's rows run top down; the texture's y runs up: the shape is symmetric anyway.
            const bool rows = y >= 20 && y <= 80;
            return Opaque(
                rows && ((x >= 5 && x < 15) || (x >= secondBar && x < secondBar + 10) || (x >= 70 && x < 95)));
        };
        AddTexture("ring" + std::to_string(c.gap), 101, 101, ring);
        float opaque = 0.0f;
        const Point center = ObjectsVisibility::ComputeCenter(
            *resourceManager.GetTexture("ring" + std::to_string(c.gap)).operator->(), opaque);
        EXPECT_EQ(opaque, 61.0f * 45.0f);
        EXPECT_GE(center.x, c.low) << c.gap;
        EXPECT_LE(center.x, c.high) << c.gap;
        EXPECT_GE(center.y, 40) << c.gap;
        EXPECT_LE(center.y, 60) << c.gap;
    }
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

TEST_F(ObjectsVisibilityTest, APictureWithoutAnOpaquePixelIsCentredOnItsTexture) {
    AddTexture("clear", 30, 20, [](int, int) { return Opaque(false); });
    float opaque = 1.0f;
    const Point center = ObjectsVisibility::ComputeCenter(*resourceManager.GetTexture("clear").operator->(), opaque);
    EXPECT_EQ(opaque, 0.0f);
    EXPECT_EQ(center.x, 15);
    EXPECT_EQ(center.y, 10);
    EXPECT_EQ(ReportLines(), (Lines{"Error: A picture without an opaque pixel has no centre: the texture's centre "
                                    "stands for it"}));
}

// The cache holds rounded counts (1234.5 is 1235) and reads back into the same file.
TEST_F(ObjectsVisibilityTest, TheCacheRoundsAndReadsBackToTheSameBytes) {
    AddLevelTexture("line", 823, 1, [](int, int) { return Opaque(true); });
    Levels(Pic("wide", "w", "textureId=\"line\" xZoom=\"1.5\"") + Pic("shell", "s"), true);
    EXPECT_EQ(Picture("dive.xml#wide").opaquePixels, 1234.5f);
    const std::string written = dir.Read("cache.xml");
    EXPECT_NE(written.find("<picture opaquePixels=\"1235\" visiblePixels=\""), std::string::npos) << written;
    EXPECT_NE(written.find("isUnderPanel=\"false\" id=\"dive.xml#wide\"/>"), std::string::npos) << written;
    // The game's next start reads the cache.
    ReleaseScriptDefinitions();
    EXPECT_TRUE(ObjectsVisibility::GetPictures().empty());
    Levels(Pic("wide", "w", "textureId=\"line\" xZoom=\"1.5\"") + Pic("shell", "s"), false);
    EXPECT_EQ(Picture("dive.xml#wide").opaquePixels, 1235.0f);
    EXPECT_EQ(ObjectsVisibility::GetPictures().size(), 4u);
    ASSERT_TRUE(Locations::GetInstance() != nullptr);
    EXPECT_EQ(Ask("Get visible pixels of shell"), "90");  // the wide line crosses it
    // Written again, the same bytes.
    ASSERT_TRUE(ObjectsVisibility::WriteCache(dir.File("again.xml")));
    EXPECT_EQ(dir.Read("again.xml"), written);
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

// The pictures the level model leaves out for a number outside its range are left out here as
// well: a picture at no place, or at a scale beyond any screen, covers nothing of the one behind.
TEST_F(ObjectsVisibilityTest, APictureWithANumberOutsideItsRangeIsLeftOut) {
    Levels(Pic("nowhere", "n", "x=\"nan\"") + Pic("huge", "h", "xZoom=\"1e30\"") + Pic("shell", "s"), true);
    EXPECT_EQ(ObjectsVisibility::FindPicture("dive.xml#nowhere"), nullptr);
    EXPECT_EQ(ObjectsVisibility::FindPicture("dive.xml#huge"), nullptr);
    EXPECT_EQ(Picture("dive.xml#shell").visiblePixels, 100.0f);
    EXPECT_TRUE(Said("dive.xml, element level/objects/picture[1], attribute \"x\" = \"nan\""));
    EXPECT_TRUE(Said("dive.xml, element level/objects/picture[2], attribute \"xZoom\" = \"1e30\""));
}

// A centre asked for a picture the data lack (a cache older than the level) is reported once per
// key, and the caller places by the item's position.
TEST_F(ObjectsVisibilityTest, AMissingCentreIsReportedOncePerKey) {
    Levels(Pic("shell", "s"), true);
    Point center(-1, -1);
    EXPECT_TRUE(ObjectsVisibility::GetPictureCenter("shell", center));
    EXPECT_EQ(center.x, 5);
    EXPECT_FALSE(ObjectsVisibility::GetPictureCenter("7", center));
    EXPECT_FALSE(ObjectsVisibility::GetPictureCenter("7", center));
    EXPECT_FALSE(ObjectsVisibility::GetPictureCenter("8", center));
    EXPECT_EQ(ReportLines(),
        (Lines{"Error: The object visibility has no picture \"dive.xml#7\": its item's position stands for its centre",
            "Error: The object visibility has no picture \"dive.xml#8\": its item's position stands for its centre"}));
}

// A broken cache, as a damaged install or a hand edit leaves it: each fault is reported with the
// file, the element and the attribute, and the level still asks its pictures' pixels and centres.
TEST_F(ObjectsVisibilityTest, EachFaultOfTheCacheIsReportedWhereItIsAndTheLevelGoesOn) {
    const std::string sound =
        "<pictures><picture opaquePixels=\"100\" visiblePixels=\"90\" center_x=\"5\" center_y=\"5\" "
        "isUnderPanel=\"false\" id=\"dive.xml#shell\"/></pictures>";
    struct Case {
        const char* name;
        std::string what;
        std::string by;
        Lines fragments;  // each in one report
    };
    const std::string at = "element pictures/picture, attribute ";
    const Case cases[] = {
        {"a missing attribute", "visiblePixels=\"90\" ", "", {at + "\"visiblePixels\" is missing"}},
        {"a wrong type", "isUnderPanel=\"false\"", "isUnderPanel=\"under\"", {at + "\"isUnderPanel\""}},
        {"an absurd number", "opaquePixels=\"100\"", "opaquePixels=\"-100\"", {at + "\"opaquePixels\""}},
        {"a number beyond any", "center_x=\"5\"", "center_x=\"99999999999\"", {at + "\"center_x\""}},
        {"an id given twice", "</pictures>",
            "<picture opaquePixels=\"1\" visiblePixels=\"1\" center_x=\"1\" center_y=\"1\" "
            "isUnderPanel=\"false\" id=\"dive.xml#shell\"/></pictures>",
            {"element pictures/picture[2], attribute \"id\""}},
        {"a cut file", "\"/></pictures>", "\"/><pict", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text = sound;
        ASSERT_NE(text.find(c.what), std::string::npos);
        text.replace(text.find(c.what), c.what.size(), c.by);
        ReleaseScriptDefinitions();
        dir.Write("cache.xml", text);
        ClearReports();
        Levels(Pic("shell", "s"), false);
        EXPECT_TRUE(Said("cache.xml")) << (reports.Count() ? reports.Texts()[0] : "silent");
        for (const std::string& fragment : c.fragments)
            EXPECT_TRUE(Said(fragment)) << fragment << "\n"
                                        << testing::PrintToString(ReportLines()) << "\n"
                                        << testing::PrintToString(lines.Texts());
        // The level goes on: its pictures' pixels and centres are asked.
        Ask("Get visible pixels of shell");
        Point center;
        ObjectsVisibility::GetPictureCenter("shell", center);
    }
}

}  // namespace

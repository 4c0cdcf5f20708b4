// The game's constants: each load replaces the whole set (an empty file empties it), a value is
// read by its own type only, a name given twice and a value of no type are reported, an element
// value outlives its file; the sample game's file holds every constant the game reads, with its
// type, and the game's definitions file loads it, once, for the scripts.
#include "aquarium/support/TankTest.h"

#include "gui/support/GameResources.h"
#include "gui/support/WorkingFolder.h"

#include "core/storage/GameplayConst.h"
#include "core/storage/PermanentVariableSet.h"
#include "core/xml/model/XmlElement.h"
#include "engine/lua/LuaApi.h"
#include "engine/lua/ScriptMap.h"
#include "engine/resources/ResourceManager.h"
#include "support/GameDir.h"

#include <tinyxml.h>

#include <functional>
#include <map>
#include <memory>

namespace {

using Lines = std::vector<std::string>;

const std::string kData = CD_DATA_DIR;

class GameplayConstantsTest : public TankTest {
protected:
    void TearDown() override {
        GameplayConst::GetConstants().Clear();
        TankTest::TearDown();
    }
    // A GameplayConst definition of a file with the root's text, as a screen builds it.
    void Load(const std::string& body) {
        const std::string file = dir.Write("constants" + std::to_string(++_files) + ".xml", body);
        LoadScreen("<ControlContainer><GameplayConst filename='" + file + "'/></ControlContainer>");
    }

private:
    int _files = 0;
};

TEST_F(GameplayConstantsTest, ALoadReplacesTheWholeSetAndAnEmptyFileEmptiesIt) {
    Load("<Constants><Variable name='MaxHints' type='int' value='7'/>"
         "<Variable name='NotFoundHintTime' type='float' value='25.5'/></Constants>");
    EXPECT_EQ(GameplayConst::GetInt("MaxHints"), 7);
    Load("<Anything/>");
    EXPECT_TRUE(GameplayConst::GetConstants().IsEmpty());
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

// Each fault is reported at its place; what could be read is kept.
TEST_F(GameplayConstantsTest, WrongReadsAndFaultyVariablesAreReported) {
    struct Case {
        const char* name;
        const char* file;
        std::function<void()> read;
        Lines reports;
    };
    const Case cases[] = {
        {"an int read of a float is no conversion",
            "<c><Variable name='NotFoundHintTime' type='float' value='25.5'/></c>",
            [] { EXPECT_EQ(GameplayConst::GetInt("NotFoundHintTime"), 0); }, {"Assertion failed: _type == INT_TYPE"}},
        {"a name given twice",
            "<c><Variable name='StartHints' type='int' value='3'/>"
            "<Variable name='StartHints' type='int' value='4'/></c>",
            [] { EXPECT_TRUE(GameplayConst::GetConstants().IsNameDefined("StartHints")); },
            {"variable \"StartHints\" of the gameplay constants of"}},
        {"a type of no kind", "<c><Variable name='MaxHints' type='long' value='3'/></c>",
            [] { EXPECT_FALSE(GameplayConst::GetConstants().IsNameDefined("MaxHints")); },
            {"Assertion failed: false", "(type \"long\", value \"3\") does not read"}},
        {"a name not in the set", "<c/>", [] { GameplayConst::GetFloat("TimeIsOutDiver"); },
            {"Float variable TimeIsOutDiver does not exist"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reports.Clear();
        Load(c.file);
        c.read();
        const Lines found = ReportLines();
        EXPECT_EQ(found.size(), c.reports.size());
        for (size_t i = 0; i < found.size() && i < c.reports.size(); ++i)
            EXPECT_NE(found[i].find(c.reports[i]), std::string::npos) << found[i];
    }
}

TEST_F(GameplayConstantsTest, AnElementValueIsACopyThatOutlivesItsFile) {
    Load("<c><Variable name='HintGlow' type='xml'><glow red='255'><pulse time='1.5'/></glow></Variable></c>");
    LoadScreen("<ControlContainer><FixedChildrenListControl/></ControlContainer>");  // the definition is gone
    ObjectWeakPointer<XmlElement> glow = GameplayConst::GetConstants().GetXml("HintGlow");
    ASSERT_TRUE(glow != NULL);
    EXPECT_EQ(glow->GetName(), "glow");
    EXPECT_EQ(ElementReader(glow).GetInt("red"), 255);
    EXPECT_FLOAT_EQ(ElementReader(glow).GetChild("pulse").GetFloat("time"), 1.5f);
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

// Every constant the game's code reads, with its type.
TEST(SampleConstants, TheFileDefinesEveryConstantTheGameReadsWithItsType) {
    std::map<std::string, std::string> expected;
    for (const char* name :
        {"TimeIsOutCollector", "TimeIsOutDiver", "TimeIsOutGoldRush", "TimeIsOutSubmersion", "TimeToLevelCollector",
            "TimeToLevelDiver0", "TimeToLevelGoldRush", "TimeToLevelSubmersion", "TimeToLevelDiver", "NotFoundHintTime",
            "TutorialTimerTime", "TutorialHorsesNoHitsTime", "TutorialHorsesNoHitsTime2", "PenaltyBubbleKillDelayMin",
            "PenaltyBubbleKillDelayMax", "PenaltyBubblesDx", "PenaltyBubblesScaleMin", "PenaltyBubblesScaleMax",
            "PenaltyBubblesSurfaceHeightMin", "PenaltyBubblesSurfaceHeightMax", "PenaltyBubblesSurfaceTimeMin",
            "PenaltyBubblesSurfaceTimeMax", "PenaltyBubblesBurstTime", "PenaltyBubblesAppearTime"})
        expected[name] = "float";
    for (const char* name : {"ItemClickRadius", "StartHints", "MaxHints"}) expected[name] = "int";
    for (const char* name : {"PenaltyBubbleTexture", "HintObjectId"}) expected[name] = "string";
    expected["PenaltyBubbleRenderAdd"] = "bool";
    ASSERT_EQ(expected.size(), 30u);

    TiXmlDocument document;
    ASSERT_TRUE(document.LoadFile((kData + "/constants.xml").c_str()));
    std::map<std::string, std::string> found;
    bool xmlValue = false;
    for (const TiXmlElement* v = document.RootElement()->FirstChildElement(); v; v = v->NextSiblingElement()) {
        EXPECT_EQ(std::string(v->Value()), "Variable");
        const std::string name = v->Attribute("name") ? v->Attribute("name") : "";
        const std::string type = v->Attribute("type") ? v->Attribute("type") : "";
        EXPECT_EQ(found.count(name), 0u) << name;
        found[name] = type;
        xmlValue = xmlValue || (type == "xml" && v->FirstChildElement() != nullptr);
    }
    for (const auto& entry : expected) EXPECT_EQ(found[entry.first], entry.second) << entry.first;
    EXPECT_TRUE(xmlValue) << "an element value for the scripts";
}

// The game loads the file once, with its definitions file before the first screen, as the start
// file does; a script then reads a constant by name, and the start screen leaves the set alone.
class GameConstantsTest : public TankTest {
protected:
    void SetUp() override {
        TankTest::SetUp();
        _folder = std::make_unique<WorkingFolder>(kGame);
        LoadGameResources(kGamePicturesOnly);
        resourceManager.LoadTexts("texts/Texts.xml");  // the start screen's captions
        for (const char* sample : {"button_active", "button_pressed"}) AddSample(sample);
        if (GetLuaState() == nullptr) {
            CreateLuaState();
            RegisterLuaApi();
        }
    }
    void TearDown() override {
        GameplayConst::GetConstants().Clear();
        TankTest::TearDown();
        _folder.reset();
    }

private:
    std::unique_ptr<WorkingFolder> _folder;
};

TEST_F(GameConstantsTest, AScriptReadsTheFilesValueOnceTheDefinitionsAreLoadedAndTheStartScreenKeepsThem) {
    GameplayConst::GetConstants().Clear();
    RunLuaString("LoadDefinitions('definitions.xml')");
    RunLuaString("function AquariumTestHintTime() return GameplayConst.GetFloat(\"NotFoundHintTime\") end");
    EXPECT_FLOAT_EQ(CallLuaFunction<float>("AquariumTestHintTime"), 25.5f);
    // A load would start the set afresh: what is there before the start screen stays.
    GameplayConst::GetConstants().SetInt("AquariumTestMark", 1);
    LoadScreenFile("Start.xml");
    EXPECT_TRUE(GameplayConst::GetConstants().IsNameDefined("AquariumTestMark"));
    EXPECT_FLOAT_EQ(CallLuaFunction<float>("AquariumTestHintTime"), 25.5f);
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

}  // namespace

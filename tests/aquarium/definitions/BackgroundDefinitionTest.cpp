// The random tank a background definition writes into the player's store, from the fish
// databases of the three tanks.
#include "aquarium/support/TankTest.h"

#include "core/math/Math.h"
#include "core/storage/PermanentStorage.h"
#include "core/xml/ElementReader.h"
#include "core/xml/model/XmlElement.h"
#include "gui/templates/TemplateLib.h"

#include <algorithm>
#include <set>

namespace {

using Lines = std::vector<std::string>;

class BackgroundDefinitionTest : public TankTest {
protected:
    void TearDown() override {
        for (const char* name : {"BackGround1Template", "BackGround3Template"})
            if (TemplateLib::HasTemplate(name)) TemplateLib::RemoveTemplate(name);
        TankTest::TearDown();
    }

    // Databases: tank 1 lists Angel (2 of them), Barb (1) and Cory (1 to 3); tank 2 Danio (1),
    // Eel (1) and Angel again (5); tank 3 Fugu (1) and Goby (1).
    static std::string Databases(const std::string& extraOfTank1 = "") {
        return "<ShopContentDefinition><messageReceiver name='1 Fish Database'/>"
               "<fish kind='Angel' least='2' greatest='2'/><fish kind='Barb' least='1' greatest='1'/>"
               "<fish kind='Cory' least='1' greatest='3'/>" +
               extraOfTank1 +
               "</ShopContentDefinition>"
               "<ShopContentDefinition><messageReceiver name='2 Fish Database'/>"
               "<fish kind='Danio' least='1' greatest='1'/><fish kind='Eel' least='1' greatest='1'/>"
               "<fish kind='Angel' least='5' greatest='5'/></ShopContentDefinition>"
               "<ShopContentDefinition><messageReceiver name='3 Fish Database'/>"
               "<fish kind='Fugu' least='1' greatest='1'/><fish kind='Goby' least='1' greatest='1'/>"
               "</ShopContentDefinition>";
    }
    void Build(const std::string& definition, const std::string& databases = Databases()) {
        // The screen before goes first: the new databases take over its receiver names.
        if (Screen() != nullptr) LoadScreen("<ControlContainer><Probe/></ControlContainer>");
        LoadScreen("<ControlContainer><FixedChildrenListControl><children>" + databases + definition +
                   "</children></FixedChildrenListControl></ControlContainer>");
    }
    // The names of the state's children, a fish as "FishControl <name>".
    static Lines State() {
        Lines names;
        const ObjectWeakPointer<XmlElement> state = PermanentStorage::GetLocalXml("1 Aquarium bottom");
        if (state == NULL) return names;
        for (ObjectWeakPointer<XmlElement> child = state->GetFirstChildElement(); child != NULL;
             child = child->GetNextElement()) {
            const std::string name = child->GetName();
            names.push_back(
                name == "FishControl" ? name + " " + ElementReader(child).GetStringOrDef("name", "") : name);
        }
        return names;
    }
    static std::string Options(const std::string& options, const std::string& minimum = "") {
        return "<BackGroundDefinition><variables zOrder='1 Aquarium bottom'/><options " + options + "/>" +
               (minimum.empty() ? "" : "<minimum " + minimum + "/>") + "</BackGroundDefinition>";
    }
};

TEST_F(BackgroundDefinitionTest, OnlyMakesOneFishWhateverTheListsAndTheOwnedKindsSay) {
    PermanentStorage::SetLocalInt("1 Barb amount", 3);
    Build(Options("fishKindMin='3' fishKindMax='5' only='Angel'", "fish1='Barb' fish2='Cory'"));
    EXPECT_EQ(State(), Lines{"FishControl Angel"});
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

TEST_F(BackgroundDefinitionTest, TheMinimumListFillsUpWhatThePlayerOwnsWithoutDoublingAKind) {
    const struct {
        const char* owned;  // "" for none
        Lines expected;
    } cases[] = {
        {"", {"FishControl Barb", "FishControl Eel"}},
        // Eel is owned already: listed once, and the next of the list comes in.
        {"2 Eel amount", {"FishControl Eel", "FishControl Barb"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.owned);
        if (*c.owned != '\0') PermanentStorage::SetLocalInt(c.owned, 1);
        Build(Options("fishKindMin='2' fishKindMax='4'", "fish1='Barb' fish2='Eel' fish3='Fugu'"));
        EXPECT_EQ(State(), c.expected);
    }
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

TEST_F(BackgroundDefinitionTest, TooManyOwnedKindsAreCutAtRandomToTheMostAndThenBelowIt) {
    for (const char* owned : {"1 Barb amount", "2 Danio amount", "2 Eel amount", "3 Fugu amount", "3 Goby amount"})
        PermanentStorage::SetLocalInt(owned, 1);
    for (int seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE(seed);
        Math::seedRandom(uint32_t(seed) * 2654435761u);
        Build(Options("fishKindMin='0' fishKindMax='3'", "fish1='Angel'"));
        const Lines fish = State();
        // Three kinds left by the most, then two of them (one fish each).
        ASSERT_EQ(fish.size(), 2u);
        EXPECT_NE(fish[0], fish[1]);
        for (const std::string& kind : fish) EXPECT_NE(kind, "FishControl Angel");
    }
}

TEST_F(BackgroundDefinitionTest, AKindsCountComesFromTheFirstDatabaseThatListsIt) {
    PermanentStorage::SetLocalInt("1 Angel amount", 1);
    Build(Options("fishKindMin='1' fishKindMax='1'", "fish1='Barb'"));
    // Angel is also listed by tank 2 (five), but tank 1's two count.
    EXPECT_EQ(State(), (Lines{"FishControl Angel", "FishControl Angel"}));

    // Cory's count runs from 1 to 3, both ends included.
    std::set<size_t> counts;
    PermanentStorage::UndefLocalName("1 Angel amount");
    for (int seed = 1; seed <= 40; ++seed) {
        // Seeds far apart: the first draw after a small seed is small.
        Math::seedRandom(uint32_t(seed) * 2654435761u);
        Build(Options("fishKindMin='1' fishKindMax='1'", "fish1='Cory'"));
        counts.insert(State().size());
    }
    EXPECT_EQ(counts, (std::set<size_t>{1, 2, 3}));
}

// A kind that no database lists has no count to choose from, and a greatest below the least
// would run the count backwards: the first is reported and left out, the second reported and
// taken as the least.
TEST_F(BackgroundDefinitionTest, AKindNoDatabaseListsIsLeftOutAndABackwardCountIsTheLeast) {
    Build(Options("fishKindMin='2' fishKindMax='2'", "fish1='Shark' fish2='Hatchet'"),
        Databases("<fish kind='Hatchet' least='5' greatest='1'/>"));
    EXPECT_EQ(State(), Lines(5, "FishControl Hatchet"));
    EXPECT_TRUE(reports.Contains("No fish database lists the kind 'Shark'"));
    EXPECT_TRUE(reports.Contains("least <= greatest"));
    EXPECT_EQ(reports.Count(), 2u);
}

TEST_F(BackgroundDefinitionTest, TheBackgroundsTakeTurnsAndTheOldStateGoes) {
    LoadTemplate(dir.Write("backgrounds.xml",
        "<Templates><Template templateName='BackGround1Template'><tank><Rock/></tank></Template>"
        "<Template templateName='BackGround3Template'><tank><Sand/><Weed/></tank></Template></Templates>"));
    ObjectSmartPointer<XmlElement> old(new XmlElement("ZOrderControlState"));
    old->AddChild(ObjectSmartPointer<XmlNode>(new XmlElement("FishControl")));
    PermanentStorage::SetLocalXml("1 Aquarium bottom", old);
    const std::string definition =
        "<BackGroundDefinition><variables zOrder='1 Aquarium bottom' order='Background number' amount='3'/>"
        "<options fishKindMin='0' fishKindMax='0'/><minimum/></BackGroundDefinition>";
    const struct {
        const char* before;
        Lines state;
        const char* after;
    } cases[] = {
        {"3", {"Sand", "Weed"}, "1"},
        {"1", {"Rock"}, "2"},
        // No number: the backgrounds start again from the first.
        {"three", {"Rock"}, "2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before);
        reports.Clear();
        PermanentStorage::SetLocalString("Background number", c.before);
        Build(definition);
        EXPECT_EQ(State(), c.state);
        EXPECT_EQ(PermanentStorage::GetLocalString("Background number"), c.after);
        EXPECT_EQ(reports.Count(), c.before == std::string("three") ? 1u : 0u);
    }
}

}  // namespace

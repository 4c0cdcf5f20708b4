// The comfort equipment's common base: the install variable bound to the current tank, the
// switch-on seen only on the step from 0 to 1 (the show, then the buy sample), and the light
// watcher of the equipment that lights up with the tank.
#include "aquarium/support/TankTest.h"

#include "aquarium/comfort/BackLightWatcher.h"
#include "aquarium/comfort/BaseComfort.h"

#include <memory>

namespace {

using Lines = std::vector<std::string>;

// An item that notes its switch-ons with the number of samples played before each.
class NotingComfort : public BaseComfort {
public:
    NotingComfort(const ElementReader& reader, const std::vector<std::string>& played, Lines& journal)
        : BaseComfort(reader), _played(played), _journal(journal) {}
    void SwitchOn() override { _journal.push_back("SwitchOn after " + std::to_string(_played.size()) + " samples"); }

private:
    const std::vector<std::string>& _played;
    Lines& _journal;
};

class NotingLight : public BackLightWatcher {
public:
    NotingLight(const ElementReader& reader, Lines& journal) : BackLightWatcher(reader), _journal(journal) {}
    void LightOn() override { _journal.push_back("LightOn"); }

private:
    Lines& _journal;
};

const char* const kItem = "<thermoregulatorComfort variable='showcase.tankId. thermometer'>"
                          "<sounds buy='buy_thermo' work='hum'/><hartsAround x='12' y='30'/>"
                          "<lightVariable name='showcase.tankId. light'/></thermoregulatorComfort>";

class ComfortBaseTest : public TankTest {
protected:
    void SetUp() override {
        TankTest::SetUp();
        AddSample("buy_thermo");
    }
    std::unique_ptr<NotingComfort> Build(const std::string& xml = kItem) {
        return std::make_unique<NotingComfort>(ReadElement(xml), _played, journal);
    }
    // One frame of the item with the install value set before it.
    void Step(NotingComfort& item, int value) {
        SetTankInt("showcase.tankId. thermometer", value);
        item.Update(0.05f);
        _played = PlayedSamples();
    }

    Lines journal;

private:
    std::vector<std::string> _played;
};

TEST_F(ComfortBaseTest, OnlyTheStepFromZeroToOneSwitchesOnAndThenPlaysTheBuySample) {
    struct Case {
        const char* name;
        int atBuild;
        std::vector<int> values;  // one a frame
        Lines journal;
        size_t samples;
        bool installed;
    };
    const Case cases[] = {
        {"installed at build", 1, {1, 1}, {}, 0, true},
        {"bought", 0, {1, 1, 1}, {"SwitchOn after 0 samples"}, 1, true},
        {"to 2", 0, {2, 2}, {}, 0, true},
        {"bought, taken away, bought again", 0, {1, 0, 1}, {"SwitchOn after 0 samples", "SwitchOn after 1 samples"}, 2,
            true},
        {"never", 0, {0, 0}, {}, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        journal.clear();
        audio.calls.clear();
        SetTankInt("showcase.tankId. thermometer", c.atBuild);
        std::unique_ptr<NotingComfort> item = Build();
        for (int value : c.values) Step(*item, value);
        EXPECT_EQ(journal, c.journal);
        EXPECT_EQ(PlayedSamples(), Lines(c.samples, "buy_thermo"));
        EXPECT_EQ(item->IsInstalled(), c.installed);
    }
    // The sample plays with its own pan: the item gives none.
    for (const std::string& call : audio.calls) EXPECT_EQ(call.find("SetPan"), std::string::npos) << call;
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

TEST_F(ComfortBaseTest, TheFirstTankIdIsTheCurrentTankAndARebindTakesTheValueAsItStands) {
    SetCurrentTank("3");
    std::unique_ptr<NotingComfort> item =
        Build("<x variable='x.tankId.y.tankId.'><sounds buy='buy_thermo'/><hartsAround x='0' y='0'/></x>");
    EXPECT_EQ(item->GetInstallVariableName(), "x3y.tankId.");
    EXPECT_EQ(item->GetComfortData().workSample, "");

    // Another tank that has the item already: bound again, it does not switch on.
    SetCurrentTank("2");
    PermanentStorage::SetLocalInt("x2y.tankId.", 1);
    item->Rebind();
    EXPECT_EQ(item->GetInstallVariableName(), "x2y.tankId.");
    item->Update(0.05f);
    EXPECT_TRUE(item->IsInstalled());
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(PlayedSamples().empty());
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

// A name without ".tankId." cannot be completed: it is reported where it stands and bound as
// written, so the item still works and no tank of the player is touched.
TEST_F(ComfortBaseTest, AVariableWithoutTheTankIdIsReportedAndBoundAsWritten) {
    std::unique_ptr<NotingComfort> item =
        Build("<x variable='thermometer'><sounds buy='buy_thermo'/><hartsAround x='0' y='0'/></x>");
    EXPECT_EQ(ReportLines(), Lines{"Assertion failed: _variableName.find(\".tankId.\") != std::string::npos"});
    ASSERT_EQ(lines.Texts().size(), 1u);
    EXPECT_NE(lines.Texts()[0].find("element x, attribute \"variable\" = \"thermometer\""), std::string::npos)
        << lines.Texts()[0];
    EXPECT_EQ(item->GetInstallVariableName(), "thermometer");
    PermanentStorage::SetLocalInt("thermometer", 1);
    item->Update(0.05f);
    EXPECT_EQ(journal, Lines{"SwitchOn after 0 samples"});
}

TEST_F(ComfortBaseTest, TheLightWatcherSeesTheStepToOneAndKeepsTheTankItWasBuiltIn) {
    SetCurrentTank("2");
    NotingLight light(ReadElement(kItem), journal);
    EXPECT_EQ(light.GetLightVariableName(), "showcase2 light");
    EXPECT_FALSE(light.IsLightOn());
    SetCurrentTank("3");  // no rebind: the tank's equipment is built anew for another tank
    PermanentStorage::SetLocalInt("showcase3 light", 1);
    light.Update(0.05f);
    EXPECT_TRUE(journal.empty());
    for (int value : {1, 1, 0, 2, 0, 1}) {
        PermanentStorage::SetLocalInt("showcase2 light", value);
        light.Update(0.05f);
    }
    EXPECT_EQ(journal, (Lines{"LightOn", "LightOn"}));
    EXPECT_TRUE(light.IsLightOn());

    // Lit when built: no LightOn.
    journal.clear();
    NotingLight lit(ReadElement(kItem), journal);
    lit.Update(0.05f);
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

}  // namespace

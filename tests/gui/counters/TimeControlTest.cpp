/*
 * Tests the two controls that add each update's step to a per-player float in permanent storage:
 * the simple time counter, built from a variable with a default and two log texts, and the timer
 * control, built from a variable name alone. The fixture gives the storage two players with Ann
 * active, and points the save folder at the test's folder, where the counter's log.htm is read
 * back. The tests cover a zero step, a change of player, logging under betaLog, exact counting at
 * large totals, and a value changed from outside.
 */
#include "gui/support/GuiProbe.h"
#include "core/object/ObjectTestSupport.h"
#include "core/storage/StorageTestSupport.h"
#include "engine/files/SaveFolder.h"
#include "gui/counters/SimpleTimeCounter.h"
#include "gui/counters/TimerControl.h"

#include <gtest/gtest.h>

#include <fstream>

namespace PS = PermanentStorage;

namespace {

class TimeControlTest : public StorageTest {
protected:
    void SetUp() override {
        StorageTest::SetUp();
        saveFolder = dir.Path() + "/";
        LoadFrom(
            "<Storage><Globals/><Player name=\"Ann\"/><Player name=\"Bob\"/><ActivePlayer name=\"Ann\"/></Storage>");
    }
    void TearDown() override {
        saveFolder.clear();
        StorageTest::TearDown();
    }

    ObjectSmartPointer<Control> Counter(
        const char* name, float defaultValue, const char* onCreate, const char* onDestroy) {
        ObjectSmartPointer<XmlElement> variable = Element("variable");
        variable->SetAttribute("name", name);
        variable->SetFloatAttribute("defaultValue", defaultValue);
        ObjectSmartPointer<XmlElement> log = Element("logMessages");
        log->SetAttribute("onCreate", onCreate);
        log->SetAttribute("onDestroy", onDestroy);
        // The element is kept in xml because the control receives only a weak pointer to it.
        xml = Element("SimpleTimeCounter", {variable, log});
        return ObjectSmartPointer<Control>(new SimpleTimeCounter(nullptr, ObjectWeakPointer<XmlElement>(xml)));
    }

    ObjectSmartPointer<XmlElement> xml;
};

TEST_F(TimeControlTest, SimpleTimeCounterCountsFromTheDefaultIntoTheActivePlayer) {
    ObjectSmartPointer<Control> counter = Counter("Time in shop", 5.0f, "", "");
    counter->Update(0.5f);
    EXPECT_EQ(PS::GetLocalFloat("Time in shop"), 5.5f);
    counter->Update(0.25f);
    EXPECT_EQ(PS::GetLocalFloat("Time in shop"), 5.75f);
    counter->Update(0.0f);
    // A zero step fails the check "dt > 0" and adds nothing, as Ann's 5.75 at the end shows.
    EXPECT_EQ(ReportedChecks(reports), Checks({"dt > 0"}));
    reports.Clear();

    // After a switch the time goes to the new player, who starts from the default.
    PS::SetActivePlayer("Bob");
    // Bob has no value yet, so he starts from the default: 5 + 1 = 6.
    counter->Update(1.0f);
    EXPECT_EQ(PS::GetLocalFloat("Time in shop"), 6.0f);
    PS::SetActivePlayer("Ann");
    EXPECT_EQ(PS::GetLocalFloat("Time in shop"), 5.75f);
}

TEST_F(TimeControlTest, SimpleTimeCounterLogsOnlyWhileBetaLogIsSet) {
    { ObjectSmartPointer<Control> quiet = Counter("t", 0.0f, "opened", "closed"); }
    EXPECT_FALSE(PS::GetGlobalBool("betaLog"));  // stored with its default
    // Neither building nor destroying the quiet counter wrote a log file.
    EXPECT_FALSE(std::ifstream(dir.File("log.htm")).good());

    PS::SetGlobalBool("betaLog", true);
    {
        // The create text is written when the counter is built, the destroy text only when the
        // scope ends.
        ObjectSmartPointer<Control> loud = Counter("t", 0.0f, "shop opened", "shop closed");
        const std::string log = dir.Read("log.htm");
        EXPECT_NE(log.find("shop opened"), std::string::npos);
        EXPECT_EQ(log.find("shop closed"), std::string::npos);
    }
    const std::string log = dir.Read("log.htm");
    EXPECT_LT(log.find("shop opened"), log.find("shop closed"));
}

TEST_F(TimeControlTest, TimerControlCountsFromZero) {
    ObjectSmartPointer<XmlElement> element = Element("TimerControl");
    element->SetAttribute("variableName", "Play time");
    ObjectSmartPointer<Control> timer(new TimerControl(nullptr, ObjectWeakPointer<XmlElement>(element)));
    // With no default the name stays undefined until the first update, and 0.5 + 0 + 0.25 gives
    // 0.75.
    EXPECT_FALSE(PS::IsLocalNameDefined("Play time"));
    timer->Update(0.5f);
    timer->Update(0.0f);
    timer->Update(0.25f);
    EXPECT_EQ(PS::GetLocalFloat("Play time"), 0.75f);
}

// After days of play a float count of seconds is too coarse for a frame's step: summed
// plainly, 16 ms steps would add nothing at all.
TEST_F(TimeControlTest, BothControlsKeepCountingAfterDaysOfPlay) {
    ObjectSmartPointer<XmlElement> element = Element("TimerControl");
    element->SetAttribute("variableName", "Play time");
    const ObjectSmartPointer<Control> controls[] = {
        ObjectSmartPointer<Control>(new TimerControl(nullptr, ObjectWeakPointer<XmlElement>(element))),
        Counter("Play time", 0.0f, "", ""),
    };
    for (const ObjectSmartPointer<Control>& control : controls) {
        // At 600000 a float's spacing is 0.0625, so 0.016 added to it rounds away; the 0.07
        // tolerance allows about one such step over 1000 frames.
        const float start = 600000.0f;  // about a week
        PS::SetLocalFloat("Play time", start);
        for (int frame = 0; frame < 1000; ++frame) control->Update(0.016f);
        EXPECT_NEAR(PS::GetLocalFloat("Play time") - start, 16.0f, 0.07f);

        // A value changed by someone else is counted on from where they left it.
        PS::SetLocalFloat("Play time", 1.0f);
        // 1.0 + 0.5 = 1.5: the control counts on from the stored value, not from its own total.
        control->Update(0.5f);
        EXPECT_EQ(PS::GetLocalFloat("Play time"), 1.5f);
    }
}

}  // namespace

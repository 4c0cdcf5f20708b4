// A broken level settings file (ISpySettings.xml), as a downloaded level pack could bring it: each
// fault is reported with the file, the element and the attribute, and the level is still played
// to its end: the item is found and the level won.
#include "hiddenobject/field/ISpyFieldControl.h"
#include "hiddenobject/model/ISpyItem.h"
#include "hiddenobject/model/ISpyItems.h"

#include "core/storage/PermanentStorage.h"
#include "hiddenobject/support/FieldFixture.h"

#include <vector>

namespace {

class LevelSettingsBrokenTest : public FieldFixture {};

TEST_F(LevelSettingsBrokenTest, EachFaultIsReportedWhereItIsAndTheLevelIsPlayedToItsEnd) {
    // The whole settings file is read once, and each case breaks a fresh copy of it, so one case's
    // fault never carries into the next.
    const std::string sound = dir.Read("settings.xml");
    // One fault: the text "what" is replaced by "by", and each fragment must be found in some
    // report.
    struct Case {
        const char* name;
        std::string what;
        std::string by;
        std::vector<std::string> fragments;  // each in one report
    };
    // Element paths as the reports write them, shared by the cases below.
    const std::string moderator = "element ISpySettings/ClickModerator/";
    const std::string common = "element ISpySettings/itemCommon/";
    const Case cases[] = {
        {"a missing attribute", "<MaxClicks value='5'/>", "<MaxClicks/>",
            {moderator + "MaxClicks, attribute \"value\" is missing"}},
        {"a wrong type", "<ControlPeriod value='3'/>", "<ControlPeriod value='soon'/>",
            {moderator + "ControlPeriod, attribute \"value\"", "not a number"}},
        {"an endless pulse", "<time value='0.5'/>", "<time value='1e30'/>",
            {common + "pulse/time, attribute \"value\""}},
        {"a negative flight", "<baseTime value='0.5'/>", "<baseTime value='-100'/>",
            {common + "fly/baseTime, attribute \"value\""}},
        {"a negative count of misses", "<MaxClicks value='5'/>", "<MaxClicks value='-1'/>",
            {moderator + "MaxClicks, attribute \"value\""}},
        {"a control period of no number", "<ControlPeriod value='3'/>", "<ControlPeriod value='nan'/>",
            {moderator + "ControlPeriod, attribute \"value\""}},
        {"an endless penalty", "<Penalty value='10'/>", "<Penalty value='1e30'/>",
            {moderator + "Penalty, attribute \"value\""}},
        {"a pulse of an infinite scale", "<addKey value='1.2'/>", "<addKey value='inf'/>",
            {common + "pulse/addKey[2], attribute \"value\""}},
        {"a flight of no speed", "<speed value='600'/>", "<speed value='-1e30'/>",
            {common + "fly/speed, attribute \"value\""}},
        {"a bubble sound of no delay", "item_up_bubbles_delay='0.3'", "item_up_bubbles_delay='nan'",
            {"element ISpySettings/Sounds, attribute \"item_up_bubbles_delay\""}},
        {"a missing part", "<itemCommon>", "<itemsCommon>", {}},
        {"a cut file", "<Sounds", "<Sounds><", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text = sound;
        // The assertion stops the case before replace could get npos as its position, which would
        // throw std::out_of_range.
        ASSERT_NE(text.find(c.what), std::string::npos);
        // Only the first occurrence changes, so "<MaxClicks value='5'/>" breaks the same element
        // in both of its cases.
        text.replace(text.find(c.what), c.what.size(), c.by);
        dir.Write("settings.xml", text);
        // Both are cleared so that reports and statistics left by the previous case cannot satisfy
        // this one's checks.
        ClearReports();
        statistics->received.clear();
        LoadScreen("<ControlContainer><Probe name=\"between\"/></ControlContainer>");  // the last field goes first
        // All messages count as shown, so no tutorial message comes into the round.
        MarkShown(AllMessages());
        Field("goldrush", Singles(1));
        // Every case, the two with no fragments too, must at least name the file; on failure the
        // message shows the first report, or "silent" when nothing was reported.
        EXPECT_TRUE(Said("settings.xml")) << (reports.Count() ? reports.Texts()[0] : "silent");
        for (const std::string& fragment : c.fragments)
            EXPECT_TRUE(Said(fragment)) << fragment << "\n"
                                        << testing::PrintToString(ReportLines()) << "\n"
                                        << testing::PrintToString(lines.Texts());
        StartTimer();
        // The single item of Singles(1) lies at this point, so the click finds it.
        Click(60, 300);
        // At most 20 frames of 0.5 s, 10 s in all, stopping as soon as the statistics receive
        // anything.
        for (int frame = 0; frame < 20 && statistics->received.empty(); ++frame) Update(0.5f);
        // A broken settings file must still let the level end in a win with its item found.
        EXPECT_EQ(PermanentStorage::GetLocalString("temp:Exit type"), "win");
        EXPECT_NE(field->GetState(), ISpyFieldControl::STATE_PLAYING);
        EXPECT_TRUE(field->GetItems()->GetItems().back()->found);
    }
}

}  // namespace

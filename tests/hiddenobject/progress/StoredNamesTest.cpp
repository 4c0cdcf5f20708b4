// Every stored name of the progress classes is pinned by a save kept beside this test
// (EveryStoredName.xml, written by hand): each key must read its own value from it. A name
// misspelt in the code, or mended, would silently lose every player's saved value under it.
#include "aquarium/progress/PlayerProgress.h"
#include "core/storage/PermanentStorage.h"
#include "core/xml/model/XmlElement.h"
#include "hiddenobject/progress/HiddenObjectProgress.h"
#include "support/CapturedReports.h"
#include "support/TempDir.h"
#include "support/TempStore.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace PS = PermanentStorage;

namespace {

using PP = PlayerProgress;
using HP = HiddenObjectProgress;

// Reads the whole hand-written save named by CD_STORED_NAMES_FILE as raw bytes; if the file cannot
// be opened the text comes back empty, which the test's first assertion stops on before anything
// is loaded.
std::string SaveText() {
    std::ifstream in(CD_STORED_NAMES_FILE, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Renders a read value through stream insertion, so the expected strings are written in that form:
// a float such as 0.125 prints as "0.125", and a true bool prints as "1" under the stream's
// default format.
template <class T>
std::string Text(const T& value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

// A key read, and the value the save gives it, as text.
struct Case {
    // The stored key, which is used as the failure message and counted against the save's
    // variables.
    std::string name;
    // Deferred, so each key is read only after the store has loaded the save.
    std::function<std::string()> read;
    std::string expected;
};

template <class T>
Case Key(const LocalKey<T>& key, const std::string& expected) {
    // The lambda captures its own copy of the key, so the case stays usable after the key object
    // returned by calls such as PP::Money() is gone.
    return Case{key.Name(), [key] { return Text(key.Get()); }, expected};
}

// An XML value: its name reads the element of that name.
Case Xml(const std::string& name) {
    // An XML value passes only if the stored XML under a name is an element with that same name; a
    // missing value reads as "(none)" and fails.
    return Case{name,
        [name] {
            const ObjectWeakPointer<XmlElement> element = PS::GetLocalXml(name);
            return element != NULL ? element->GetName() : std::string("(none)");
        },
        name};
}

}  // namespace

TEST(StoredNamesTest, EveryProgressKeyReadsItsOwnValueFromTheSave) {
    TempDir dir;
    TempStore store(dir.Path());
    CapturedReports reports;
    const std::string save = SaveText();
    ASSERT_FALSE(save.empty()) << CD_STORED_NAMES_FILE;
    store.Load(save);
    // Each case expects a value that is distinct within its type, so a key that read a neighbour's
    // variable would show the wrong number.
    const Case cases[] = {
        Key(PP::Money(), "1201"),
        Key(PP::LevelMoney(), "1202"),
        Key(PP::LevelMoneyTotal(), "1203"),
        Key(PP::HintBonus(), "1204"),
        Key(PP::ThirdBonus(), "1205"),
        Key(PP::SpeedBonus(), "1206"),
        Key(PP::OldLevelMoney(), "1207"),
        Key(PP::AllMoneyFromStart(), "1208"),
        Key(PP::IdealMoney(), "1209"),
        Key(PP::CurrentTank(), "2"),
        Key(PP::ScreensaverTank(), "3"),
        Key(PP::FishCost("2"), "1210"),
        Key(PP::BeautyCost("2"), "1211"),
        Key(PP::ComfortCost("2"), "1212"),
        Key(PP::FishIndicator("2"), "0.125"),
        Key(PP::BeautyIndicator("2"), "0.25"),
        Key(PP::ComfortIndicator("2"), "0.375"),
        Key(PP::FishIndicatorValue("2"), "0.5"),
        Key(PP::BeautyIndicatorValue("2"), "0.625"),
        Key(PP::ComfortIndicatorValue("2"), "0.75"),
        Key(PP::LastItemBought("2"), "fish guppy"),
        Key(PP::SameItemsBoughtCounter("2"), "1213"),
        Key(PP::MoveMode(), "1"),
        Key(PP::FirstFishWish(), "1"),
        Key(PP::Cup("2"), "Silver"),
        Key(PP::CupLastShow("2"), "Bronze"),
        Key(PP::CupShownEffect("2"), "Gold"),
        Key(PP::TankUnlocked("3"), "1"),
        Key(PP::MegaCupShowed(), "1"),
        Key(PP::InTutorial(), "1"),
        Key(PP::CurrentTutorialMessage(), "14"),
        Key(PP::InItemBuy(), "1"),
        Key(PP::NewUser(), "1"),
        Key(PP::FirstMainMenuEnter(), "1"),
        Key(PP::PlayerInGameTime(), "0.875"),
        Key(PP::LevelNumber(), "1214"),
        Key(PP::LevelsLost(), "1215"),
        Key(PP::SpamTime(), "1216"),
        Key(PP::CurrentStage(), "1217"),
        Key(PP::CurrentMode(), "diver"),
        Key(PP::CurrentLocation(), "reef"),
        Key(PP::CurrentN(), "1218"),
        Key(PP::OldMode(), "goldrush"),
        Key(PP::Hints(), "4"),
        Key(PP::PreHints(), "1219"),
        Key(PP::HintsToFind(), "1220"),
        Key(PP::IsRelaxedMode(), "1"),
        Key(PP::ExitType(), "time"),
        Key(PP::StatisticsInnerPosX(), "1221"),
        Key(PP::StatisticsInnerPosY(), "1222"),
        Key(HP::MessageShown("ispy_hints"), "1"),
        Key(HP::HintAboutHintShown(), "1"),
        Key(HP::HintAboutHintTried(), "1"),
        Key(HP::LevelFinishTime(), "1.125"),
        Key(HP::LoadLevelProgress(), "1.375"),
        Key(HP::TipNumber(), "7"),
        Key(HP::LastLocationIn("diver"), "wreck"),
        Xml(HP::PlaysCountName()),
        Xml(HP::RecentLocationsName()),
        Xml(HP::RecentGroupsName()),
    };
    std::vector<std::string> names;
    for (const Case& c : cases) {
        EXPECT_EQ(c.read(), c.expected) << c.name;
        names.push_back(c.name);
    }
    // No read may report anything, so every value in the save must be one its key hands out
    // unchanged.
    EXPECT_EQ(reports.Texts(), std::vector<std::string>());
    // And the save names nothing the keys above leave out: each of its values has its key.
    size_t variables = 0;
    // Counts each opening of a Variable element, including those holding the XML values; searching
    // again from at + 1 moves past each match so none is counted twice.
    for (size_t at = save.find("<Variable name=\""); at != std::string::npos;
         at = save.find("<Variable name=\"", at + 1))
        ++variables;
    // Equal counts, together with each key reading its own value, mean the save holds exactly one
    // variable per case; a variable added to the save without a case makes this fail.
    EXPECT_EQ(variables, names.size());
}

// A level that cannot be played, as a download could bring the first location's levels: no file,
// an empty file, no XML, a file cut in half (or in its root's name), a root of another name,
// every item refused for its numbers. The locations read it at the start, as the game's do; at the dive the play field says
// why with the level's file, the game's own script takes the player back and passes the level
// over, and the next dive plays the next level. Nothing is paid or counted, in every mode.
#include "hiddenobject/field/ISpyFieldControl.h"
#include "hiddenobject/model/ISpyItem.h"
#include "hiddenobject/model/ISpyItems.h"

#include "core/messages/MessageServer.h"
#include "core/storage/PermanentStorage.h"
#include "engine/files/RepeatedReports.h"
#include "engine/lua/ScriptMap.h"
#include "hiddenobject/locations/Locations.h"
#include "hiddenobject/support/FieldFixture.h"

#include <cctype>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace PS = PermanentStorage;
using Lines = std::vector<std::string>;

// What the log shows of the reports: each one and the line that says where it stands, a report
// that repeats at one place written only once (the log's own rule). A report's entry begins with
// "report: ", a line's with "line: ". The reports still reach the sinks they replace.
class LogView {
public:
    LogView() : _previous(Previous()) {
        Entries().clear();
        Repeats().Clear();
        Previous() = Sinks{GetErrorSink(), GetLineSink()};
        SetErrorSink(&Report);
        SetLineSink(&Line);
    }
    ~LogView() {
        SetErrorSink(Previous().report);
        SetLineSink(Previous().line);
        Previous() = _previous;
    }
    LogView(const LogView&) = delete;
    LogView& operator=(const LogView&) = delete;

    static Lines& Entries() {
        static Lines entries;
        return entries;
    }

private:
    struct Sinks {
        ErrorSink report = nullptr;
        LineSink line = nullptr;
    };
    static Sinks& Previous() {
        static Sinks sinks;
        return sinks;
    }
    static RepeatedReports& Repeats() {
        static RepeatedReports repeats([](const std::string& text) { Entries().push_back("report: " + text); },
            [](const std::string& line) { Entries().push_back("line: " + line); }, [](const std::string&) {});
        return repeats;
    }
    static void Report(const std::string& text) {
        Repeats().Report(text);
        if (Previous().report != nullptr) Previous().report(text);
    }
    static void Line(const std::string& line) {
        Repeats().Line(line);
        if (Previous().line != nullptr) Previous().line(line);
    }

    Sinks _previous;
};

struct Way {
    const char* name;
    std::optional<std::string> (*level)(const std::string& whole, const std::string& refused);
};

const Way kWays[] = {
    {"no file", [](const std::string&, const std::string&) { return std::optional<std::string>(); }},
    {"an empty file", [](const std::string&, const std::string&) { return std::optional<std::string>(""); }},
    {"no XML", [](const std::string&, const std::string&) { return std::optional<std::string>("a level, once"); }},
    {"cut in half", [](const std::string& whole,
                        const std::string&) { return std::optional<std::string>(whole.substr(0, whole.size() / 2)); }},
    {"cut in its root's name",
        [](const std::string&, const std::string&) { return std::optional<std::string>("<lev"); }},
    {"another root",
        [](const std::string& whole, const std::string&) {
            return std::optional<std::string>("<levels" + whole.substr(6, whole.size() - 14) + "</levels>");
        }},
    {"every item refused",
        [](const std::string&, const std::string& refused) { return std::optional<std::string>(refused); }},
};

class UnplayableLevelTest : public FieldFixture, public testing::WithParamInterface<Way> {
protected:
    static Lines Ids(const ISpyItems& items) {
        Lines ids;
        for (const ObjectSmartPointer<ISpyItem>& item : items.GetItems()) ids.push_back(item->GetId());
        return ids;
    }
    // The game's flow script, with the screen changes noted instead of made.
    void RunGameScript() {
        std::ifstream script(std::string(CD_GAME_DIR) + "/scripts/game.lua");
        std::ostringstream text;
        text << script.rdbuf();
        ASSERT_FALSE(text.str().empty());
        Script(text.str());
        Script("backTo = ''\n"
               "function GameGoTo(screen) backTo = screen end\n"
               "function BackTo() return backTo end\n"
               "hiddenObjectReturnScreen = 'screens/tank/Tank.xml'");
    }
    // A dive as the game makes it, from a screen without the field: the level's textures
    // uploaded behind the loading screen, then the play screen's field, and frames.
    ISpyFieldControl& DiveFromTheTank() {
        Script("backTo = ''");
        LoadScreen("<ControlContainer><FixedChildrenListControl/></ControlContainer>");
        SendMessage("lua:ISpyFunc", "Load level start");
        ISpyFieldControl& dived = Dive();
        for (int frame = 0; frame < 4; ++frame) Update(0.5f);
        return dived;
    }
};

TEST_P(UnplayableLevelTest, IsSaidWithItsFileAtTheDiveAndPassedOverForTheNextLevel) {
    MarkShown(AllMessages());
    Texts({{"MoneyPrefix", "$"}, {"MoneySuffix", ""}});
    const auto level = [this](const std::string& objects) {
        return "<level><objects>" + objects + "</objects><groups/><Resources>" + LevelTextures() +
               "</Resources></level>";
    };
    const std::optional<std::string> broken = GetParam().level(
        level(Singles(2)), level(Pic("far", "far", "x=\"1e6\"") + Pic("nowhere", "nowhere", "y=\"nan\"") +
                                 Pic("huge", "huge", "yZoom=\"1e30\"") + Pic("turned", "turned", "angle=\"-inf\"")));
    // The first stage's location has the broken levels, the second's are whole.
    locations = Location("loc") + Location("next");
    for (const char* file : {"loc.xml", "loc-collect.xml", "loc-gold.xml"}) {
        if (broken)
            dir.Write(file, *broken);
        else
            std::remove(dir.File(file).c_str());
    }
    // The next level: twelve items of groups of their own, enough for every mode.
    std::string twelve;
    for (int i = 1; i <= 12; ++i)
        twelve += Pic("n" + std::to_string(i), "n" + std::to_string(i), "x=\"" + std::to_string(40 + 50 * i) + "\"");
    for (const char* file : {"next.xml", "next-collect.xml", "next-gold.xml"}) dir.Write(file, level(twelve));
    stages = "<Stage mode=\"submersion\" location=\"loc\"/><Stage mode=\"submersion\" location=\"next\"/>";
    LogView log;
    LoadLocationsOnce();
    RunGameScript();

    std::set<std::string> said;  // the level files whose fault the log has shown at a dive
    for (const char* mode : {"submersion", "collector", "goldrush", "diver"}) {
        SCOPED_TRACE(mode);
        PS::SetLocalInt("CurrentStage", 0);
        PS::SetLocalString("CurrentLocation", "loc");
        PS::SetLocalString("CurrentMode", mode);
        PS::SetLocalInt("Money", 500);
        PS::SetLocalInt("LevelNumber", 4);
        PS::SetLocalInt("Levels lost", 1);
        PS::SetLocalInt("CurrentN", 7);
        // A round won before in the session has left its exit type.
        PS::SetLocalString("temp:Exit type", "win");
        const std::string file = Locations::GetInstance()->GetLevelFilename();
        lua.calls.clear();
        const size_t start = LogView::Entries().size();

        DiveFromTheTank();
        EXPECT_EQ(lua.calls, (Lines{"ISpyFunc(Load level start)", "ISpyFunc(Level not played)"}));
        EXPECT_TRUE(statistics->received.empty());
        EXPECT_EQ(CallLuaFunction<std::string>("BackTo"), "screens/tank/Tank.xml");
        EXPECT_EQ(PS::GetLocalInt("Money"), 500);
        EXPECT_EQ(PS::GetLocalInt("LevelNumber"), 4);
        EXPECT_EQ(PS::GetLocalInt("Levels lost"), 1);
        EXPECT_EQ(PS::GetLocalInt("CurrentN"), 7);
        // What the log shows at the dive: every report names the file, in its text or in the line
        // after it; the first dive into a file shows at least one.
        const Lines atDive(LogView::Entries().begin() + static_cast<std::ptrdiff_t>(start), LogView::Entries().end());
        bool named = false;
        for (size_t i = 0; i < atDive.size(); ++i) {
            if (atDive[i].compare(0, 8, "report: ") != 0) continue;
            const bool here = atDive[i].find(file) != std::string::npos ||
                              (i + 1 < atDive.size() && atDive[i + 1].compare(0, 6, "line: ") == 0 &&
                                  atDive[i + 1].find(file) != std::string::npos);
            EXPECT_TRUE(here) << atDive[i] << "\n" << testing::PrintToString(atDive);
            named = named || here;
        }
        if (said.insert(file).second) {
            EXPECT_TRUE(named) << testing::PrintToString(atDive);
        }

        // The level was passed over: the next dive plays the next stage's level.
        EXPECT_EQ(PS::GetLocalInt("CurrentStage"), 1);
        EXPECT_EQ(PS::GetLocalString("CurrentLocation"), "next");
        lua.calls.clear();
        ClearReports();
        ISpyFieldControl& next = DiveFromTheTank();
        ASSERT_EQ(next.GetState(), ISpyFieldControl::STATE_PLAYING);
        const Lines ids = Ids(*next.GetItems().operator->());
        EXPECT_EQ(ids.size(), 12u);
        EXPECT_EQ(ids.back(), "n1");
        EXPECT_EQ(lua.calls, (Lines{"ISpyFunc(Load level start)"}));
        EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
        SendMessage("Locations", "Release");
    }
}

INSTANTIATE_TEST_SUITE_P(
    EachWay, UnplayableLevelTest, testing::ValuesIn(kWays), [](const testing::TestParamInfo<Way>& info) {
        std::string name;
        for (const char* c = info.param.name; *c != '\0'; ++c)
            if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
        return name;
    });

}  // namespace

// The definitions a screen may hold among its controls: messages when it is built and when it
// goes, a sample, and per-player variables for its life.
#include "gui/support/GuiTest.h"
#include "gui/support/WorkingFolder.h"

#include "core/report/AssertionCatchScope.h"
#include "core/report/AssertionFailedException.h"
#include "core/storage/PermanentStorage.h"
#include "gui/framework/factory/ScriptDefinitions.h"
#include "platform/files/GameFolderPath.h"

namespace PS = PermanentStorage;

namespace {

using Lines = std::vector<std::string>;

class DefinitionsTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        AddSample("beep");
        log = &Receiver("Log");
    }
    // What the definitions did so far: the messages the receiver "Log" got, the script calls,
    // the samples played and the variable "N".
    Lines Seen() {
        Lines seen;
        for (const std::string& message : log->received) seen.push_back("Log " + message);
        for (const std::string& call : lua.calls) seen.push_back("lua " + call);
        for (const std::string& sample : PlayedSamples()) seen.push_back("sample " + sample);
        seen.push_back(PS::IsLocalNameDefined("N") ? "N = " + PS::GetLocalString("N") : "no N");
        return seen;
    }
    static std::string Screen(const std::string& definitions) {
        return "<ControlContainer><FixedChildrenListControl><children>" + definitions +
               "</children></FixedChildrenListControl></ControlContainer>";
    }

    ProbeReceiver* log = nullptr;
};

struct DefinitionCase {
    const char* name;
    const char* xml;
    Lines whileItLives;
    Lines afterwards;
};

void PrintTo(const DefinitionCase& c, std::ostream* os) { *os << c.name; }

class DefinitionCaseTest : public DefinitionsTest, public ::testing::WithParamInterface<DefinitionCase> {};

}  // namespace

TEST_P(DefinitionCaseTest, ActsWhenItsScreenIsBuiltAndWhenItGoes) {
    const DefinitionCase& c = GetParam();
    if (std::string(c.name) == "Undef") PS::SetLocalString("N", "old");
    LoadScreen(Screen(c.xml));
    Frame(0.1f);
    EXPECT_EQ(Seen(), c.whileItLives);
    LoadScreen(Screen(""));
    EXPECT_EQ(Seen(), c.afterwards);
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

INSTANTIATE_TEST_SUITE_P(Definitions, DefinitionCaseTest,
    ::testing::Values(DefinitionCase{"Messages",
                          "<CreationMessageDefinition><construction receiver=\"Log\" message=\"hello\"/>"
                          "<destruction receiver=\"Log\" message=\"bye\"/></CreationMessageDefinition>",
                          {"Log hello", "no N"}, {"Log hello", "Log bye", "no N"}},
        DefinitionCase{"ScriptAndNull",
            "<CreationMessageDefinition><construction receiver=\"lua:Opened\" message=\"core\"/>"
            "<destruction receiver=\"null\" message=\"null\"/></CreationMessageDefinition>",
            {"lua Opened(core)", "no N"}, {"lua Opened(core)", "no N"}},
        DefinitionCase{
            "Sample", "<PlaySampleDefinition name=\"beep\"/>", {"sample beep", "no N"}, {"sample beep", "no N"}},
        DefinitionCase{"NullSample", "<PlaySampleDefinition name=\"null\"/>", {"no N"}, {"no N"}},
        DefinitionCase{"Undef", "<UndefVariableDefinition><variable name=\"N\"/></UndefVariableDefinition>",
            {"N = old"}, {"no N"}},
        DefinitionCase{"DefUndef",
            "<DefUndefVariableDefinition><variable name=\"N\" value=\"V\"/></DefUndefVariableDefinition>", {"N = V"},
            {"no N"}}),
    [](const ::testing::TestParamInfo<DefinitionCase>& info) { return std::string(info.param.name); });

// A page closed before anything wrote the variable it releases (a timer that had not yet ticked)
// goes without a report: there is nothing to release.
TEST_F(DefinitionsTest, ReleasingAVariableNothingWroteIsNoFault) {
    LoadScreen(Screen("<UndefVariableDefinition><variable name=\"N\"/></UndefVariableDefinition>"));
    EXPECT_EQ(Seen(), (Lines{"no N"}));
    LoadScreen(Screen(""));
    EXPECT_EQ(Seen(), (Lines{"no N"}));
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

// A message posted by a screen that goes outside any dispatch waits for the next one.
TEST_F(DefinitionsTest, APostedDestructionMessageArrivesWithTheNextDispatch) {
    LoadScreen(Screen("<CreationMessageDefinition><construction receiver=\"post:Log\" message=\"hello\"/>"
                      "<destruction receiver=\"post:Log\" message=\"bye\"/></CreationMessageDefinition>"));
    EXPECT_TRUE(log->received.empty());
    Update(0.1f);
    EXPECT_EQ(log->received, (Lines{"hello"}));
    LoadScreen(Screen(""));
    Update(0.1f);
    EXPECT_EQ(log->received, (Lines{"hello", "bye"}));
}

// The next screen is built before the old one goes: a variable both define for their life must
// outlive the change, with the new screen's value.
TEST_F(DefinitionsTest, AVariableBothScreensDefineSurvivesTheChange) {
    const auto defining = [](const char* value) {
        return Screen(std::string("<DefUndefVariableDefinition><variable name=\"N\" value=\"") + value +
                      "\"/></DefUndefVariableDefinition>");
    };
    LoadScreen(defining("first"));
    LoadScreen(defining("second"));
    EXPECT_EQ(Seen(), (Lines{"N = second"}));
    // A screen that only removes the name when it goes leaves it to the live definition too.
    LoadScreen(
        Screen("<UndefVariableDefinition><variable name=\"N\"/></UndefVariableDefinition>"
               "<DefUndefVariableDefinition><variable name=\"N\" value=\"third\"/></DefUndefVariableDefinition>"));
    LoadScreen(defining("fourth"));
    EXPECT_EQ(Seen(), (Lines{"N = fourth"}));
    LoadScreen(Screen(""));
    EXPECT_EQ(Seen(), (Lines{"no N"}));
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

// A missing child or attribute is reported where it stands and the rest is built: no pointer to
// what is missing is ever followed.
TEST_F(DefinitionsTest, MissingPartsAreReportedAndTheRestGoesOn) {
    struct Case {
        const char* xml;
        const char* missing;
        Lines seen;
    };
    const Case cases[] = {
        {"<CreationMessageDefinition><construction receiver=\"Log\" message=\"hello\"/></CreationMessageDefinition>",
            "child \"destruction\" is missing", {"Log hello", "no N"}},
        {"<CreationMessageDefinition><destruction receiver=\"Log\" message=\"bye\"/></CreationMessageDefinition>",
            "child \"construction\" is missing", {"Log bye", "no N"}},
        {"<CreationMessageDefinition><construction receiver=\"Log\"/><destruction receiver=\"Log\" message=\"bye\"/>"
         "</CreationMessageDefinition>",
            "attribute \"message\" is missing", {"Log ", "Log bye", "no N"}},
        {"<PlaySampleDefinition/>", "attribute \"name\" is missing", {"no N"}},
        {"<DefUndefVariableDefinition/>", "child \"variable\" is missing", {"no N"}},
        {"<DefUndefVariableDefinition><variable value=\"V\"/></DefUndefVariableDefinition>",
            "attribute \"name\" is missing", {"no N"}},
        {"<UndefVariableDefinition/>", "child \"variable\" is missing", {"no N"}},
    };
    for (const Case& c : cases) {
        log->received.clear();
        reports.Clear();
        lines.Clear();
        LoadScreen(Screen(c.xml));
        LoadScreen(Screen(""));
        EXPECT_EQ(Seen(), c.seen) << c.xml;
        ASSERT_FALSE(reports.Texts().empty()) << c.xml;
        ASSERT_EQ(lines.Texts().size(), 1u) << c.xml;
        EXPECT_NE(lines.Texts()[0].find(c.missing), std::string::npos) << lines.Texts()[0];
        // Where it stands in the screen file, although the factory wrapped it.
        EXPECT_NE(lines.Texts()[0].find(".xml, element ControlContainer/FixedChildrenListControl/children/"),
            std::string::npos)
            << lines.Texts()[0];
    }
}

// A script that loads the next screen runs inside a catch scope, where a report throws: the old
// screen's definitions report what fails as they go (here a receiver nobody registered) and the
// release goes on instead of ending the program (the variable defined after the failing message
// is still released; a release of a name nothing wrote reports nothing).
TEST_F(DefinitionsTest, AScreenFreedInsideACatchScopeReportsAndGoesOn) {
    LoadScreen(Screen("<CreationMessageDefinition><construction receiver=\"null\" message=\"null\"/>"
                      "<destruction receiver=\"Nobody\" message=\"bye\"/></CreationMessageDefinition>"
                      "<UndefVariableDefinition><variable name=\"missing\"/></UndefVariableDefinition>"
                      "<DefUndefVariableDefinition><variable name=\"N\" value=\"V\"/></DefUndefVariableDefinition>"));
    bool caught = false;
    try {
        AssertionCatchScope scope;
        LoadScreen(Screen(""));
    } catch (const AssertionFailedException&) {
        caught = true;
    }
    EXPECT_FALSE(caught);
    // The container's children go last first.
    EXPECT_EQ(ReportLines(), (Lines{"Error: Message receiver 'Nobody' not found"}));
    EXPECT_EQ(Seen(), (Lines{"no N"}));
}

// A definitions file that a script loads outlives every screen: its definitions go only when the
// game releases them at its end, newest first. A name that is no definition is reported and the
// others are built.
TEST_F(DefinitionsTest, ADefinitionsFileLivesUntilTheGameReleasesIt) {
    dir.Write("definitions.xml",
        "<Definitions>"
        "<CreationMessageDefinition><construction receiver=\"Log\" message=\"hello\"/>"
        "<destruction receiver=\"Log\" message=\"bye\"/></CreationMessageDefinition>"
        "<NoSuchDefinition/>"
        "<DefUndefVariableDefinition><variable name=\"N\" value=\"V\"/></DefUndefVariableDefinition>"
        "</Definitions>");
    WorkingFolder folder(dir.Path());  // a script may load only the game's own files
    Script("LoadDefinitions('definitions.xml')");
    EXPECT_EQ(GetScriptDefinitionCount(), 2);
    EXPECT_EQ(ReportLines(), (Lines{"Assertion failed: false"}));
    LoadScreen(Screen(""));
    LoadScreen(Screen(""));
    EXPECT_EQ(Seen(), (Lines{"Log hello", "N = V"}));
    ReleaseScriptDefinitions();
    EXPECT_EQ(GetScriptDefinitionCount(), 0);
    EXPECT_EQ(Seen(), (Lines{"Log hello", "Log bye", "no N"}));
    // A file that cannot be read builds nothing and says so.
    reports.Clear();
    Script("LoadDefinitions('missing.xml')");
    EXPECT_EQ(GetScriptDefinitionCount(), 0);
    EXPECT_FALSE(reports.Texts().empty());
    // Nor does a file outside the game's folder, which a downloaded screen's script could name.
    reports.Clear();
    platform::RemoveGameFolder(dir.Path());
    Script("LoadDefinitions('" + dir.File("definitions.xml") + "')");
    EXPECT_EQ(GetScriptDefinitionCount(), 0);
    ASSERT_EQ(reports.Texts().size(), 1u);
    EXPECT_NE(reports.Texts().front().find("is absolute and is not loaded"), std::string::npos);
}

// Controls that follow a persistent variable: the variable-driven switch in its six kinds, the
// variable reference in its name, and IfControl.
#include "gui/support/GuiTest.h"

#include "core/storage/PermanentStorage.h"
#include "gui/switches/VariableDrivenSwitchControl.h"

#include <algorithm>
#include <functional>

namespace {

using Lines = std::vector<std::string>;

// Builds a screen whose only live child is the switch, behind three templates A, B and Other that
// each hold a probe of that name, so the frame journal shows which template the switch built.
// Variable and states are spliced in as raw XML.
std::string SwitchScreen(const std::string& variable, const std::string& states) {
    return "<ControlContainer><FixedChildrenListControl><children>"
           "<Template templateName='A'><Probe name='A'/></Template>"
           "<Template templateName='B'><Probe name='B'/></Template>"
           "<Template templateName='Other'><Probe name='other'/></Template>"
           "<VariableDrivenSwitchControl>" +
           variable + "<states>" + states +
           "</states></VariableDrivenSwitchControl>"
           "</children></FixedChildrenListControl></ControlContainer>";
}

// Swaps whole screens and reads each frame's probe journal; ProbeControl::journal is shared static
// state, so frames clear it around themselves.
class SwitchTest : public GuiTest {
protected:
    // The old screen goes first, so the new one's templates are no duplicates.
    void LoadFresh(const std::string& xml) {
        LoadScreen("<ControlContainer><FixedChildrenListControl/></ControlContainer>");
        LoadScreen(xml);
    }
    // One frame: what the probes noted in its update and its draw (the draw's own mouse move
    // left out).
    Lines Frame() {
        // Cleared first so entries from loading or an earlier input do not leak into this frame,
        // and again afterwards so later checks start empty.
        ProbeControl::journal.clear();
        GuiTest::Frame(0.1f);
        Lines noted;
        for (const std::string& entry : ProbeControl::journal)
            if (entry.find(" move ") == std::string::npos) noted.push_back(entry);
        ProbeControl::journal.clear();
        return noted;
    }
};

}  // namespace

// For each of the six scope and type pairs: an undefined variable takes its default and shows B,
// setting the A value swaps the child on the next frame, and writing the same value again keeps A
// without rebuilding it.
TEST_F(SwitchTest, EveryKindShowsTheStateOfTheValueFromTheNextFrame) {
    struct Case {
        const char* scope;
        const char* type;
        const char* a;  // the value that shows A
        const char* b;  // the value that shows B, and the default
        std::function<void()> setA;
    };
    // Each setA writes the A value through the PermanentStorage setter of the case's own scope and
    // type.
    const Case cases[] = {
        {"local", "string", "red", "blue", [] { PermanentStorage::SetLocalString("v", "red"); }},
        {"local", "int", "1", "2", [] { PermanentStorage::SetLocalInt("v", 1); }},
        {"local", "bool", "true", "false", [] { PermanentStorage::SetLocalBool("v", true); }},
        {"global", "string", "red", "blue", [] { PermanentStorage::SetGlobalString("v", "red"); }},
        {"global", "int", "1", "2", [] { PermanentStorage::SetGlobalInt("v", 1); }},
        {"global", "bool", "true", "false", [] { PermanentStorage::SetGlobalBool("v", true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scope) + " " + c.type);
        // Both scopes are cleared so a value left by the previous case cannot pick a state; the
        // default then decides.
        if (PermanentStorage::IsLocalNameDefined("v")) PermanentStorage::UndefLocalName("v");
        if (PermanentStorage::IsGlobalNameDefined("v")) PermanentStorage::UndefGlobalName("v");
        LoadFresh(SwitchScreen(std::string("<variable name='v' defaultValue='") + c.b + "' type='" + c.type +
                                   "' scope='" + c.scope + "'/>",
            std::string("<state variableValue='") + c.a + "' templateName='A'/>" + "<state variableValue='" + c.b +
                "' templateName='B'/>"));
        // "0.10" is the frame's 0.1 time step as the probe prints it.
        EXPECT_EQ(Frame(), (Lines{"B update 0.10", "B draw"}));
        c.setA();
        // Rebuilt at the start of the update, before the new child is updated or drawn.
        EXPECT_EQ(Frame(), (Lines{"B destroyed", "A update 0.10", "A draw"}));
        EXPECT_EQ(Frame(), (Lines{"A update 0.10", "A draw"}));
        // The same value again rebuilds nothing.
        c.setA();
        EXPECT_EQ(Frame(), (Lines{"A update 0.10", "A draw"}));
        // The streamed message calls front() only when the check fails, which is when the list is
        // not empty.
        EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
        // Cleared per case so one case's reports cannot fail the next.
        reports.Clear();
    }
}

TEST_F(SwitchTest, AValueWithoutAStateShowsTheDefaultOrNothing) {
    // States match the variable's value as text: the default 7 has no state, so the default='true'
    // state, Other, shows until the value becomes 1.
    LoadFresh(SwitchScreen("<variable name='level' defaultValue='7' type='int' scope='local'/>",
        "<state variableValue='1' templateName='A'/><state default='true' templateName='Other'/>"));
    EXPECT_EQ(Frame(), (Lines{"other update 0.10", "other draw"}));
    PermanentStorage::SetLocalInt("level", 1);
    EXPECT_EQ(Frame(), (Lines{"other destroyed", "A update 0.10", "A draw"}));

    // Without a default state, a value with no state leaves the switch empty.
    LoadFresh(SwitchScreen("<variable name='colour' defaultValue='red' type='string' scope='local'/>",
        "<state variableValue='red' templateName='A'/>"));
    EXPECT_EQ(Frame(), (Lines{"A update 0.10", "A draw"}));
    PermanentStorage::SetLocalString("colour", "green");
    // The old child is destroyed in the update and nothing replaces it, so this frame notes only
    // the destruction and the next one notes nothing.
    EXPECT_EQ(Frame(), (Lines{"A destroyed"}));
    EXPECT_EQ(Frame(), Lines{});
    // Going back to a value with a state builds its template again.
    PermanentStorage::SetLocalString("colour", "red");
    EXPECT_EQ(Frame(), (Lines{"A update 0.10", "A draw"}));
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

// Each case's states break one rule: the load must report the failed check, and the frame shows
// what the switch built anyway.
TEST_F(SwitchTest, StatesThatContradictThemselvesAreReported) {
    struct Case {
        const char* states;
        const char* report;
        Lines frame;
    };
    // Empty states build nothing; with a repeated value or a second default, the later state wins,
    // so B shows for the value 1; a child not named "state" is reported yet still read as one, so
    // A shows.
    const Case cases[] = {
        {"", "oneStateXml != NULL", {}},
        {"<state variableValue='1' templateName='A'/><state variableValue='1' templateName='B'/>",
            "_templateNames.find(variableValue) == _templateNames.end()", {"B update 0.10", "B draw"}},
        {"<state default='true' templateName='A'/><state default='true' templateName='B'/>", "!isDefaultRead",
            {"B update 0.10", "B draw"}},
        {"<option variableValue='1' templateName='A'/>", "oneStateXml->GetName() == \"state\"",
            {"A update 0.10", "A draw"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.states);
        // Undefined first so every case starts from the default 1.
        if (PermanentStorage::IsLocalNameDefined("n")) PermanentStorage::UndefLocalName("n");
        reports.Clear();
        LoadFresh(SwitchScreen("<variable name='n' defaultValue='1' type='int' scope='local'/>", c.states));
        // The message guards front() against an empty report list.
        EXPECT_TRUE(reports.Contains(c.report)) << (reports.Texts().empty() ? "" : reports.Texts().front());
        EXPECT_EQ(Frame(), c.frame);
    }
}

TEST_F(SwitchTest, TheFirstVariableReferenceInTheNameIsExpanded) {
    struct Case {
        const char* name;
        const char* expanded;
        const char* report;
    };
    // The stored values the references below read.
    PermanentStorage::SetGlobalString("mode", "night");
    PermanentStorage::SetLocalString("tank", "lagoon");
    // Only the first #...# pair is a reference: a second one stays literal and text after the
    // closing # survives. A missing global int reads 0, and text without two # marks is kept. A
    // reference not of the kind:name form is reported and kept as written, and the float kind is
    // reported and expands to nothing.
    const Case cases[] = {
        {"state_#local-int:Level/1#", "state_1", ""},
        {"#local-string:tank#/#global-string:mode#", "lagoon/#global-string:mode#", ""},
        {"#global-string:mode/day#-#", "night-#", ""},
        {"#global-int:Score#", "0", ""},
        {"plain", "plain", ""},
        {"one # only", "one # only", ""},
        {"#nokind#", "#nokind#", "pos3 != std::string::npos"},
        {"x#local-float:a/2#y", "xy", "\xF2\xE8\xEF \xE4\xE0\xED\xED\xFB\xF5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reports.Clear();
        EXPECT_EQ(ExpandVariableReference(c.name), c.expanded);
        // An empty report string marks a case that must report nothing.
        if (*c.report) {
            EXPECT_EQ(reports.Count(), 1u);
            EXPECT_TRUE(reports.Contains(c.report));
        } else {
            EXPECT_EQ(reports.Count(), 0u) << reports.Texts().front();
        }
    }
    // A missing variable is created with the default.
    EXPECT_EQ(PermanentStorage::GetLocalInt("Level"), 1);

    // The switch follows the expanded name.
    PermanentStorage::SetLocalInt("Level", 2);
    // Level is now 2, so the name expands to state_2, whose stored true picks A over the
    // variable's default false.
    PermanentStorage::SetLocalBool("state_2", true);
    LoadFresh(
        SwitchScreen("<variable name='state_#local-int:Level/1#' defaultValue='false' type='bool' scope='local'/>",
            "<state variableValue='true' templateName='A'/><state variableValue='false' templateName='B'/>"));
    EXPECT_EQ(Frame(), (Lines{"A update 0.10", "A draw"}));
}

// While local:shown is true, the children are updated, drawn and take input; while it is false,
// they are kept but get none of these.
TEST_F(SwitchTest, IfControlShowsAndPassesInputOnlyWhileItsVariableIsTrue) {
    const std::string screen = "<ControlContainer><FixedChildrenListControl><children>"
                               "<IfControl variable='local:shown' default='true'><children>"
                               "<Probe name='probe'/><ProbeSafe name='inside'><size width='100' "
                               "height='40'/></ProbeSafe></children></IfControl>"
                               "</children></FixedChildrenListControl></ControlContainer>";
    LoadScreen(screen);
    EXPECT_EQ(Frame(), (Lines{"probe update 0.10", "probe draw"}));
    // The click must reach the inside safe probe while the variable is true.
    Click(20, 20);
    EXPECT_NE(std::find(ProbeControl::journal.begin(), ProbeControl::journal.end(), "inside press"),
        ProbeControl::journal.end());

    PermanentStorage::SetLocalBool("shown", false);
    // Once false, the children are neither updated nor drawn from the next frame on.
    EXPECT_EQ(Frame(), Lines{});
    Click(20, 20);
    Key(13);
    // An empty journal shows that neither the click nor key 13 reached the hidden children, and
    // that none were destroyed.
    EXPECT_EQ(ProbeControl::journal, Lines{});
    // Kept while hidden: shown again as they were.
    PermanentStorage::SetGlobalBool("shown", true);  // another scope's variable changes nothing
    // The local variable is still false, so nothing shows yet.
    EXPECT_EQ(Frame(), Lines{});
    PermanentStorage::SetLocalBool("shown", true);
    EXPECT_EQ(Frame(), (Lines{"probe update 0.10", "probe draw"}));
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();

    // Without a scope there is no variable and nothing is built.
    ProbeControl::Reset();
    // A variable without a scope prefix such as local: fails an assertion on load and builds no
    // children.
    LoadScreen("<ControlContainer><FixedChildrenListControl><children><IfControl variable='shown'><children>"
               "<Probe name='never'/></children></IfControl></children></FixedChildrenListControl></ControlContainer>");
    EXPECT_TRUE(reports.Contains("Assertion failed: false"));
    // After Reset, a null last proves that no Probe was constructed.
    EXPECT_EQ(ProbeControl::last, nullptr);
    EXPECT_EQ(Frame(), Lines{});
}

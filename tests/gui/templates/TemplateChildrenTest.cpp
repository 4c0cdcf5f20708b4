// Children built from templates and files: the mutable list and its messages, the template
// instance and the included file.
#include "gui/support/GuiTest.h"

#include "core/messages/MessageServer.h"
#include "gui/framework/DeferredRelease.h"
#include "gui/templates/TemplateLib.h"
#include "platform/files/GameFolderPath.h"

#include <algorithm>

namespace {

using Lines = std::vector<std::string>;

// Templates of probes, and a list "List" on the screen; "Built" gets a message as the template
// "Loud" is built, so the order of building and destroying shows in the journal.
const char* const kListScreen =
    "<ControlContainer><FixedChildrenListControl><children>"
    "<Template templateName='A'><Probe name='A'/></Template>"
    "<Template templateName='B'><Probe name='B'/></Template>"
    "<Template templateName='C'><Probe name='C'/></Template>"
    "<Template templateName='Named'><Probe name='[name]'/></Template>"
    "<Template templateName='Loud'><FixedChildrenListControl><children>"
    "  <CreationMessageDefinition><construction receiver='Built' message='built'/>"
    "  <destruction receiver='null' message='null'/></CreationMessageDefinition>"
    "  <Probe name='loud'/></children></FixedChildrenListControl></Template>"
    "<Template templateName='Button'><ProbeSafe name='button'><size width='100' height='40'/></ProbeSafe></Template>"
    "<MutableChildrenListControl><messageReceiver name='List'/></MutableChildrenListControl>"
    "</children></FixedChildrenListControl></ControlContainer>";

class TemplateChildrenTest : public GuiTest {
protected:
    void LoadList() {
        LoadScreen(kListScreen);
        Receiver("Built").onMessage = [](const std::string& message) { ProbeControl::journal.push_back(message); };
    }
    void Send(const std::vector<std::string>& messages) {
        for (const std::string& message : messages) SendMessage("List", message);
    }
    void Create(const std::string& templateName, const std::string& create) {
        Send({"template " + templateName, create});
    }
    // The names the list draws, from the bottom up.
    Lines Drawn() {
        ProbeControl::journal.clear();
        Draw();
        Lines drawn;
        for (const std::string& entry : ProbeControl::journal)
            if (entry.find(" draw") != std::string::npos) drawn.push_back(entry);
        ProbeControl::journal.clear();
        return drawn;
    }
};

}  // namespace

TEST_F(TemplateChildrenTest, ChildrenGoWhereTheMessagesSay) {
    LoadList();
    Create("A", "create bottom instance");
    Create("B", "create top instance");
    Create("C", "create instance before 1");
    EXPECT_EQ(Drawn(), (Lines{"A draw", "C draw", "B draw"}));
    // The top child gets the mouse first.
    MoveTo(10, 10);
    EXPECT_EQ(ProbeControl::journal, (Lines{"B move 10,10", "C move 10,10", "A move 10,10"}));

    Send({"erase child at 1"});
    EXPECT_EQ(Drawn(), (Lines{"A draw", "B draw"}));
    ProbeControl::journal.clear();
    // The old child goes before the new one is built, and the new one takes its place.
    Create("Loud", "create instance replacing 0");
    EXPECT_EQ(ProbeControl::journal, (Lines{"A destroyed", "built"}));
    EXPECT_EQ(Drawn(), (Lines{"loud draw", "B draw"}));

    Send({"template Named", "defineText [name] Red fish", "create instance before 2"});
    Send({"erase bottom child"});
    EXPECT_EQ(Drawn(), (Lines{"B draw", "Red fish draw"}));
    Send({"erase top child"});
    EXPECT_EQ(Drawn(), (Lines{"B draw"}));
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
    // The registered template keeps its parameter.
    EXPECT_EQ(TemplateLib::GetTemplate("Named")->GetAttribute("name")->GetValue(), "[name]");
}

TEST_F(TemplateChildrenTest, WrongMessagesAreReportedAndLeaveTheListAsItIs) {
    LoadList();
    Create("A", "create top instance");
    Create("B", "create top instance");
    struct Case {
        Lines messages;
        const char* report;
    };
    const Case cases[] = {
        {{"erase child at 2"}, "index < (int)_children.size()"},
        {{"erase child at -1"}, "index >= 0"},
        {{"template C", "create instance before 3"}, "index <= (int)_children.size()"},
        {{"create instance replacing 2"}, "index < (int)_children.size()"},  // the copy of C stays prepared...
        {{"create instance replacing 7"}, "index < (int)_children.size()"},
        {{"create top instance"}, ""},  // ... and is used here
        {{"create top instance"}, "_currentTemplate != NULL"},
        {{"template A", "defineText x"}, "openPos == 0"},
        {{"defineText [name] x", "create bottom instance"}, "isChanged"},
        {{"template "}, "templateName != \"\""},
        {{"wobble"}, "wobble"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.messages.back());
        reports.Clear();
        Send(c.messages);
        if (*c.report) {
            ASSERT_EQ(reports.Count(), 1u);
            EXPECT_NE(reports.Texts().front().find(c.report), std::string::npos) << reports.Texts().front();
        } else {
            EXPECT_EQ(reports.Count(), 0u) << reports.Texts().front();
        }
    }
    EXPECT_EQ(Drawn(), (Lines{"A draw", "A draw", "B draw", "C draw"}));

    // Clearing while a copy is prepared is reported, and clears all the same.
    reports.Clear();
    Send({"template B", "clear children list"});
    EXPECT_TRUE(reports.Contains("_currentTemplate == NULL"));
    EXPECT_EQ(Drawn(), Lines{});
    Send({"create top instance", "erase top child"});
    Send({"erase top child"});
    EXPECT_TRUE(reports.Contains("_children.size() > 0"));
}

// A child's click that erases or replaces it: the list is walking its children then, so the
// child goes when the dispatch is over, not under the running click (the sanitizer build fails
// on any use after free here).
TEST_F(TemplateChildrenTest, AChildThatRemovesItselfWithItsClickGoesAfterTheDispatch) {
    for (const std::string message : {"erase child at 1", "create instance replacing 1", "clear children list"}) {
        SCOPED_TRACE(message);
        LoadList();
        Create("A", "create top instance");
        Create("Button", "create top instance");
        Create("B", "create top instance");
        const bool replaces = message == "create instance replacing 1";
        ProbeSafeControl::Find("button")->onRelease = [message, replaces] {
            if (replaces) SendMessage("List", "template C");
            SendMessage("List", message);
            ProbeControl::journal.push_back("message sent");
        };
        Press(20, 20);
        ProbeControl::journal.clear();
        reports.Clear();
        Release(20, 20);
        // Reported as a change from inside the list's own walk, and carried out.
        EXPECT_TRUE(reports.Contains("!_isControlFlowInside"));
        EXPECT_EQ(ProbeSafeControl::Find("button"), nullptr);
        EXPECT_EQ(DeferredRelease::HeldCount(), 0u);
        // The click ran to its end, with its message sent from inside it.
        const Lines journal = ProbeControl::journal;
        const auto released = std::find(journal.begin(), journal.end(), "button release inside");
        ASSERT_NE(released, journal.end());
        ASSERT_NE(released + 1, journal.end());
        EXPECT_EQ(*(released + 1), "message sent");
        const Lines expected = message == "erase child at 1" ? Lines{"A draw", "B draw"}
                               : replaces                    ? Lines{"A draw", "C draw", "B draw"}
                                                             : Lines{};
        EXPECT_EQ(Drawn(), expected);
        Send({"clear children list"});
    }
}

TEST_F(TemplateChildrenTest, ATemplateInstanceFillsACopyAndLeavesTheTemplate) {
    TemplateLib::AddTemplate("Titled", Element("Probe"));
    TemplateLib::GetTemplate("Titled")->SetAttribute("name", "[title]");
    LoadScreen(
        "<ControlContainer><FixedChildrenListControl><children>"
        "<Template templateName='Plain'><Probe name='plain'/></Template>"
        "<TemplateInstanceControl><base templateName='Plain'/></TemplateInstanceControl>"
        "<TemplateInstanceControl><base templateName='Titled'/><changes title='Hello'/></TemplateInstanceControl>"
        "</children></FixedChildrenListControl></ControlContainer>");
    EXPECT_EQ(Drawn(), (Lines{"plain draw", "Hello draw"}));
    EXPECT_EQ(TemplateLib::GetTemplate("Titled")->GetAttribute("name")->GetValue(), "[title]");
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
    LoadScreen("<ControlContainer><FixedChildrenListControl/></ControlContainer>");
    TemplateLib::RemoveTemplate("Titled");
}

TEST_F(TemplateChildrenTest, AnIncludedFileOfTheCurrentLocale) {
    dir.Write("parts/English/piece.xml", "<Probe name='english'/>");
    dir.Write("parts/German/piece.xml", "<Probe name='german'/>");
    LoadScreen("<ControlContainer><FixedChildrenListControl><children>"
               "<XmlFileControl><file name='" +
               dir.File("parts/[locale]/piece.xml") +
               "'/></XmlFileControl>"
               "<XmlFileControl><file name='" +
               dir.File("parts/none.xml") +
               "'/></XmlFileControl>"
               "</children></FixedChildrenListControl></ControlContainer>");
    EXPECT_EQ(Drawn(), (Lines{"english draw"}));
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
    const std::string log = LogText();
    const size_t ignoring = log.find("Ignoring file");
    ASSERT_NE(ignoring, std::string::npos);
    EXPECT_EQ(log.find("Ignoring file", ignoring + 1), std::string::npos);
    EXPECT_NE(log.find(dir.File("parts/none.xml")), std::string::npos);
}

// A screen may come from a download: a file it includes from outside the game's folder is
// reported at its attribute and not read.
TEST_F(TemplateChildrenTest, AnIncludedFileOutsideTheGameFolderIsNotRead) {
    TempDir elsewhere;
    platform::RemoveGameFolder(elsewhere.Path());
    const std::string outside = elsewhere.Write("piece.xml", "<Probe name='outside'/>");
    for (const std::string& named : {outside, std::string("../piece.xml")}) {
        reports.Clear();
        lines.Clear();
        LoadScreen("<ControlContainer><FixedChildrenListControl><children><XmlFileControl><file name='" + named +
                   "'/></XmlFileControl></children></FixedChildrenListControl></ControlContainer>");
        EXPECT_EQ(Drawn(), Lines{}) << named;
        ASSERT_EQ(reports.Count(), 1u) << named;
        EXPECT_NE(reports.Texts().front().find("The file \"" + named + "\" "), std::string::npos)
            << reports.Texts().front();
        ASSERT_EQ(lines.Texts().size(), 1u) << named;
        EXPECT_NE(
            lines.Texts().front().find("element ControlContainer/FixedChildrenListControl/children/XmlFileControl/"
                                       "file, attribute \"name\" = \"" +
                                       named + "\""),
            std::string::npos)
            << lines.Texts().front();
    }
}

// A file that includes itself, directly or through another, and a template that builds an instance
// of itself would recurse until the stack overflows: the step that closes the circle is reported
// with the chain and builds nothing, and what came before it stays.
TEST_F(TemplateChildrenTest, AFileOrTemplateThatBuildsItselfIsReportedWithItsChain) {
    const auto include = [this](const std::string& file) {
        return "<XmlFileControl><file name='" + dir.File(file) + "'/></XmlFileControl>";
    };
    const auto list = [](const std::string& children) {
        return "<FixedChildrenListControl><children>" + children + "</children></FixedChildrenListControl>";
    };
    dir.Write("self.xml", list("<Probe name='self'/>" + include("self.xml")));
    dir.Write("one.xml", list("<Probe name='one'/>" + include("two.xml")));
    dir.Write("two.xml", list("<Probe name='two'/>" + include("one.xml")));
    const std::string selfChain = "file " + dir.File("self.xml") + " -> file " + dir.File("self.xml");
    const std::string pairChain =
        "file " + dir.File("one.xml") + " -> file " + dir.File("two.xml") + " -> file " + dir.File("one.xml");
    struct Case {
        std::string screen;
        Lines drawn;
        std::string chain;
    } cases[] = {
        {include("self.xml"), {"self draw"}, selfChain},
        {include("one.xml"), {"one draw", "two draw"}, pairChain},
        {"<Template templateName='Loop'>" +
                list("<Probe name='loop'/><TemplateInstanceControl><base "
                     "templateName='Loop'/></TemplateInstanceControl>") +
                "</Template><TemplateInstanceControl><base templateName='Loop'/></TemplateInstanceControl>",
            {"loop draw"}, "template Loop -> template Loop"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chain);
        reports.Clear();
        LoadScreen("<ControlContainer>" + list(c.screen) + "</ControlContainer>");
        EXPECT_EQ(Drawn(), c.drawn);
        ASSERT_EQ(reports.Texts().size(), 1u);
        EXPECT_NE(reports.Texts()[0].find("builds itself, nothing is built below it: " + c.chain), std::string::npos)
            << reports.Texts()[0];
    }
    // Distinct files nested past the bound stop there too.
    for (int i = 0; i < 20; ++i)
        dir.Write("deep" + std::to_string(i) + ".xml",
            list("<Probe name='deep'/>" + include("deep" + std::to_string(i + 1) + ".xml")));
    reports.Clear();
    LoadScreen("<ControlContainer>" + list(include("deep0.xml")) + "</ControlContainer>");
    EXPECT_EQ(Drawn().size(), 16u);
    ASSERT_EQ(reports.Texts().size(), 1u);
    EXPECT_NE(reports.Texts()[0].find("nests deeper than 16 files and templates"), std::string::npos);
    LoadScreen("<ControlContainer/>");
}

// Controls that build a child from a named template when they are made (a scroll dispatcher's
// hidden buttons, a switch's state, a list box's scroll bar) recursed until the stack overflowed
// when the template held the control itself. A shared template met again is reported with the
// chain of elements; a copy made anew at each step is stopped by the depth bound.
TEST_F(TemplateChildrenTest, AControlThatBuildsItsOwnTemplateIsStopped) {
    const auto screen = [](const std::string& templateBody, const std::string& instance) {
        return "<ControlContainer><FixedChildrenListControl><children><Template templateName='Loop'>"
               "<FixedChildrenListControl><children><Probe name='loop'/>" +
               templateBody + "</children></FixedChildrenListControl></Template>" + instance +
               "</children></FixedChildrenListControl></ControlContainer>";
    };
    const std::string dispatcher = "<ScrollDispatcherControl><messageReceiver name='p button dispatcher'/>"
                                   "<templates normal='Loop' hidden='Loop'/></ScrollDispatcherControl>";
    const std::string variableSwitch = "<VariableDrivenSwitchControl><variable name='loopSwitch' defaultValue='1' "
                                       "type='int' scope='local'/><states><state default='true' "
                                       "templateName='Loop'/></states></VariableDrivenSwitchControl>";
    const std::string listbox = "<ListboxControl><messageReceiver name='box'/><templates activeItemTemplate='Loop' "
                                "normalItemTemplate='Loop' scrollTemplate='Loop'/><dimensions itemDistance='10' "
                                "minActiveIndex='0' maxActiveIndex='3'/><doubleClickMessage value='pick' "
                                "receiver='null'/></ListboxControl>";
    struct Case {
        std::string what;
        std::string body;
        std::string report;
        size_t drawn;
    } cases[] = {
        {"scroll dispatcher", dispatcher,
            "builds itself, nothing is built below it: FixedChildrenListControl -> ScrollDispatcherControl -> "
            "FixedChildrenListControl",
            1},
        {"switch", variableSwitch,
            "builds itself, nothing is built below it: FixedChildrenListControl -> VariableDrivenSwitchControl -> "
            "FixedChildrenListControl",
            1},
        {"list box", listbox,
            "nests deeper than 256 controls, nothing is built below it: ... FixedChildrenListControl -> "
            "ListboxControl -> FixedChildrenListControl -> ListboxControl -> FixedChildrenListControl",
            127},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reports.Clear();
        LoadScreen(screen(c.body, c.body));
        EXPECT_EQ(Drawn().size(), c.drawn);
        EXPECT_TRUE(reports.Contains(c.report)) << (reports.Count() > 0 ? reports.Texts()[0] : "no report");
        LoadScreen("<ControlContainer/>");
    }
}

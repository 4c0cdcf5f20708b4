// The link watcher: its table of names from the links file, the target a name opens, and the
// road to the desktop's opener: one argument, no shell, no wait, failures in the log.
#include "gui/support/GuiProbe.h"
#include "gui/support/GuiTest.h"
#include "gui/support/WorkingFolder.h"

#include "core/messages/MessageServer.h"
#include "core/xml/ElementReader.h"
#include "core/xml/read/XmlDocumentRead.h"
#include "gui/framework/MouseTransparentControl.h"
#include "gui/framework/factory/ControlFactory.h"
#include "platform/system/DesktopOpener.h"
#include "platform/files/GameFolderPath.h"

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <memory>
#include <thread>

namespace {

using Lines = std::vector<std::string>;

class LinkWatcherTest : public GuiTest {
protected:
    void TearDown() override {
        platform::SetDesktopOpener(nullptr);
        if (!_oldPath.empty()) setenv("PATH", _oldPath.c_str(), 1);
        _gameFolder.reset();
        GuiTest::TearDown();
    }

    // The links file in the test's folder, which is the game's folder from then on: a screen names
    // its links file inside the game's folder.
    void LoadLinks(const std::string& links, const std::string& named = "links.xml") {
        dir.Write("links.xml", "<Links>" + links + "</Links>");
        if (!_gameFolder) _gameFolder = std::make_unique<WorkingFolder>(dir.Path());
        LoadScreen("<ControlContainer><FixedChildrenListControl><children><LinkWatcherControl links=\"" + named +
                   "\"><messageReceiver name=\"links\"/></LinkWatcherControl><ProbeSafe name=\"button\">"
                   "<position x=\"100\" y=\"100\"/><size width=\"50\" height=\"50\"/></ProbeSafe>"
                   "</children></FixedChildrenListControl></ControlContainer>");
    }
    // The player clicks a button that sends the link's name, as a screen's link button does.
    void ClickLink(const std::string& name) {
        ProbeSafeControl* button = ProbeSafeControl::Find("button");
        ASSERT_NE(button, nullptr);
        button->onRelease = [name] { SendMessage("links", name); };
        Click(120, 120);
        button->onRelease = nullptr;
        ProbeControl::journal.clear();
    }
    // The player clicks the button, whose answer builds a page of the text given: the page built.
    ObjectSmartPointer<Control> BuildOnClick(const std::string& pageXml) {
        _page = ObjectSmartPointer<XmlDocumentRead>(new XmlDocumentRead(dir.Write("page.xml", pageXml)));
        ProbeSafeControl* button = ProbeSafeControl::Find("button");
        EXPECT_NE(button, nullptr);
        if (button == nullptr) return ObjectSmartPointer<Control>();
        ObjectSmartPointer<Control> built;
        button->onRelease = [&built, this, button] {
            built = ControlFactory::CreateControl(_page->GetRoot(), ObjectWeakPointer<Control>(button));
        };
        Click(120, 120);
        button->onRelease = nullptr;
        return built;
    }
    void RecordOpens(bool succeed = true) {
        platform::SetDesktopOpener([this, succeed](const std::string& target) {
            opened.push_back(target);
            return succeed;
        });
    }
    // A stand-in "xdg-open" alone on PATH: it writes its arguments, one a line, and exits with
    // the status given.
    void FakeOpener(int status) {
        const std::string script = dir.Write("bin/xdg-open",
            "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> \"" + dir.File("args.tmp") + "\"; done\nmv \"" +
                dir.File("args.tmp") + "\" \"" + dir.File("args") + "\"\nexit " + std::to_string(status) + "\n");
        chmod(script.c_str(), 0755);
        const char* path = std::getenv("PATH");
        _oldPath = path != nullptr ? path : "/usr/bin:/bin";
        setenv("PATH", (dir.File("bin") + ":" + _oldPath).c_str(), 1);
    }
    // Frames until the condition holds, for at most a minute of a busy machine.
    bool FramesUntil(const std::function<bool()>& condition) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            Update(0.02f);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }
    bool Exists(const std::string& name) const { return access(dir.File(name).c_str(), F_OK) == 0; }

    Lines opened;

private:
    std::string _oldPath;
    std::unique_ptr<WorkingFolder> _gameFolder;
    ObjectSmartPointer<XmlDocumentRead> _page;
};

TEST_F(LinkWatcherTest, ALinkNameOpensItsLastTargetAndAnyOtherMessageIsReported) {
    RecordOpens();
    LoadLinks("<link name=\"home\" value=\"https://example.org/\"/><note/>"
              "<link name=\"home\" value=\"https://example.org/second\"/>"
              "<link name=\"mail\" value=\"mailto:fish@example.org\"/>");
    ClickLink("home");
    ClickLink("mail");
    EXPECT_EQ(opened, (Lines{"https://example.org/second", "mailto:fish@example.org"}));
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();

    ClickLink("nowhere");
    EXPECT_EQ(opened.size(), 2u) << "opens nothing";
    ASSERT_EQ(reports.Count(), 1u);
    EXPECT_NE(reports.Texts()[0].find("nowhere"), std::string::npos) << reports.Texts()[0];

    // It takes no mouse input and draws nothing.
    Click(400, 300);
    Draw();
    EXPECT_TRUE(DrawnQuads().empty());
    EXPECT_EQ(reports.Count(), 1u);
}

TEST_F(LinkWatcherTest, ALinkWithoutItsTargetIsReportedAndLeftOut) {
    RecordOpens();
    LoadLinks("<link name=\"home\"/><link name=\"shop\" value=\"https://example.org/shop\"/>");
    ASSERT_FALSE(ReportLines().empty());
    EXPECT_EQ(ReportLines().front(), "Assertion failed: _object != NULL");
    EXPECT_NE(lines.Texts().at(0).find("attribute \"value\" is missing"), std::string::npos) << lines.Texts()[0];
    ClickLink("shop");
    EXPECT_EQ(opened, (Lines{"https://example.org/shop"}));
}

TEST_F(LinkWatcherTest, AFailedOpenWritesTheErrorLine) {
    RecordOpens(false);
    LoadLinks("<link name=\"home\" value=\"https://example.org/\"/>");
    ClickLink("home");
    EXPECT_NE(LogText().find("ShellExecuteEx failed!"), std::string::npos) << LogText();
    EXPECT_TRUE(reports.Texts().empty()) << "logged, no report";
}

// The desktop's opener runs programs and opens any file: only web and mail addresses reach it.
TEST_F(LinkWatcherTest, OnlyWebAndMailAddressesAreOpened) {
    RecordOpens();
    const char* const notWeb = "it is not a web or mail address (http, https or mailto)";
    const struct Case {
        const char* target;
        const char* refusal;  // nullptr: opened
    } cases[] = {
        {"https://example.org/", nullptr},
        {"HTTP://example.org/", nullptr},
        {"mailto:fish@example.org", nullptr},
        {"docs\\manual.html", notWeb},
        {"start.lua", notWeb},
        {"file:///etc/passwd", notWeb},
        {"javascript:alert(1)", notWeb},
        {"smb://host/share", notWeb},
        {"/usr/bin/xterm", notWeb},
        {"..\\..\\bin\\sh", notWeb},
        {"C:\\Windows\\notepad.exe", notWeb},
    };
    std::string links;
    for (size_t i = 0; i < std::size(cases); ++i)
        links += "<link name=\"l" + std::to_string(i) + "\" value=\"" + cases[i].target + "\"/>";
    LoadLinks(links);
    ASSERT_TRUE(reports.Texts().empty()) << reports.Texts().front();
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        opened.clear();
        reports.Clear();
        ClickLink("l" + std::to_string(i));
        if (c.refusal == nullptr) {
            EXPECT_EQ(opened, (Lines{c.target})) << c.target;
            EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
            continue;
        }
        EXPECT_TRUE(opened.empty()) << c.target;
        ASSERT_EQ(reports.Count(), 1u) << c.target;
        const std::string& text = reports.Texts()[0];
        EXPECT_NE(text.find("The link \"l" + std::to_string(i) + "\" of links.xml" + " is not opened: " + c.refusal),
            std::string::npos)
            << text;
        EXPECT_NE(text.find(std::string("target \"") + c.target + "\""), std::string::npos) << text;
    }
}

// A screen shown or a script run can send a link's name with no click: nothing opens then, and
// the report says why.
TEST_F(LinkWatcherTest, ALinkOpensOnlyOnThePlayersClick) {
    RecordOpens();
    LoadLinks("<link name=\"home\" value=\"https://example.org/\"/>");
    SendMessage("links", "home");
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(reports.Contains("The link \"home\" of links.xml is not opened: no click of the player asked for it"));
    reports.Clear();
    // Nor from the next frame, as a timed message or a screen's start would send it.
    Update(0.02f);
    EXPECT_TRUE(opened.empty());
    ClickLink("home");
    EXPECT_EQ(opened, (Lines{"https://example.org/"}));
}

// A click that builds a page is no click on the page's link: what the page sends as it is built
// (its creation messages, posted ones too) opens nothing; the clicked control's own message does.
TEST_F(LinkWatcherTest, APageAClickBuildsOpensNoLinkOfItsOwn) {
    RecordOpens();
    LoadLinks("<link name=\"home\" value=\"https://example.org/\"/>");
    ObjectSmartPointer<Control> built = BuildOnClick(
        "<FixedChildrenListControl><children><CreationMessageDefinition><construction receiver=\"links\" "
        "message=\"home\"/><destruction receiver=\"null\" message=\"\"/></CreationMessageDefinition>"
        "<CreationMessageDefinition><construction receiver=\"post:links\" message=\"home\"/><destruction "
        "receiver=\"null\" message=\"\"/></CreationMessageDefinition></children></FixedChildrenListControl>");
    EXPECT_NE(built, nullptr);
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(reports.Count(), 2u) << ::testing::PrintToString(reports.Texts());
    EXPECT_TRUE(reports.Contains("no click of the player asked for it"));
    reports.Clear();
    built = nullptr;
    ClickLink("home");
    EXPECT_EQ(opened, (Lines{"https://example.org/"}));
}

// A control that sends its message as it is built, as controls of the layers above do (a layered
// animation's or a level item's script run at its start, the cup's word to the dialog).
class SendsWhenBuilt : public MouseTransparentControl {
public:
    SendsWhenBuilt(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
        : MouseTransparentControl(parent, xe) {
        const ElementReader reader(xe);
        SendMessage(reader.GetString("receiver"), reader.GetString("message"));
    }
    void Draw() override {}
    void Update(float) override {}
};

// A control a click builds is no click on a link either: what it sends from its own construction,
// outside any definition, opens nothing.
TEST_F(LinkWatcherTest, AControlAClickBuildsOpensNoLinkAsItIsBuilt) {
    ControlFactory::RegisterControl("SendsWhenBuilt", ControlFactory::Create<SendsWhenBuilt>);
    RecordOpens();
    LoadLinks("<link name=\"home\" value=\"https://example.org/\"/>");
    EXPECT_NE(BuildOnClick("<SendsWhenBuilt receiver=\"links\" message=\"home\"/>"), nullptr);
    ControlFactory::UnregisterControl("SendsWhenBuilt");
    EXPECT_TRUE(opened.empty()) << opened.front();
    EXPECT_EQ(reports.Count(), 1u) << ::testing::PrintToString(reports.Texts());
    EXPECT_TRUE(reports.Contains("The link \"home\" of links.xml is not opened: no click of the player asked for it"));
    reports.Clear();
}

// The links file is named by a screen, which may come from a download: one outside the game's
// folder is refused at its attribute and nothing of it is read.
TEST_F(LinkWatcherTest, ALinksFileOutsideTheGamesFolderIsNotRead) {
    RecordOpens();
    platform::RemoveGameFolder(dir.Path());
    const std::string outside =
        dir.Write("outside/links.xml", "<Links><link name=\"home\" value=\"https://example.org/\"/></Links>");
    dir.Write("game/keep.txt", "");
    const struct Case {
        std::string named;
        std::string refusal;
    } cases[] = {
        {outside, "is absolute"},
        {"../outside/links.xml", "climbs out of the game's folder with \"..\""},
    };
    const WorkingFolder gameFolder(dir.File("game"));
    for (const Case& c : cases) {
        opened.clear();
        const size_t logged = LogText().size();
        LoadScreen("<ControlContainer><LinkWatcherControl links=\"" + c.named +
                   "\"><messageReceiver name=\"links\"/></LinkWatcherControl></ControlContainer>");
        SendMessage("links", "home");
        EXPECT_TRUE(opened.empty()) << c.named;
        const std::string expected =
            "element ControlContainer/LinkWatcherControl, attribute \"links\": the links file \"" + c.named + "\" " +
            c.refusal + " and is not read";
        const std::string log = LogText().substr(logged);
        EXPECT_NE(log.find(expected), std::string::npos) << log;
    }
}

// No shell sees the target: blanks, quotes, ";" and a command substitution arrive as one
// argument, and the substitution never runs.
TEST_F(LinkWatcherTest, TheTargetReachesTheOpenerAsOneArgument) {
    FakeOpener(0);
    const std::string target = "https://example.org/a b;\"c\" 'd' $(touch " + dir.File("pwned") + ")";
    LoadLinks("<link name=\"tricky\" value=\"" + std::string("https://example.org/a b;&quot;c&quot; 'd' $(touch ") +
              dir.File("pwned") + ")\"/>");
    ClickLink("tricky");
    ASSERT_TRUE(FramesUntil([&] { return Exists("args"); }));
    EXPECT_EQ(dir.Read("args"), target + "\n");
    EXPECT_FALSE(Exists("pwned"));
    EXPECT_EQ(LogText().find("ShellExecuteEx failed!"), std::string::npos);
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

// The frame does not wait for the opener: one that ends in failure is found by a later update.
// An opener that cannot be started fails at once.
TEST_F(LinkWatcherTest, AnOpenerThatFailsIsFoundWithoutWaiting) {
    FakeOpener(3);
    LoadLinks("<link name=\"home\" value=\"https://example.org/\"/>");
    ClickLink("home");
    ASSERT_TRUE(FramesUntil([&] { return LogText().find("ShellExecuteEx failed!") != std::string::npos; }));
    EXPECT_TRUE(Exists("args"));

    setenv("PATH", dir.File("empty").c_str(), 1);
    const size_t logged = LogText().size();
    ClickLink("home");
    EXPECT_NE(LogText().find("ShellExecuteEx failed!", logged), std::string::npos) << LogText();
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

}  // namespace

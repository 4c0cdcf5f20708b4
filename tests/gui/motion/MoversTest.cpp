// The movers on the GUI harness: the arrival report and its protocol, the zoom mover's move,
// jumps and zooms, the in-out mover's timing and its hold on the keys, the steady mover's exact
// landing, the state-driven mover's turns and its hiding, and the movers' faults.
#include "gui/motion/MotionFixture.h"

#include "core/storage/PermanentStorage.h"
#include "engine/window/ApplicationHooks.h"
#include "gui/motion/InOutMovingControl.h"
#include "gui/motion/MovingControl.h"
#include "gui/motion/SmartMoveControl.h"
#include "gui/motion/ZoomAndMoveControl.h"

namespace {

// A block that zooms from 1 at "in" (100, 100) to 0.5 at "out" (300, 100) in one second.
std::string ZoomMover(int x, const std::string& path = "Ease", const std::string& zoom = "zoom=\"1\"",
    const std::string& zooms = "<zoom name=\"in\" value=\"1\"/><zoom name=\"out\" value=\"0.5\"/>") {
    return "<ZoomAndMoveControl time=\"1\" " + zoom + ">" + MotionFixture::At(x, 100) +
           "<messageReceiver name=\"mover\"/>"
           "<namedPositions><position name=\"in\" x=\"100\" y=\"100\"/><position name=\"out\" x=\"300\" y=\"100\"/>"
           "</namedPositions><namedZooms>" +
           zooms + "</namedZooms><path templateName=\"" + path +
           "\"/>"
           "<children>" +
           MotionFixture::Picture("block", 0, 0) + "</children></ZoomAndMoveControl>";
}

// The same way as an in-out mover, in half a second; a probe that takes keys rides on it.
std::string InOutMover(int x) {
    return "<InOutMovingControl time=\"0.5\">" + MotionFixture::At(x, 100) +
           "<messageReceiver name=\"mover\"/>"
           "<namedPositions><position name=\"in\" x=\"100\" y=\"100\"/><position name=\"out\" x=\"300\" y=\"100\"/>"
           "</namedPositions><path templateName=\"Ease\"/><children>" +
           MotionFixture::Picture("block", 0, 0) + MotionFixture::Safe("rider", 0, 0, 40, 20) +
           "</children></InOutMovingControl>";
}

// The application's running flag, for the movers that go.
class Application : public ApplicationHooks {
public:
    explicit Application(bool running) : _running(running) { SetApplicationHooks(this); }
    ~Application() override { SetApplicationHooks(nullptr); }
    void Activate() override {}
    void Deactivate() override {}
    bool IsLoading() const override { return false; }
    void RequestRedraw() override {}
    void StopRunning() override { _running = false; }
    bool IsRunning() const override { return _running; }

private:
    bool _running;
};

class MoversTest : public MotionFixture {
protected:
    void Report(const std::string& mover, const std::string& receiver, const std::string& message) {
        SendMessage(mover, "report arrival to " + receiver);
        SendMessage(mover, "set arrival message " + message);
    }
};

}  // namespace

TEST_F(MoversTest, TheArrivalIsReportedOnceOnTheUpdateThatReachesTheEnd) {
    ProbeReceiver& players = Receiver("Players dispatcher");
    LoadScreen(Page(ZoomMover(300, "Ease", "zoom=\"0.5\"")));
    auto* mover = Find<ZoomAndMoveControl>("mover");
    ASSERT_TRUE(mover != nullptr);
    EXPECT_EQ(mover->GetFraction(), 1.0f);
    EXPECT_EQ(Drawn(), (Lines{"block 300,100 255"}));
    EXPECT_EQ(Pictures().at(0).right - Pictures().at(0).left, 20) << "the zoom of \"out\"";

    SendMessage("mover", "report arrival to Players dispatcher");
    SendMessage("mover", "set arrival message Players list out");
    SendMessage("mover", "move to in");
    for (int i = 0; i < 3; ++i) Update(0.25f);
    EXPECT_TRUE(players.received.empty());
    EXPECT_FLOAT_EQ(mover->GetFraction(), 0.25f);
    Update(0.25f);
    EXPECT_EQ(players.received, (Lines{"Players list out"}));
    EXPECT_EQ(mover->GetReportArrivalTo(), "");
    EXPECT_EQ(mover->GetArrivalMessage(), "");
    EXPECT_EQ(Drawn(), (Lines{"block 100,100 255"}));
    EXPECT_EQ(Pictures().at(0).right - Pictures().at(0).left, 40);

    SendMessage("mover", "move to out");
    for (int i = 0; i < 5; ++i) Update(0.25f);
    EXPECT_EQ(players.received.size(), 1u) << "the report is one-shot";

    // Resting at "out", a move there arrives at the next update.
    Report("mover", "Players dispatcher", "again");
    SendMessage("mover", "move to out");
    EXPECT_EQ(players.received.size(), 1u);
    Update(0.25f);
    EXPECT_EQ(players.received, (Lines{"Players list out", "again"}));
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

// Every mover is at rest, and in place, before its report goes: a receiver may chain the next move
// from inside the report. A mover that stopped after its report would drop the chained move.
TEST_F(MoversTest, AReceiverMayStartTheNextMoveFromInsideTheReport) {
    ProbeReceiver& dispatcher = Receiver("dispatcher");
    dispatcher.onMessage = [this](const std::string& message) {
        if (message != "out") return;
        Report("mover", "dispatcher", "back");
        SendMessage("mover", "move to in");
    };
    // Each takes at most a second from "in" (100, 100) to "out" (300, 100).
    const std::string movers[] = {
        ZoomMover(100),
        InOutMover(100),
        "<MovingControl speed=\"200\">" + At(100, 100) +
            "<messageReceiver name=\"mover\"/><namedPositions><position name=\"in\" x=\"100\" y=\"100\"/>"
            "<position name=\"out\" x=\"300\" y=\"100\"/></namedPositions><children>" +
            Picture("block", 0, 0) + "</children></MovingControl>",
    };
    for (const std::string& mover : movers) {
        const std::string name = mover.substr(1, mover.find(' ') - 1);
        LoadFresh(Page(mover));
        dispatcher.received.clear();  // a failed mover's pending report, delivered as it went
        Report("mover", "dispatcher", "out");
        SendMessage("mover", "move to out");
        Update(1.0f);
        EXPECT_EQ(dispatcher.received, (Lines{"out"})) << name;
        EXPECT_EQ(Drawn(), (Lines{"block 300,100 255"})) << name;
        Update(0.5f);
        Update(0.5f);
        EXPECT_EQ(dispatcher.received, (Lines{"out", "back"})) << name;
        EXPECT_EQ(Drawn(), (Lines{"block 100,100 255"})) << name;
        EXPECT_TRUE(reports.Texts().empty()) << name << ": " << reports.Texts().front();
    }
}

TEST_F(MoversTest, AMessageDuringAMoveSendsThePendingReportStopsAndTheNextMoveStartsThere) {
    ProbeReceiver& log = Receiver("log");
    LoadScreen(Page(ZoomMover(100)));
    auto* mover = Find<ZoomAndMoveControl>("mover");
    ASSERT_TRUE(mover != nullptr);
    Report("mover", "log", "arrived");
    SendMessage("mover", "move to out");
    Update(0.5f);
    const FPoint halfway = mover->GetCurrentPosition();
    EXPECT_GT(halfway.GetX(), 100.0f);
    EXPECT_LT(halfway.GetX(), 300.0f);

    SendMessage("mover", "move to in");
    EXPECT_EQ(log.received, (Lines{"arrived"})) << "delivered as if it had arrived";
    EXPECT_TRUE(mover->IsMoving()) << "the new move";
    EXPECT_EQ(mover->GetCurrentPosition(), halfway);
    Update(0.25f);
    EXPECT_FLOAT_EQ(mover->GetFraction(), 0.25f) << "from the point reached";

    // A message that is no mover's own stops the move all the same, and is reported.
    SendMessage("mover", "hello");
    EXPECT_FALSE(mover->IsMoving());
    EXPECT_EQ(reports.Count(), 1u);
}

TEST_F(MoversTest, StrictlyJumpsInTheSameFrameAndReportsAtTheNextUpdate) {
    ProbeReceiver& log = Receiver("log");
    LoadScreen(Page(ZoomMover(300)));
    Report("mover", "log", "in");
    SendMessage("mover", "move to in strictly");
    EXPECT_EQ(Drawn(), (Lines{"block 100,100 255"}));
    EXPECT_EQ(Pictures().at(0).right - Pictures().at(0).left, 40) << "the zoom of \"in\"";
    EXPECT_TRUE(log.received.empty());
    Update(0.01f);
    EXPECT_EQ(log.received, (Lines{"in"}));

    Report("mover", "log", "out");
    SendMessage("mover", "move to out strictly");
    EXPECT_EQ(Drawn(), (Lines{"block 300,100 255"}));
    Update(0.01f);
    EXPECT_EQ(log.received, (Lines{"in", "out"}));
    SendMessage("mover", "move to middle");
    EXPECT_EQ(ReportLines(), (Lines{"Assertion failed: false"}));
}

TEST_F(MoversTest, OneZoomServesBothAxesAndOneAxisAloneIsReported) {
    LoadScreen(Page(
        ZoomMover(100, "Ease", "zoom=\"0.8\"", "<zoom name=\"in\" value=\"0.8\"/><zoom name=\"out\" value=\"1.0\"/>")));
    auto picture = Pictures().at(0);
    EXPECT_FLOAT_EQ(picture.right - picture.left, 32.0f);
    EXPECT_FLOAT_EQ(picture.top - picture.bottom, 16.0f);
    SendMessage("mover", "move to out");
    Update(1.0f);
    picture = Pictures().at(0);
    EXPECT_FLOAT_EQ(picture.right - picture.left, 40.0f);
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();

    LoadFresh(Page(ZoomMover(100, "Ease", "xZoom=\"1\"",
        "<zoom name=\"in\" xValue=\"1\" yValue=\"1\"/>"
        "<zoom name=\"out\" xValue=\"0.5\" yValue=\"0.5\"/>")));
    EXPECT_EQ(ReportLines(), (Lines{"Assertion failed: false"}));
}

// A key at 0 or 1 would stand on the curve's own end key and make the curve 0 / 0 there: it is
// reported and left out, so the mover still arrives exactly.
TEST_F(MoversTest, APathKeyAtEitherEndIsReportedAndLeftOut) {
    for (float time : {0.0f, 1.0f}) {
        reports.Clear();
        const std::string name = "Edge" + std::to_string(int(time));
        LoadFresh(Page(PathTemplate(name, {{time, 0.3f}, {0.5f, 0.5f}}) + ZoomMover(100, name)));
        EXPECT_EQ(ReportLines(), (Lines{"Assertion failed: 0.0f < time && time < 1.0f"})) << time;
        SendMessage("mover", "move to out");
        Update(1.0f);
        EXPECT_EQ(Drawn(), (Lines{"block 300,100 255"})) << time;
        SendMessage("mover", "move to in");
        Update(1.0f);
        EXPECT_EQ(Drawn(), (Lines{"block 100,100 255"})) << time;
        EXPECT_EQ(reports.Count(), 1u) << time << ": " << reports.Texts().back();
    }
}

// Placed at neither of its points, a mover reports it and starts from the nearer one; it used to
// start from an unset fraction.
TEST_F(MoversTest, AMoverPlacedAtNeitherPointStartsFromTheNearerOne) {
    ProbeReceiver& log = Receiver("log");
    for (bool zoom : {true, false}) {
        LoadFresh(Page(zoom ? ZoomMover(290) : InOutMover(290)));
        log.received.clear();  // the last mover's report, delivered as it went
        EXPECT_EQ(ReportLines(), (Lines{"Assertion failed: false"})) << zoom;
        reports.Clear();
        EXPECT_EQ(Drawn(), (Lines{"block 300,100 255"})) << zoom;
        Report("mover", "log", "out");
        SendMessage("mover", "move to out");
        Update(0.01f);
        EXPECT_EQ(log.received, (Lines{"out"})) << zoom << ": already there";
        Report("mover", "log", "in");
        SendMessage("mover", "move to in");
        Update(0.25f);
        EXPECT_TRUE(log.received.size() == 1u) << zoom << ": the whole way to go";
        EXPECT_TRUE(reports.Texts().empty()) << zoom << ": " << reports.Texts().front();
    }
}

TEST_F(MoversTest, AGoingMoverDeliversItsReportWhileTheGameRunsAndNothingAtShutdown) {
    ProbeReceiver& log = Receiver("log");
    const std::string screen = Page(ZoomMover(100));
    {
        Application application(true);
        LoadScreen(screen);
        Report("mover", "log", "gone");
        LoadScreen(Page(""));
        EXPECT_EQ(log.received, (Lines{"gone"}));
        EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();

        LoadScreen(screen);
        SendMessage("mover", "report arrival to log");
        LoadScreen(Page(""));
        EXPECT_EQ(ReportLines(), (Lines{"Assertion failed: _reportArrivalTo == \"\" && _arrivalMessage == \"\""}));
    }
    reports.Clear();
    Application application(true);
    LoadScreen(screen);
    Report("mover", "log", "never");
    SendMessage("mover", "move to out");
    application.StopRunning();
    LoadScreen(Page(""));
    EXPECT_EQ(log.received, (Lines{"gone"}));
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

TEST_F(MoversTest, AnInOutMoverTakesItsTimeAndKeepsKeysFromItsChildrenWhileMoving) {
    ProbeReceiver& log = Receiver("log");
    LoadScreen(Page(InOutMover(100)));
    ProbeSafeControl::Find("rider")->takesKeys = true;
    Report("mover", "log", "out");
    SendMessage("mover", "move to out");
    Key(13);
    for (int i = 0; i < 3; ++i) Update(0.125f);
    Key(13);
    EXPECT_TRUE(Journal().empty()) << "no key during the move";
    EXPECT_TRUE(log.received.empty());
    const Lines drawn = Drawn();
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_NE(drawn[0], "block 100,100 255");
    EXPECT_NE(drawn[0], "block 300,100 255");
    Update(0.125f);
    EXPECT_EQ(log.received, (Lines{"out"}));
    EXPECT_EQ(Drawn(), (Lines{"block 300,100 255"}));
    Key(13);
    EXPECT_EQ(Journal(), (Lines{"rider key 13"}));
    Update(0.125f);
    EXPECT_EQ(log.received.size(), 1u);
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();

    // Nothing else may move it during a move.
    SendMessage("mover", "move to in");
    Update(0.125f);
    Find<InOutMovingControl>("mover")->MoveToScreenPosition(10, 10);
    Update(0.125f);
    EXPECT_EQ(ReportLines(), (Lines{"Assertion failed: currentPos.Round() == GetInParentPos()"}));
}

// The draw keeps every control's screen position; a mover's update must drop them, so a press
// before the next draw finds its rider where the mover put it.
TEST_F(MoversTest, ARiderIsHitWhereItsMoverPutItBeforeTheNextDraw) {
    LoadScreen(Page(InOutMover(300)));
    MoveTo(310, 110);
    Draw();
    SendMessage("mover", "move to in");
    Update(0.5f);
    Journal();
    Click(310, 110);
    Click(110, 110);
    // Where it stood, the mouse has left it; where it stands, it takes the click.
    EXPECT_EQ(Journal(), (Lines{"rider hover lost", "rider release", "rider press", "rider release inside"}));
    EXPECT_EQ(Find<InOutMovingControl>("mover")->GetInParentPos(), Point(100, 100));
}

TEST_F(MoversTest, ASteadyMoverLandsExactlyOnItsTarget) {
    ProbeReceiver& log = Receiver("log");
    LoadScreen(Page("<MovingControl speed=\"100\">" + At(0, 0) +
                    "<messageReceiver name=\"mover\"/><namedPositions><position name=\"far\" x=\"300\" y=\"400\"/>"
                    "<position name=\"home\" x=\"0\" y=\"0\"/></namedPositions><children>" +
                    Picture("block", 0, 0) + "</children></MovingControl>"));
    auto* mover = Find<MovingControl>("mover");
    ASSERT_TRUE(mover != nullptr);
    Report("mover", "log", "far");
    SendMessage("mover", "move to far");
    for (int i = 0; i < 9; ++i) Update(0.5f);
    EXPECT_TRUE(log.received.empty());
    EXPECT_EQ(Drawn(), (Lines{"block 270,360 255"}));
    Update(0.5f);
    EXPECT_EQ(log.received, (Lines{"far"}));
    EXPECT_EQ(mover->GetCurrentPosition(), FPoint(300, 400));
    EXPECT_EQ(Drawn(), (Lines{"block 300,400 255"}));

    Report("mover", "log", "still far");
    SendMessage("mover", "move to far");
    Update(0.5f);
    EXPECT_EQ(log.received, (Lines{"far", "still far"})) << "a move to where it stands arrives at the next update";

    // A report message during a move stops it where it stands, after the pending report.
    Report("mover", "log", "home");
    SendMessage("mover", "move to home");
    Update(0.5f);
    SendMessage("mover", "report arrival to log");
    EXPECT_EQ(log.received.back(), "home");
    Update(0.5f);
    EXPECT_EQ(Drawn(), (Lines{"block 270,360 255"}));
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();

    SendMessage("mover", "move to nowhere");
    Update(0.5f);
    EXPECT_EQ(ReportLines(), (Lines{"Assertion failed: i != _positions.end()"}));
    EXPECT_EQ(Drawn(), (Lines{"block 270,360 255"}));
    SendMessage("mover", "set arrival message done");  // a half-set report would be reported when it goes
}

// A time or a speed that is not above 0 is reported; the move then takes one step, where it
// would otherwise run the wrong way and never arrive.
TEST_F(MoversTest, AMoverWithoutAPositiveTimeOrSpeedArrivesInOneStep) {
    ProbeReceiver& log = Receiver("log");
    struct Case {
        const char* mover;
        const char* check;
    } cases[] = {
        {"<InOutMovingControl time=\"-1\"><position x=\"100\" y=\"100\"/><messageReceiver name=\"mover\"/>"
         "<namedPositions><position name=\"in\" x=\"100\" y=\"100\"/><position name=\"out\" x=\"300\" y=\"100\"/>"
         "</namedPositions><path templateName=\"Ease\"/>",
            "Assertion failed: _totalTime > 0"},
        {"<MovingControl speed=\"-5\"><position x=\"100\" y=\"100\"/><messageReceiver name=\"mover\"/>"
         "<namedPositions><position name=\"out\" x=\"300\" y=\"100\"/></namedPositions>",
            "Assertion failed: _speed > 0"},
    };
    for (const Case& test : cases) {
        reports.Clear();
        log.received.clear();
        const std::string mover = test.mover;
        const std::string name = mover.substr(1, mover.find(' ') - 1);
        LoadFresh(Page(mover + "<children>" + Picture("block", 0, 0) + "</children></" + name + ">"));
        EXPECT_EQ(ReportLines(), (Lines{test.check})) << name;
        Report("mover", "log", "out");
        SendMessage("mover", "move to out");
        Update(0.1f);
        EXPECT_EQ(log.received, (Lines{"out"})) << name;
        EXPECT_EQ(Drawn(), (Lines{"block 300,100 255"})) << name;
    }
}

namespace {

// Slides from "out" (0, 0) to "in" (100, 0) in one second, hiding after two idle seconds; a probe
// rides on it at (0, 0), 20 x 20.
const std::string kSmartMover =
    "<SmartMoveControl time=\"1\" hideOut=\"2\" pathTemplate=\"Ease\"><stateVariable name=\"panel\"/>"
    "<position x=\"0\" y=\"0\"/><inPosition x=\"100\" y=\"0\"/><children>"
    "<StaticTextureControl><texture textureId=\"block\"/></StaticTextureControl>"
    "<ProbeSafe name=\"rider\"><size width=\"20\" height=\"20\"/></ProbeSafe></children></SmartMoveControl>";

}  // namespace

TEST_F(MoversTest, AStateDrivenMoverFollowsItsVariableAndTurnsRoundMidway) {
    PermanentStorage::SetLocalString("panel", "in");
    LoadScreen(Page(kSmartMover));
    EXPECT_EQ(PermanentStorage::GetLocalString("panel"), "out") << "set when it is built";
    EXPECT_EQ(Drawn(), (Lines{"block 0,0 255"}));
    PermanentStorage::SetLocalString("panel", "in");
    Update(0.25f);  // sees the variable
    Update(0.25f);
    EXPECT_EQ(Drawn(), (Lines{"block 25,0 255"}));
    Update(0.25f);
    PermanentStorage::SetLocalString("panel", "out");
    Update(0.25f);  // 0.75 s on the way in, then turned round
    EXPECT_EQ(Drawn(), (Lines{"block 75,0 255"}));
    Update(0.25f);
    Update(0.25f);
    EXPECT_EQ(Drawn(), (Lines{"block 25,0 255"}));
    Update(0.25f);
    EXPECT_EQ(Drawn(), (Lines{"block 0,0 255"})) << "as long back as it had run";
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

TEST_F(MoversTest, AStateDrivenMoverHidesAfterTheMouseRestsElsewhereAndAMoveBringsItBack) {
    LoadScreen(Page(kSmartMover));
    PermanentStorage::SetLocalString("panel", "in");
    for (int i = 0; i < 5; ++i) Frame(0.25f);
    EXPECT_EQ(Drawn(), (Lines{"block 100,0 255"}));
    MoveTo(600, 400);
    for (int i = 0; i < 7; ++i) Frame(0.25f);  // the root's moves at the same point are no movement
    EXPECT_EQ(Drawn(), (Lines{"block 100,0 255"}));
    Frame(0.25f);  // two seconds after the movement
    Frame(0.25f);
    EXPECT_NE(Drawn(), (Lines{"block 100,0 255"})) << "on its way out";
    for (int i = 0; i < 4; ++i) Frame(0.25f);
    EXPECT_EQ(Drawn(), (Lines{"block 0,0 255"}));
    EXPECT_EQ(PermanentStorage::GetLocalString("panel"), "in") << "hiding leaves the variable";

    MoveTo(610, 400);
    for (int i = 0; i < 5; ++i) Frame(0.25f);
    EXPECT_EQ(Drawn(), (Lines{"block 100,0 255"}));
    // Resting over its child, it stays.
    MoveTo(110, 10);
    for (int i = 0; i < 20; ++i) Frame(0.25f);
    EXPECT_EQ(Drawn(), (Lines{"block 100,0 255"}));
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

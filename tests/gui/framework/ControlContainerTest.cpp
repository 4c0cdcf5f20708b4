/*
 * Tests the screen container by building a one-element screen whose only child is a probe control
 * that writes each call it receives into a shared journal. SetUp registers the probe under the
 * factory name "Probe" before the container parses the element. It then clears the journal, so
 * entries made while building do not count. TearDown drops the container and the global root
 * before the name is unregistered. Each test drives a container entry point and compares the
 * journal or the captured reports with what the child should have seen.
 */
#include "gui/support/GuiProbe.h"
#include "core/messages/MessageServer.h"
#include "gui/framework/ControlContainer.h"
#include "gui/framework/factory/ControlFactory.h"
#include "support/CapturedReports.h"

#include <gtest/gtest.h>

namespace {

using Lines = std::vector<std::string>;

class ControlContainerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ProbeControl::Reset();
        ControlFactory::RegisterControl("Probe", ControlFactory::Create<ProbeControl>);
        screen = Element("ControlContainer", {Element("Probe")});
        // The container reads its children from the element at construction, so the "Probe"
        // registration above must come first.
        container = ObjectSmartPointer<ControlContainer>(new ControlContainer(ObjectWeakPointer<XmlElement>(screen)));
        ProbeControl::journal.clear();
    }
    void TearDown() override {
        container = nullptr;
        rootControlContainer = nullptr;
        ControlFactory::UnregisterControl("Probe");
        ProbeControl::Reset();
    }

    ObjectSmartPointer<XmlElement> screen;
    ObjectSmartPointer<ControlContainer> container;
};

}  // namespace

// A step above one reaches the child as 1.00, and a step of zero is still passed on but reported:
// 2.5 gives "update 1.00", 0.25 passes unchanged, and 0.0 gives "update 0.00" plus one assertion
// report.
TEST_F(ControlContainerTest, UpdateClampsTheStepAndReportsANonPositiveOne) {
    CapturedReports reports;
    container->Update(2.5f);
    container->Update(0.25f);
    EXPECT_EQ(reports.Count(), 0u);
    container->Update(0.0f);
    EXPECT_TRUE(reports.Contains("Assertion failed: dt > 0"));
    EXPECT_EQ(ProbeControl::journal, (Lines{"update 1.00", "update 0.25", "update 0.00"}));
}

TEST_F(ControlContainerTest, PostedMessagesArriveWhenTheDispatchEnds) {
    ProbeReceiver shop("Shop");
    // Runs inside the child's update, so both messages are posted while the container is still
    // dispatching.
    ProbeControl::onUpdate = [&] {
        SendMessage("post:Shop", "in");
        SendMessage("post:Shop", "again");
        EXPECT_TRUE(shop.received.empty());  // not while the tree is still inside the update
    };
    container->Update(0.1f);
    EXPECT_EQ(shop.received, (Lines{"in", "again"}));

    // Messages posted outside any dispatch wait for the next container operation.
    SendMessage("post:Shop", "later");
    // Still two: a message posted between container calls is held until the next entry point runs,
    // here Draw.
    EXPECT_EQ(shop.received.size(), 2u);
    container->Draw();
    EXPECT_EQ(shop.received.back(), "later");
}

TEST_F(ControlContainerTest, APostedMessageMayReplaceTheScreen) {
    // The container is moved into the global root so the receiver's handler can release the last
    // reference while Update is still running on it.
    rootControlContainer = container;
    container = nullptr;
    ProbeReceiver loader("Loader");
    loader.onMessage = [](const std::string&) { rootControlContainer = nullptr; };
    ProbeControl::onUpdate = [] { SendMessage("post:Loader", "next screen"); };
    rootControlContainer->Update(0.1f);  // the container is destroyed inside its own entry point
    EXPECT_TRUE(rootControlContainer == NULL);
    EXPECT_EQ(ProbeControl::journal.back(), "destroyed");
}

// With the last pointer position at 10,20, a negative KeyPress argument becomes a key event with
// its magnitude (-13 gives "key 13"). A non-negative one becomes a character event, zero included.
// MouseWheel "true" and "false" give wheel up and down.
TEST_F(ControlContainerTest, KeysCharactersAndWheelBecomeEventsAtTheLastPosition) {
    CapturedReports reports;
    container->OnMouseMove(10, 20);
    ProbeControl::journal.clear();
    struct Case {
        const char* name;
        const char* argument;
        const char* seen;
    };
    const Case cases[] = {
        {"KeyPress", "-13", "key 13"},
        {"KeyPress", "65", "char 65"},
        {"KeyPress", "0", "char 0"},
        {"MouseWheel", "true", "wheel up"},
        {"MouseWheel", "false", "wheel down"},
    };
    for (const Case& c : cases) {
        ProbeControl::journal.clear();
        container->OnMessage(Message(c.name, c.argument));
        EXPECT_EQ(ProbeControl::journal, (Lines{c.seen})) << c.name << " " << c.argument;
    }
    EXPECT_EQ(reports.Count(), 0u);

    ProbeControl::journal.clear();
    // Both negative values lie outside the key range the assertion below names, and "Other" is a
    // message name with no event. After these three messages the journal holds two lines.
    container->OnMessage(Message("KeyPress", "-300"));
    container->OnMessage(Message("KeyPress", "-2147483648"));
    container->OnMessage(Message("Other", "1"));
    EXPECT_TRUE(reports.Contains("Assertion failed: 1 <= code && code <= 255"));
    EXPECT_EQ(ProbeControl::journal.size(), 2u);
}

// While a capturing control holds the button, each press or release also sends it a "captured
// move" to the press point. The release then gives a plain move so the tree sees the pointer
// again.
TEST_F(ControlContainerTest, PressCaptureAndRelease) {
    ProbeControl::capturePresses = true;
    container->OnMouseDown(5, 6);
    EXPECT_EQ(ProbeControl::journal, (Lines{"move 5,6", "down", "captured move 5,6"}));

    ProbeControl::journal.clear();
    container->OnMouseDown(5, 6);  // still down: only the synthetic move
    EXPECT_EQ(ProbeControl::journal, (Lines{"captured move 5,6"}));

    ProbeControl::journal.clear();
    container->OnMouseUp(7, 8);
    EXPECT_EQ(ProbeControl::journal, (Lines{"captured move 7,8", "up", "move 7,8"}));

    ProbeControl::journal.clear();
    container->OnMouseDoubleClick(1, 1);
    EXPECT_EQ(ProbeControl::journal[1], "double");
}

// A capture lasts only while the capturing control keeps confirming it. The first Draw still sends
// the captured move, but the second Draw falls back to a plain move at 5,6.
TEST_F(ControlContainerTest, UnconfirmedCaptureIsDroppedAtTheNextMove) {
    ProbeControl::capturePresses = true;
    container->OnMouseDown(5, 6);
    ProbeControl::capturePresses = false;  // the capturing control no longer answers
    ProbeControl::journal.clear();
    container->Draw();
    container->Draw();
    EXPECT_EQ(ProbeControl::journal, (Lines{"captured move 5,6", "draw", "move 5,6", "draw"}));
}

// Right-button events ignore their own coordinates: each of the three uses 30,40 from the last
// OnMouseMove.
TEST_F(ControlContainerTest, RightButtonUsesTheLastMovePosition) {
    container->OnMouseMove(30, 40);
    ProbeControl::journal.clear();
    container->OnRightButtonDown(1, 2);
    container->OnRightButtonDouble(1, 2);
    container->OnRightButtonUp(1, 2);
    EXPECT_EQ(ProbeControl::journal, (Lines{"right down 30,40", "right double 30,40", "right up 30,40"}));
}

TEST_F(ControlContainerTest, ReentryIsReported) {
    CapturedReports reports;
    // Calling Draw from inside Update re-enters the container, and the container reports this
    // through its inside-flag assertion.
    ProbeControl::onUpdate = [&] { container->Draw(); };
    container->Update(0.1f);
    EXPECT_TRUE(reports.Contains("Assertion failed: !_isControlFlowInside"));
}

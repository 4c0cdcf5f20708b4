// Delayed messages: sent in the first update in which their time has run out, in the order
// added; "clear" cancels them; a receiver may change the list while it is being sent to.
#include "gui/support/GuiTest.h"

#include "core/messages/MessageServer.h"
#include "gui/framework/ControlContainer.h"
#include "gui/layout/TimedMessageControl.h"

namespace {

using Lines = std::vector<std::string>;

class TimedMessagesTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        LoadScreen("<ControlContainer><TimedMessageControl><messageReceiver name='timer'/></TimedMessageControl>"
                   "</ControlContainer>");
    }
    static void Tell(const std::string& message) { SendMessage("timer", message); }
    size_t Pending() const {
        auto* control = dynamic_cast<TimedMessageControl*>(Screen()->GetRootControl().operator->());
        return control != nullptr ? control->GetTimedMessages().GetCount() : 0;
    }
};

TEST_F(TimedMessagesTest, AMessageGoesOutOnceItsDelayHasPassed) {
    ProbeReceiver& mover = Receiver("Shop mover");
    Tell("Shop mover, move to in, 0.5");
    Update(0.25f);
    EXPECT_TRUE(mover.received.empty());
    Update(0.25f);
    EXPECT_EQ(mover.received, (Lines{"move to in"}));
    Update(1.0f);
    EXPECT_EQ(mover.received, (Lines{"move to in"})) << "once";

    Tell("Shop mover, move to out, 0.5");
    Update(0.25f);
    Tell("clear");
    Update(0.5f);
    EXPECT_EQ(mover.received, (Lines{"move to in"}));
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

TEST_F(TimedMessagesTest, MessagesDueTogetherGoInTheOrderAddedAndADelayOf0AtTheNextUpdate) {
    ProbeReceiver& log = Receiver("log");
    Tell("log, third, 0.3");
    Tell("log, first, 0.2");
    Tell("log, second, 0.25");
    Tell("log, now, 0");
    EXPECT_TRUE(log.received.empty()) << "not before an update";
    Update(0.1f);
    EXPECT_EQ(log.received, (Lines{"now"}));
    Update(0.5f);
    EXPECT_EQ(log.received, (Lines{"now", "third", "first", "second"}));
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

// Without two ", " the text would be cut into a receiver or a message nobody could use.
TEST_F(TimedMessagesTest, ATextWithoutTwoSeparatorsIsReportedAndIgnored) {
    for (const char* text :
        {"Shop mover move to in 0.5", "Shop mover, move to in 0.5", "Shop mover,move, 0.5", "Shop mover, move,0.5"}) {
        reports.Clear();
        Tell(text);
        EXPECT_EQ(reports.Count(), 1u) << text;
        EXPECT_EQ(Pending(), 0u) << text;
    }
}

// A receiver that clears the list and adds to it while it is being sent to: the walk goes on
// with what was added after the clear, in the same update; what the clear took is not sent.
TEST_F(TimedMessagesTest, AReceiverMayClearAndAddWhileItIsSentTo) {
    ProbeReceiver& later = Receiver("later");
    ProbeReceiver& first = Receiver("first");
    first.onMessage = [](const std::string&) {
        Tell("clear");
        Tell("later, after the clear, 0");
        Tell("later, next time, 0.15");
    };
    ProbeReceiver& added = Receiver("added");
    added.onMessage = [](const std::string&) { Tell("later, added meanwhile, 0.05"); };
    Tell("added, go, 0.1");
    Tell("first, go, 0.1");
    Tell("later, cleared, 0.1");
    Update(0.1f);
    EXPECT_EQ(added.received, (Lines{"go"}));
    EXPECT_EQ(first.received, (Lines{"go"}));
    EXPECT_EQ(later.received, (Lines{"after the clear"}));
    EXPECT_EQ(Pending(), 1u);
    Update(0.1f);
    EXPECT_EQ(later.received, (Lines{"after the clear", "next time"}));
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

// Added during the walk with no clear: visited in the same walk with the same step.
TEST_F(TimedMessagesTest, ARecordAddedDuringTheWalkIsVisitedInIt) {
    ProbeReceiver& later = Receiver("later");
    ProbeReceiver& added = Receiver("added");
    added.onMessage = [](const std::string&) { Tell("later, added meanwhile, 0.05"); };
    Tell("added, go, 0.1");
    Tell("later, waiting, 0.2");
    Update(0.1f);
    EXPECT_EQ(later.received, (Lines{"added meanwhile"}));
    Update(0.1f);
    EXPECT_EQ(later.received, (Lines{"added meanwhile", "waiting"}));
}

}  // namespace

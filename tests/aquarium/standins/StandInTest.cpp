// The receivers that stand in for the shop, the beauty indicator and the tutorial: every message
// is written to the log and handed to the script function the element names; questions get the
// element's answers in turn.
#include "aquarium/support/TankTest.h"

#include "core/messages/MessageServer.h"

namespace {

using Lines = std::vector<std::string>;

class StandInTest : public TankTest {};

TEST_F(StandInTest, AMessageIsLoggedAndReachesTheScriptFunction) {
    LoadScreen("<ControlContainer><FixedChildrenListControl><children>"
               "<StandInReceiverControl function='ShopGot'><messageReceiver name='New Shop'/></StandInReceiverControl>"
               "<StandInReceiverControl><messageReceiver name='Tutorial'/></StandInReceiverControl>"
               "</children></FixedChildrenListControl></ControlContainer>");
    SendMessage("New Shop", "placed");
    SendMessage("Tutorial", "next");
    EXPECT_NE(LogText().find("New Shop got: placed"), std::string::npos);
    EXPECT_NE(LogText().find("Tutorial got: next"), std::string::npos);
    EXPECT_EQ(lua.calls, (Lines{"ShopGot(placed)"}));
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

TEST_F(StandInTest, QuestionsGetTheAnswersInTurnThenTheFirstAgain) {
    LoadScreen("<ControlContainer><FixedChildrenListControl><children>"
               "<StandInReceiverControl><messageReceiver name='New Shop'/><answer value='fish guppy'/>"
               "<answer value=''/><answer value='comfort feeder'/></StandInReceiverControl>"
               "<StandInReceiverControl><messageReceiver name='Tutorial'/></StandInReceiverControl>"
               "</children></FixedChildrenListControl></ControlContainer>");
    Lines answers;
    for (int i = 0; i < 4; ++i) answers.push_back(SendMessageReply("New Shop", "get hint icon"));
    EXPECT_EQ(answers, (Lines{"fish guppy", "", "comfort feeder", "fish guppy"}));
    EXPECT_EQ(SendMessageReply("Tutorial", "anything"), "") << "no answers, no answer";
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

}  // namespace

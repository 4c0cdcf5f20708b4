/*
 * Tests MessageServer's registry of named receivers and its ways of sending. A MessageReceiver
 * registers its name when built and unregisters when destroyed. SendMessage delivers at once; a
 * "post:" prefix queues the message until DeliverPostedMessages; a "lua:" prefix calls the hook
 * set with SetLuaFunctionCaller. SendMessageReply asks a receiver for an answer, and failures show
 * up as captured reports. The fixture installs a recording hook before each test and clears it
 * afterwards.
 */
#include "core/xml/XmlTestSupport.h"
#include "core/report/AssertionCatchScope.h"
#include "core/report/AssertionFailedException.h"
#include "core/messages/MessageReceiver.h"
#include "core/messages/MessageServer.h"
#include "core/object/ObjectSmartPointer.h"
#include "core/messages/ReceiverAndMessage.h"
#include "core/xml/model/XmlElement.h"
#include "support/CapturedReports.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// Logs "name:message" into a shared list and runs the optional onMessage hook, so a test can send
// from inside a delivery; replies are the message with "re:" in front.
class Recorder : public MessageReceiver {
public:
    Recorder(const std::string& name, Lines& log) : MessageReceiver(name), _log(log) {}
    // Takes its name from the element's messageReceiver child.
    Recorder(const ObjectWeakPointer<XmlElement>& xe, Lines& log) : MessageReceiver(xe), _log(log) {}
    void AcceptMessage(std::string message) override {
        _log.push_back(_receiverName + ":" + message);
        if (onMessage) onMessage(message);
    }
    std::string AcceptMessageReply(std::string message) override { return "re:" + message; }
    std::function<void(const std::string&)> onMessage;

private:
    // Only a reference: the log must outlive the receiver, so tests declare it before the
    // pointers.
    Lines& _log;
};

// Overrides neither handler, so its messages reach the base class and are reported as not handled.
class Silent : public MessageReceiver {
public:
    explicit Silent(const std::string& name) : MessageReceiver(name) {}
};

// What "lua:" messages reach while a test runs.
Lines luaCalls;
// luaCalls is cleared in SetUp, so each test sees only its own calls.
void RecordLuaCall(const std::string& function, const std::string& argument) {
    luaCalls.push_back(function + "(" + argument + ")");
}

class MessageServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        luaCalls.clear();
        MessageServer::SetLuaFunctionCaller(&RecordLuaCall);
    }
    // The hook is reset so that no later test records into this list.
    void TearDown() override { MessageServer::SetLuaFunctionCaller(nullptr); }
};

}  // namespace

// The queue starts as A:1, B:2, post:A:4 and the lua call. Delivering A:1 posts B:3 at the back,
// and post:A:4 queues A:4 after it, so one round logs A:1, B:2, B:3, A:4.
TEST_F(MessageServerTest, PostedMessagesWaitArriveInOrderWithThosePostedMeanwhile) {
    Lines log;
    ObjectSmartPointer<Recorder> a(new Recorder("A", log));
    ObjectSmartPointer<Recorder> b(new Recorder("B", log));
    a->onMessage = [](const std::string& m) {
        if (m == "1") SendMessage("post:B", "3");
    };
    SendMessage("post:A", "1");
    SendMessage("post:B", "2");
    SendMessage("post:post:A", "4");  // queued again on delivery, still delivered in this round
    SendMessage("post:lua:ShopFunc", "open");
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(luaCalls.empty());
    MessageServer::DeliverPostedMessages();
    EXPECT_EQ(log, (Lines{"A:1", "B:2", "B:3", "A:4"}));
    EXPECT_EQ(luaCalls, (Lines{"ShopFunc(open)"}));
    // Without a prefix, delivery happens at once.
    SendMessage("A", "now");
    EXPECT_EQ(log.back(), "A:now");
}

TEST_F(MessageServerTest, LuaReceiversCallTheScriptFunctionWithTheMessage) {
    CapturedReports reports;
    // Text after "lua:" is the function name, and the message becomes its argument.
    SendMessage("lua:GameFunc", "new player created");
    EXPECT_EQ(luaCalls, (Lines{"GameFunc(new player created)"}));
    // An empty function name is reported and no call is made.
    SendMessage("lua:", "x");
    EXPECT_TRUE(reports.Contains("Assertion failed: functionName != \"\""));
    EXPECT_EQ(luaCalls.size(), 1u);
    // Prefixes are case-sensitive: "LUA:" is an ordinary (unknown) receiver.
    SendMessage("LUA:GameFunc", "x");
    EXPECT_TRUE(reports.Contains("Message receiver 'LUA:GameFunc' not found"));
    EXPECT_EQ(luaCalls.size(), 1u);
}

TEST_F(MessageServerTest, NullUnknownAndUnhandled) {
    CapturedReports reports;
    // The "null" receiver quietly takes only the message "null"; any other message is reported,
    // and "null" never counts as a registered name.
    SendMessage("null", "null");
    EXPECT_EQ(reports.Count(), 0u);
    SendMessage("null", "hello");
    EXPECT_TRUE(reports.Contains("Assertion failed: message == \"null\""));
    SendMessage("Nobody", "hi");
    EXPECT_TRUE(reports.Contains("Error: Message receiver 'Nobody' not found"));
    EXPECT_FALSE(IsReceiver("null"));
    reports.Clear();
    EXPECT_EQ(SendMessageReply("Nobody", "q"), "");
    EXPECT_TRUE(reports.Contains("Error: Message receiver 'Nobody' not found"));
    reports.Clear();
    // A failed lookup returns NULL and is reported too.
    EXPECT_TRUE(MessageServer::GetReceiver("Nobody") == NULL);
    EXPECT_TRUE(reports.Contains("Message receiver 'Nobody' not found"));

    reports.Clear();
    ObjectSmartPointer<Silent> silent(new Silent("Quiet"));
    SendMessage("Quiet", "x");
    // "Сообщение x не обработано получателем Quiet" in code page 1251
    const std::string notHandled =
        "Error: \xD1\xEE\xEE\xE1\xF9\xE5\xED\xE8\xE5 x \xED\xE5 \xEE\xE1\xF0\xE0\xE1\xEE\xF2\xE0\xED\xEE "
        "\xEF\xEE\xEB\xF3\xF7\xE0\xF2\xE5\xEB\xE5\xEC Quiet";
    // SendMessage and SendMessageReply report the same not-handled text, and the reply is empty.
    EXPECT_TRUE(reports.Contains(notHandled));
    reports.Clear();
    EXPECT_EQ(SendMessageReply("Quiet", "x"), "");
    EXPECT_TRUE(reports.Contains(notHandled));
}

TEST_F(MessageServerTest, QuestionsAndLookupsReachTheReceiver) {
    CapturedReports reports;
    Lines log;
    ObjectSmartPointer<Recorder> shop(new Recorder("Shop", log));
    EXPECT_EQ(SendMessageReply("Shop", "price"), "re:price");
    EXPECT_TRUE(MessageServer::GetReceiver("Shop") != NULL);
    // Questions take no prefixes: such names are simply not registered.
    EXPECT_EQ(SendMessageReply("post:Shop", "price"), "");
    EXPECT_TRUE(reports.Contains("Message receiver 'post:Shop' not found"));
    EXPECT_TRUE(log.empty());
}

TEST_F(MessageServerTest, ReceiversUnregisterWhenDestroyed) {
    CapturedReports reports;
    Lines log;
    {
        // A receiver named "null" stays out of the registry.
        ObjectSmartPointer<Recorder> r(new Recorder("Shop", log));
        EXPECT_TRUE(IsReceiver("Shop"));
        ObjectSmartPointer<Recorder> unnamed(new Recorder("null", log));
        EXPECT_FALSE(IsReceiver("null"));
    }
    EXPECT_FALSE(IsReceiver("Shop"));
    EXPECT_EQ(reports.Count(), 0u);
    SendMessage("Shop", "late");
    EXPECT_TRUE(reports.Contains("Message receiver 'Shop' not found"));
    // Both receivers are gone, so the shutdown check finds nothing.
    MessageServer::CheckAllReceiversGone();
    EXPECT_FALSE(reports.Contains("_receivers.empty()"));
}

// A reloaded screen is built before the old one is freed: the new screen's receivers take the
// names over, and freeing the old screen must leave them registered.
TEST_F(MessageServerTest, FreeingTheOldScreenKeepsTheNewScreensReceivers) {
    CapturedReports reports;
    Lines log;
    ObjectSmartPointer<Recorder> oldOne(new Recorder("Twice", log));
    // The second receiver with the same name is reported and takes the name over.
    ObjectSmartPointer<Recorder> newOne(new Recorder("Twice", log));
    EXPECT_TRUE(reports.Contains("Message receiver 'Twice' already registered"));
    // Destroying the old receiver finds the entry pointing at the new one; the mismatch is
    // reported and the entry stays.
    oldOne = nullptr;
    EXPECT_TRUE(reports.Contains("Assertion failed: i->second == receiver"));
    ASSERT_TRUE(IsReceiver("Twice"));
    SendMessage("Twice", "m");
    EXPECT_EQ(log, (Lines{"Twice:m"}));
    reports.Clear();
    // Destroying the receiver that holds the entry removes it with no report.
    newOne = nullptr;
    EXPECT_EQ(reports.Count(), 0u);
    EXPECT_FALSE(IsReceiver("Twice"));
}

TEST_F(MessageServerTest, ShutdownCheckNamesLeftReceivers) {
    CapturedReports reports;
    // Still alive at the shutdown check, so it is reported.
    ObjectSmartPointer<Silent> left(new Silent("Left"));
    MessageServer::CheckAllReceiversGone();
    EXPECT_TRUE(reports.Contains("Assertion failed: _receivers.empty()"));
}

TEST_F(MessageServerTest, ReceiversAndMessagesComeFromElements) {
    Lines log;
    // Button names Play; Label's name is "null"; Broken has no messageReceiver child; send has
    // both attributes; half has no message.
    auto doc = ReadXml("<screen>"
                       "<Button><messageReceiver name=\"Play\"/></Button>"
                       "<Label><messageReceiver name=\"null\"/></Label>"
                       "<Broken/>"
                       "<send receiver=\"Play\" message=\"go\"/>"
                       "<half receiver=\"Play\"/>"
                       "</screen>");
    ObjectWeakPointer<XmlElement> root = doc->GetRoot();
    // Reports are captured only after the XML has been read.
    CapturedReports reports;
    ObjectSmartPointer<Recorder> play(new Recorder(root->GetFirstChildElement("Button"), log));
    ObjectSmartPointer<Recorder> label(new Recorder(root->GetFirstChildElement("Label"), log));
    EXPECT_TRUE(IsReceiver("Play"));
    EXPECT_EQ(label->GetReceiverName(), "null");
    EXPECT_EQ(reports.Count(), 0u);

    // Reads the receiver and message attributes, and Send delivers the pair.
    ReceiverAndMessage send(root->GetFirstChildElement("send"));
    send.Send();
    EXPECT_EQ(log, (Lines{"Play:go"}));

    // The missing message attribute is reported and read as an empty string.
    ReceiverAndMessage half(root->GetFirstChildElement("half"));
    EXPECT_GE(reports.Count(), 1u);
    EXPECT_EQ(half.receiver, "Play");
    EXPECT_EQ(half.message, "");

    // Without the child the element is reported and the receiver stays out of the registry.
    reports.Clear();
    {
        // No messageReceiver child: reported, the name is empty, and nothing is registered.
        ObjectSmartPointer<Recorder> broken(new Recorder(root->GetFirstChildElement("Broken"), log));
        EXPECT_GE(reports.Count(), 1u);
        EXPECT_EQ(broken->GetReceiverName(), "");
    }
    // Destroying it must not report a missing registry entry.
    EXPECT_FALSE(reports.Contains("i != _receivers.end()"));
}

TEST_F(MessageServerTest, UnknownReceiverThrowsInsideACatchScope) {
    CapturedReports reports;
    bool thrown = false;
    try {
        // Inside the scope, the not-found report is thrown as AssertionFailedException instead of
        // only being recorded.
        AssertionCatchScope scope;
        SendMessage("Nobody", "x");
    } catch (AssertionFailedException& e) {
        thrown = e.text.find("Message receiver 'Nobody' not found") != std::string::npos;
    }
    EXPECT_TRUE(thrown);
}

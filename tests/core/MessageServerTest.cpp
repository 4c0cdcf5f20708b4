/*
 * Tests of the message server through two receivers: Recorder writes "<name>:<message>" into a log
 * the test owns and can run an action on each message, while Silent handles nothing. They cover
 * messages posted with the "post:" prefix, which wait for DeliverPostedMessages, the "null"
 * receiver, the reports for unknown and unhandled messages, and registration by name as receivers
 * are made and destroyed.
 */
#include "core/MessageReceiver.h"
#include "core/MessageServer.h"
#include "core/ObjectSmartPointer.h"
#include "support/CapturedReports.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

class Recorder : public MessageReceiver {
public:
    // The log is held by reference, so it must outlive the recorder; each test declares it first.
    Recorder(const std::string& name, std::vector<std::string>& log) : MessageReceiver(name), _log(log) {}
    void AcceptMessage(std::string message) override {
        _log.push_back(_receiverName + ":" + message);
        if (onMessage) onMessage(message);
    }
    std::function<void(const std::string&)> onMessage;

private:
    std::vector<std::string>& _log;
};

// With no AcceptMessage of its own, a message to it is reported as unhandled.
class Silent : public MessageReceiver {
public:
    explicit Silent(const std::string& name) : MessageReceiver(name) {}
};

using Lines = std::vector<std::string>;

}  // namespace

TEST(MessageServer, PostedMessagesWaitArriveInOrderWithThosePostedMeanwhile) {
    Lines log;
    ObjectSmartPointer<Recorder> a(new Recorder("A", log));
    ObjectSmartPointer<Recorder> b(new Recorder("B", log));
    a->onMessage = [](const std::string& m) {
        // Posted while "1" is delivered, so "3" is queued behind "2", which was already waiting.
        if (m == "1") SendMessage("post:B", "3");
    };
    SendMessage("post:A", "1");
    SendMessage("post:B", "2");
    SendMessage("post:post:A", "4");  // queued again on delivery, still delivered in this round
    EXPECT_TRUE(log.empty());
    MessageServer::DeliverPostedMessages();
    EXPECT_EQ(log, (Lines{"A:1", "B:2", "B:3", "A:4"}));
    // A plain receiver name delivers at once, with no call to DeliverPostedMessages.
    SendMessage("A", "now");
    EXPECT_EQ(log.back(), "A:now");
}

TEST(MessageServer, NullUnknownAndUnhandled) {
    CapturedReports reports;
    // The "null" receiver takes only the message "null" without a report; any other message to it
    // fails an assertion.
    SendMessage("null", "null");
    EXPECT_EQ(reports.Count(), 0u);
    SendMessage("null", "hello");
    EXPECT_TRUE(reports.Contains("Assertion failed: message == \"null\""));
    SendMessage("Nobody", "hi");
    EXPECT_TRUE(reports.Contains("Error: Message receiver 'Nobody' not found"));
    EXPECT_FALSE(IsReceiver("null"));

    reports.Clear();
    ObjectSmartPointer<Silent> silent(new Silent("Quiet"));
    SendMessage("Quiet", "x");
    // "Сообщение x не обработано получателем Quiet" in code page 1251
    EXPECT_TRUE(reports.Contains("\xD1\xEE\xEE\xE1\xF9\xE5\xED\xE8\xE5 x \xED\xE5 "));
    EXPECT_TRUE(reports.Contains(" Quiet"));
}

TEST(MessageServer, ReceiversUnregisterWhenDestroyed) {
    CapturedReports reports;
    Lines log;
    {
        ObjectSmartPointer<Recorder> r(new Recorder("Shop", log));
        EXPECT_TRUE(IsReceiver("Shop"));
        // A receiver named "null" is never registered, so its making and destruction raise no
        // report.
        ObjectSmartPointer<Recorder> unnamed(new Recorder("null", log));
        EXPECT_FALSE(IsReceiver("null"));
    }
    EXPECT_FALSE(IsReceiver("Shop"));
    EXPECT_EQ(reports.Count(), 0u);

    // A second receiver of a name takes it over; the first one's removal is then reported.
    ObjectSmartPointer<Recorder> first(new Recorder("Twice", log));
    ObjectSmartPointer<Recorder> second(new Recorder("Twice", log));
    EXPECT_TRUE(reports.Contains("Message receiver 'Twice' already registered"));
    SendMessage("Twice", "m");
    EXPECT_EQ(log.back(), "Twice:m");
    // Destroying the first receiver asserts, because the name now points at the second, and the
    // name is then unregistered.
    first = nullptr;
    EXPECT_TRUE(reports.Contains("Assertion failed: i->second == receiver"));
    EXPECT_FALSE(IsReceiver("Twice"));
    second = nullptr;
    // The second receiver's removal finds no entry of its name left.
    EXPECT_TRUE(reports.Contains("Assertion failed: i != _receivers.end()"));
}

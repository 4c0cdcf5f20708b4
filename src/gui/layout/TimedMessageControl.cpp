#include "gui/layout/TimedMessageControl.h"

#include "core/convert/Float.h"
#include "core/report/ReportError.h"

TimedMessageControl::TimedMessageControl(
    const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
    : MouseTransparentControl(parent, xe), MessageReceiver(xe) {}

void TimedMessageControl::AcceptMessage(std::string message) {
    if (message == "clear") {
        _timedMessages.Clear();
        return;
    }
    // The receiver ends at the first ",", the message at the next one; each comma is followed by
    // one blank. Cut without these, the text would give a receiver or a message nobody could use.
    static const std::string separator = ", ";
    const size_t first = message.find(',');
    const size_t second = first == std::string::npos ? first : message.find(',', first + 1);
    if (second == std::string::npos || message.compare(first, 2, separator) != 0 ||
        message.compare(second, 2, separator) != 0) {
        REPORT_ERROR("TimedMessageControl " + GetReceiverName() +
                     ": a message is \"clear\" or \"receiver, message, delay\", not \"" + message + "\"");
        return;
    }
    const std::string receiver = message.substr(0, first);
    const std::string text = message.substr(first + 2, second - first - 2);
    const float delay = Float::Parse(message.substr(second + 2));
    _timedMessages.Add(receiver, text, delay, false);
}

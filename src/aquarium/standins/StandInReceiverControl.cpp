#include "aquarium/standins/StandInReceiverControl.h"

#include "core/messages/MessageServer.h"
#include "core/xml/ElementReader.h"
#include "engine/files/Log.h"

StandInReceiverControl::StandInReceiverControl(
    const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
    : MouseTransparentControl(parent, xe), MessageReceiver(xe) {
    const ElementReader reader(xe);
    // An absent "function" attribute leaves this empty, and then AcceptMessage only logs.
    _function = reader.GetStringOrDef("function", "");
    for (const ElementReader& answer : reader.GetChildren("answer")) _answers.push_back(answer.GetString("value"));
}

void StandInReceiverControl::AcceptMessage(std::string message) {
    Log::Write(GetReceiverName() + " got: " + message);
    if (!_function.empty()) SendMessage("lua:" + _function, message);
}

std::string StandInReceiverControl::AcceptMessageReply(std::string message) {
    std::string answer;
    if (!_answers.empty()) {
        // Three answers are handed out as 0, 1, 2, 0 and so on; with none, the reply stays "" and
        // the index never moves.
        answer = _answers[_nextAnswer];
        _nextAnswer = (_nextAnswer + 1) % _answers.size();
    }
    Log::Write(GetReceiverName() + " was asked: " + message + ", answered: " + answer);
    return answer;
}

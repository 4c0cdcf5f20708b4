#include "gui/definitions/CreationMessageDefinition.h"

#include "core/messages/MessageServer.h"
#include "core/messages/PlayerAct.h"
#include "core/report/AssertionFailedException.h"
#include "core/xml/ElementReader.h"

CreationMessageDefinition::CreationMessageDefinition(const ObjectWeakPointer<XmlElement>& xe) : Definition(xe) {
    const ElementReader reader(xe);
    const auto read = [&reader](const char* name) {
        Pair pair;
        if (const ElementReader child = reader.GetChild(name)) {
            pair.receiver = child.GetString("receiver");
            pair.message = child.GetString("message");
            pair.isRead = true;
        }
        return pair;
    };
    const Pair construction = read("construction");
    _destruction = read("destruction");
    if (construction.isRead) SendMessage(construction.receiver, construction.message);
}

CreationMessageDefinition::~CreationMessageDefinition() {
    if (!_destruction.isRead) return;
    // Copies: the receiver may free what holds this definition.
    const Pair destruction = _destruction;
    // A page torn down by a click is no answer of the control clicked.
    const PlayerAct::Apart apart;
    // A screen may go inside a catch scope (a script loading the next one): a report of the
    // receiver's is logged already, and the release must go on.
    try {
        SendMessage(destruction.receiver, destruction.message);
    } catch (const AssertionFailedException&) {
    }
}

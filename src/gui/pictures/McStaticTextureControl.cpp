/*
 * Reads the message and its receiver, and refuses children. While shown, it answers presses and
 * moves on its opaque pixels. The "show" and "hide" messages set _doShow, which gates drawing and
 * both mouse handlers.
 */
#include "gui/pictures/McStaticTextureControl.h"

#include "core/messages/MessageServer.h"
#include "core/report/ReportError.h"
#include "core/xml/ElementReader.h"
#include "engine/sound/SoundSample.h"
#include "engine/sound/SoundSystemImpl.h"
#include "gui/framework/input/MouseDownEvent.h"
#include "gui/framework/input/MouseMoveEvent.h"

McStaticTextureControlData McStaticTextureControlData::Read(const ElementReader& reader) {
    McStaticTextureControlData data;
    const ElementReader message = reader.GetChild("message");
    data.message = message.GetString("value");
    data.receiver = message.GetString("receiver");
    return data;
}

McStaticTextureControl::McStaticTextureControl(
    const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
    : SingleTextureControl(parent, xe), MessageReceiver(xe) {
    const ElementReader reader(xe);
    // Children would be built by the base and then never drawn nor reached.
    if (reader.FindChild("children")) reader.ReportFault("children", "xe->GetChildElement(\"children\") == NULL");
    // The data is read even after a children fault, so the control still works without them.
    _data = McStaticTextureControlData::Read(reader);
}

void McStaticTextureControl::MouseDown(ObjectWeakPointer<MouseDownEvent> event) {
    MouseDownEvent* down = event.GetIfAlive();
    if (!CHECK(down != NULL)) return;
    // A press already captured above, or off the opaque pixels, passes through. The hit test uses
    // the position remembered by MouseMove, not the press's own.
    if (!_doShow || down->IsMouseCaptured() || !IsMouseOverTexture()) return;
    down->CaptureMouse();
    SendMessage(_data.receiver, _data.message);
    Sound::soundSystem.PlaySamplePanned("beauty_take", Sound::SoundSample::NO_PAN, false);
}

void McStaticTextureControl::MouseMove(ObjectWeakPointer<MouseMoveEvent> event) {
    MouseMoveEvent* move = event.GetIfAlive();
    if (!CHECK(move != NULL)) return;
    // The position is remembered before the shown check, so it is current when the picture is
    // shown again and pressed.
    RememberMousePos(move->GetMousePos());
    if (!_doShow || move->IsMouseHandled() || !IsMouseOverTexture()) return;
    move->SetMouseHandled();
    // A captured move still marks the position handled but does not ask for the active cursor.
    if (!move->IsMouseCaptured()) move->RequestActiveCursor();
}

void McStaticTextureControl::Draw() {
    if (_doShow) DrawTexture();
}

void McStaticTextureControl::AcceptMessage(std::string message) {
    if (message == "show") {
        // The asserts flag a repeated "show" or "hide"; the flag is set anyway.
        ASSERT(!_doShow);
        _doShow = true;
    } else if (message == "hide") {
        ASSERT(_doShow);
        _doShow = false;
    } else {
        MessageReceiver::AcceptMessage(message);
    }
}

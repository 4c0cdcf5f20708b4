/*
 * A probe control that writes every input it gets, every draw and every update as a line of text
 * into one static journal shared by all probes, so tests can compare what happened with a list of
 * strings. Alongside it are a message receiver that records what it is sent, and helpers that
 * build XML elements for controls. The statics are shared by every probe, so Reset must run
 * between tests. The pointer last always names the most recently built probe that is still alive.
 */
#include "gui/GuiProbe.h"

#include "gui/ControlFactory.h"
#include "gui/MouseDownEvent.h"
#include "gui/MouseMoveEvent.h"
#include "gui/MouseUpEvent.h"

#include <cstdio>

std::vector<std::string> ProbeControl::journal;
bool ProbeControl::capturePresses = false;
std::function<void()> ProbeControl::onUpdate;
ProbeControl* ProbeControl::last = nullptr;

void ProbeControl::Reset() {
    journal.clear();
    capturePresses = false;
    onUpdate = nullptr;
    last = nullptr;
}

ProbeControl::ProbeControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
    : Control(parent, xe) {
    last = this;
}

// last is cleared only if it still points at this probe, so destroying an older probe keeps the
// pointer to a newer one.
ProbeControl::~ProbeControl() {
    journal.push_back("destroyed");
    if (last == this) last = nullptr;
}

// Double clicks arrive through MouseDown and are told apart only by their cast; with
// capturePresses set, a press captures the mouse unless it is already captured.
void ProbeControl::MouseDown(ObjectWeakPointer<MouseDownEvent> event) {
    const bool isDouble = event.IsCastable<MouseDoubleClickEvent>();
    journal.push_back(isDouble ? "double" : "down");
    if (capturePresses && !event->IsMouseCaptured()) event->CaptureMouse();
}

// Releasing on every up ends any capture that a press started.
void ProbeControl::MouseUp(ObjectWeakPointer<MouseUpEvent> event) {
    journal.push_back("up");
    if (event->IsMouseCaptured()) event->ReleaseMouse();
}

// Key, char, wheel and right-button events all arrive here as well. The first cast that succeeds
// picks the journal entry, so the order of these checks decides the label of an event that casts
// to several types. Anything else is logged as, for example, "move 12,34", or as "captured move
// 12,34" while the mouse is captured.
void ProbeControl::MouseMove(ObjectWeakPointer<MouseMoveEvent> event) {
    const Point p = event->GetMousePos();
    const std::string at = std::to_string(p.x) + "," + std::to_string(p.y);
    if (event.IsCastable<KeyDownEvent>()) {
        journal.push_back("key " + std::to_string(event.Cast<KeyDownEvent>()->GetKeyCode()));
    } else if (event.IsCastable<CharEvent>()) {
        journal.push_back("char " + std::to_string(event.Cast<CharEvent>()->GetCharCode()));
    } else if (event.IsCastable<MouseWheelEvent>()) {
        journal.push_back(std::string("wheel ") + (event.Cast<MouseWheelEvent>()->IsWheelUp() ? "up" : "down"));
    } else if (event.IsCastable<RightButtonDoubleEvent>()) {
        journal.push_back("right double " + at);
    } else if (event.IsCastable<RightButtonDownEvent>()) {
        journal.push_back("right down " + at);
    } else if (event.IsCastable<RightButtonUpEvent>()) {
        journal.push_back("right up " + at);
    } else {
        journal.push_back(std::string(event->IsMouseCaptured() ? "captured move " : "move ") + at);
    }
    if (capturePresses && event->IsMouseCaptured()) event->ConfirmCapture();
}

void ProbeControl::Draw() { journal.push_back("draw"); }

// dt is written with two decimals, so 0.25 gives "update 0.25". The hook runs after the entry is
// written, so anything it causes is logged after it.
void ProbeControl::Update(float dt) {
    char text[32];
    std::snprintf(text, sizeof text, "update %.2f", dt);
    journal.push_back(text);
    if (onUpdate) onUpdate();
}

void ProbeReceiver::AcceptMessage(std::string message) {
    received.push_back(message);
    if (onMessage) onMessage(message);
}

ObjectSmartPointer<XmlElement> Element(const std::string& name,
                                       std::initializer_list<ObjectSmartPointer<XmlElement>> children) {
    ObjectSmartPointer<XmlElement> element(new XmlElement(name));
    for (const ObjectSmartPointer<XmlElement>& child : children) element->AddChild(child);
    return element;
}

// Adds a "position" child after the given children, holding integer x and y attributes;
// ControlTest reads these as the offset from the parent.
ObjectSmartPointer<XmlElement> PositionedElement(const std::string& name, int x, int y,
                                                 std::initializer_list<ObjectSmartPointer<XmlElement>> children) {
    ObjectSmartPointer<XmlElement> element = Element(name, children);
    ObjectSmartPointer<XmlElement> position = Element("position");
    position->SetIntAttribute("x", x);
    position->SetIntAttribute("y", y);
    element->AddChild(position);
    return element;
}

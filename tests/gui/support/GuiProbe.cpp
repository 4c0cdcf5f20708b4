/*
 * Implements the test probes. ProbeControl and ProbeSafeControl each append one text entry per
 * hook they receive to the shared static journal, so a test can check the order of calls across
 * several controls. ProbeControl's shared settings are statics that Reset clears between tests.
 * ProbeSafeControl registers itself by name in a function-local map, so Find reaches a control the
 * factory built. ProbeReceiver records messages and questions, and the Element helpers build XML
 * trees in code for the factory.
 */
#include "gui/support/GuiProbe.h"

#include "core/xml/ElementReader.h"
#include "gui/framework/factory/ControlFactory.h"
#include "gui/framework/input/MouseDownEvent.h"
#include "gui/framework/input/MouseMoveEvent.h"
#include "gui/framework/input/MouseUpEvent.h"

#include <cstdio>
#include <map>

std::vector<std::string> ProbeControl::journal;
bool ProbeControl::capturePresses = false;
std::function<void()> ProbeControl::onUpdate;
ProbeControl* ProbeControl::last = nullptr;

// Clears every shared static; last becomes null without destroying the probe it pointed at.
void ProbeControl::Reset() {
    journal.clear();
    capturePresses = false;
    onUpdate = nullptr;
    last = nullptr;
}

ProbeControl::ProbeControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
    : Control(parent, xe), _name(ElementReader(xe).GetStringOrDef("name", "")) {
    // Each construction overwrites last, so with several probes it names the one built most
    // recently.
    last = this;
}

ProbeControl::~ProbeControl() {
    // The destruction is journaled, so tests can see the order in which a tree frees its probes.
    Note("destroyed");
    // Clears last only while it still points here, so freeing an older probe keeps the newer one
    // reachable.
    if (last == this) last = nullptr;
}

// An unnamed probe writes the bare word ("draw"); a named one prefixes it ("A draw").
void ProbeControl::Note(const std::string& what) { journal.push_back(_name.empty() ? what : _name + " " + what); }

void ProbeControl::MouseDown(ObjectWeakPointer<MouseDownEvent> event) {
    // A double click also arrives here; the cast test notes "double" instead of "down".
    const bool isDouble = event.IsCastable<MouseDoubleClickEvent>();
    Note(isDouble ? "double" : "down");
    // Captures only when capturePresses is set and no capture is active yet.
    if (capturePresses && !event->IsMouseCaptured()) event->CaptureMouse();
}

void ProbeControl::MouseUp(ObjectWeakPointer<MouseUpEvent> event) {
    Note("up");
    // Any up releases an active capture, whichever probe made it.
    if (event->IsMouseCaptured()) event->ReleaseMouse();
}

// Keys, characters, the wheel and right-button events all arrive through MouseMove; they are told
// apart by casts tested in this order, the first match wins, and anything else is noted as a move
// with its position.
void ProbeControl::MouseMove(ObjectWeakPointer<MouseMoveEvent> event) {
    const Point p = event->GetMousePos();
    const std::string at = std::to_string(p.x) + "," + std::to_string(p.y);
    if (event.IsCastable<KeyDownEvent>()) {
        Note("key " + std::to_string(event.Cast<KeyDownEvent>()->GetKeyCode()));
    } else if (event.IsCastable<CharEvent>()) {
        Note("char " + std::to_string(event.Cast<CharEvent>()->GetCharCode()));
    } else if (event.IsCastable<MouseWheelEvent>()) {
        Note(std::string("wheel ") + (event.Cast<MouseWheelEvent>()->IsWheelUp() ? "up" : "down"));
    } else if (event.IsCastable<RightButtonDoubleEvent>()) {
        Note("right double " + at);
    } else if (event.IsCastable<RightButtonDownEvent>()) {
        Note("right down " + at);
    } else if (event.IsCastable<RightButtonUpEvent>()) {
        Note("right up " + at);
    } else {
        Note(std::string(event->IsMouseCaptured() ? "captured move " : "move ") + at);
    }
    // Confirmation follows every event reaching MouseMove during a capture, not only plain moves.
    if (capturePresses && event->IsMouseCaptured()) event->ConfirmCapture();
}

void ProbeControl::Draw() { Note("draw"); }

void ProbeControl::Update(float dt) {
    char text[32];
    // Two decimals: dt 1 gives "update 1.00", dt 0.016 gives "update 0.02".
    std::snprintf(text, sizeof text, "update %.2f", dt);
    Note(text);
    // onUpdate runs after the note, so whatever it triggers is journaled after the update entry.
    if (onUpdate) onUpdate();
}

namespace {

// A function-local static, so the map exists before any probe constructor uses it.
std::map<std::string, ProbeSafeControl*>& SafeProbes() {
    static std::map<std::string, ProbeSafeControl*> probes;
    return probes;
}

}  // namespace

ProbeSafeControl::ProbeSafeControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
    : SafeControl(parent, xe) {
    const ElementReader reader(xe);
    _name = reader.GetStringOrDef("name", "");
    const ElementReader size = reader.GetChild("size");
    _width = size.GetInt("width");
    _height = size.GetInt("height");
    // A later probe with the same name replaces the earlier one in the map.
    SafeProbes()[_name] = this;
}

ProbeSafeControl::~ProbeSafeControl() {
    auto found = SafeProbes().find(_name);
    // Erases only an entry that still points here, so destroying an older probe of the same name
    // keeps the newer one findable.
    if (found != SafeProbes().end() && found->second == this) SafeProbes().erase(found);
}

ProbeSafeControl* ProbeSafeControl::Find(const std::string& name) {
    auto found = SafeProbes().find(name);
    return found != SafeProbes().end() ? found->second : nullptr;
}

// The name is always prefixed, even when empty, in which case the entry starts with a space.
void ProbeSafeControl::Note(const std::string& what) { ProbeControl::journal.push_back(_name + " " + what); }

bool ProbeSafeControl::HitTest() {
    // Offset of the mouse from the control's screen position; the far edges are excluded, so with
    // width 100 x hits from 0 to 99.
    const Point at = GetMousePos() - GetScreenPos();
    return at.x >= 0 && at.y >= 0 && at.x < _width && at.y < _height;
}

bool ProbeSafeControl::OnPress() {
    Note("press");
    if (onPress) onPress();
    // Returns true whatever onPress does.
    return true;
}

void ProbeSafeControl::OnRightButtonDown() { Note("right"); }

void ProbeSafeControl::OnRelease() {
    // The inside test is noted before onRelease runs.
    Note(IsPressedInside() ? "release inside" : "release");
    if (onRelease) onRelease();
}

// Any positive direction is "+1", zero or negative "-1".
void ProbeSafeControl::OnWheel(int direction) { Note(direction > 0 ? "wheel +1" : "wheel -1"); }

void ProbeSafeControl::OnHoverLost() { Note("hover lost"); }

bool ProbeSafeControl::OnKeyDown(int keyCode) {
    Note("key " + std::to_string(keyCode));
    // The result is takesKeys, so a test sets per control whether the key counts as taken.
    return takesKeys;
}

void ProbeReceiver::AcceptMessage(std::string message) {
    received.push_back(message);
    if (onMessage) onMessage(message);
}

std::string ProbeReceiver::AcceptMessageReply(std::string question) {
    asked.push_back(question);
    // A question with no entry is still recorded in asked and gets an empty reply.
    const auto reply = replies.find(question);
    return reply == replies.end() ? std::string() : reply->second;
}

ObjectSmartPointer<XmlElement> Element(
    const std::string& name, std::initializer_list<ObjectSmartPointer<XmlElement>> children) {
    ObjectSmartPointer<XmlElement> element(new XmlElement(name));
    for (const ObjectSmartPointer<XmlElement>& child : children) element->AddChild(child);
    return element;
}

ObjectSmartPointer<XmlElement> PositionedElement(
    const std::string& name, int x, int y, std::initializer_list<ObjectSmartPointer<XmlElement>> children) {
    ObjectSmartPointer<XmlElement> element = Element(name, children);
    ObjectSmartPointer<XmlElement> position = Element("position");
    position->SetIntAttribute("x", x);
    position->SetIntAttribute("y", y);
    // The position element is added after the given children, so it is always the last child.
    element->AddChild(position);
    return element;
}

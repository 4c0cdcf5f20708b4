/*
 * A list box over a set of string values, one of which is active, shown through a single scroll
 * child built from a template. The box reaches that scroll and the item list inside it only by
 * message, under its receiver name plus " vScroll" and " mutable", the names it writes into the
 * scroll template. Values arrive by message, and "set active" first shows them; FillItems then
 * rebuilds every row from the active or the normal item template. Update moves the active value to
 * follow the scroll into the band of rows _minActiveIndex to _maxActiveIndex, while keys and
 * clicks move the active value and the scroll follows.
 */
#include "gui/lists/ListboxControl.h"

#include "core/convert/Int.h"
#include "core/convert/String.h"
#include "core/messages/MessageServer.h"
#include "core/report/ReportError.h"
#include "core/xml/ElementReader.h"
#include "core/xml/model/XmlElement.h"
#include "gui/framework/input/MouseDownEvent.h"
#include "gui/framework/input/MouseMoveEvent.h"
#include "gui/framework/input/MouseUpEvent.h"
#include "gui/templates/TemplateLib.h"

#include <algorithm>
#include <iterator>

namespace {

// Windows virtual-key codes.
constexpr int VK_PRIOR = 0x21;
constexpr int VK_NEXT = 0x22;
constexpr int VK_END = 0x23;
constexpr int VK_HOME = 0x24;
constexpr int VK_UP = 0x26;
constexpr int VK_DOWN = 0x28;

}  // namespace

// For a box named "maps", the scroll becomes "maps vScroll" and its list "maps mutable"; the box
// starts with no values and the scroll of an empty box.
ListboxControl::ListboxControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
    : SingleChildControl(parent, xe), MessageReceiver(xe) {
    const ListboxData data = ListboxData::Read(ElementReader(xe));
    _activeItemTemplate = data.activeItemTemplate;
    _normalItemTemplate = data.normalItemTemplate;
    _scrollTemplate = data.scrollTemplate;
    _scrollName = _receiverName + " vScroll";
    _mutableListName = _receiverName + " mutable";
    _itemDistance = data.itemDistance;
    _minActiveIndex = data.minActiveIndex;
    _maxActiveIndex = data.maxActiveIndex;
    _doubleClickMessage = data.doubleClickMessage;
    _doubleClickReceiver = data.doubleClickReceiver;
    ResetScroll();
}

int ListboxControl::IndexOf(Values::const_iterator value) const {
    return static_cast<int>(std::distance(_values.begin(), value));
}

// Replaces the child with a new instance of the scroll template with its parameters filled in;
// ShowActive refills the rows right after each rebuild. An empty template name or a failed copy
// leaves the current child in place.
void ListboxControl::BuildScroll(const std::string& difference, const std::string& amount, const std::string& scrollY) {
    if (_scrollTemplate.empty()) return;  // reported where it was read
    const ObjectSmartPointer<XmlElement> copy = TemplateLib::CopyTemplate(_scrollTemplate, true);
    if (copy == NULL) return;
    TemplateLib::ReplaceTextParameter(copy, "[vScrollName]", _scrollName);
    TemplateLib::ReplaceTextParameter(copy, "[mutableListName]", _mutableListName);
    TemplateLib::ReplaceTextParameter(copy, "[difference]", difference);
    TemplateLib::ReplaceTextParameter(copy, "[amount]", amount);
    TemplateLib::ReplaceTextParameter(copy, "[scrollY]", scrollY);
    TemplateLib::CheckFullyInstantiated(ObjectWeakPointer<XmlElement>(copy));
    SetChild(ObjectWeakPointer<XmlElement>(copy));
}

// The scroll of an empty box: difference _itemDistance, amount 1, Y 0.
void ListboxControl::ResetScroll() { BuildScroll(std::to_string(_itemDistance), "1", "0"); }

// Precondition: _activeValue is one of _values, and the asserts check that exactly one row is
// active. The list is emptied first so rows are never doubled. Each value becomes a top instance
// at y = k * _itemDistance; for example, the third value (k = 2) stands at 40 for a distance of
// 20.
void ListboxControl::FillItems() {
    SendMessage(_mutableListName, "clear children list");
    int k = 0;
    bool wasFound = false;
    for (const std::string& value : _values) {
        const bool isActive = value == _activeValue;
        if (isActive) {
            ASSERT(!wasFound);
            wasFound = true;
        }
        SendMessage(_mutableListName, "template " + (isActive ? _activeItemTemplate : _normalItemTemplate));
        SendMessage(_mutableListName, "defineText [y] " + std::to_string(k * _itemDistance));
        SendMessage(_mutableListName, "defineText [value] " + value);
        SendMessage(_mutableListName, "defineText [listboxId] " + _receiverName);
        SendMessage(_mutableListName, "create top instance");
        ++k;
    }
    ASSERT(wasFound);
}

void ListboxControl::ShowActive() {
    const Values::const_iterator i = _values.find(_activeValue);
    if (!CHECK(i != _values.end())) return;
    const int a = IndexOf(i);
    const int n = static_cast<int>(_values.size());
    // The middle of the band, unless that leaves rows empty after the last item or before the first.
    int slot = (_minActiveIndex + _maxActiveIndex) / 2;
    // Example with a band of 0..4 and 10 values. For a = 9, slot starts at 2, after = 0 moves it
    // to 4, and scrollY is -5 * _itemDistance. For a = 0, slot moves to 0 and scrollY is 0. In
    // both cases amount is 10 - 4 = 6, and it is kept at least 1 for short lists.
    const int after = n - 1 - a;
    if (_maxActiveIndex - slot > after) slot = _maxActiveIndex - after;
    if (slot - _minActiveIndex > a) slot = _minActiveIndex + a;
    const int scrollY = (slot - a) * _itemDistance;
    const int amount = std::max(n - (_maxActiveIndex - _minActiveIndex), 1);
    BuildScroll(std::to_string(RowHeight()), std::to_string(amount), std::to_string(scrollY));
    FillItems();
}

int ListboxControl::GetScrollY() { return Int::Parse(SendMessageReply(_scrollName, "get Y")); }

// Steps the active value count places and stops at the first or last value; 5 steps forward from
// the second of four values end on the fourth.
void ListboxControl::MoveActive(int count) {
    Values::const_iterator i = _values.find(_activeValue);
    if (!CHECK(i != _values.end())) return;
    for (; count > 0 && std::next(i) != _values.end(); --count) ++i;
    for (; count < 0 && i != _values.begin(); ++count) --i;
    _activeValue = *i;
}

// Presses and releases the given end of the scroll, then sets its Y, in that order.
void ListboxControl::SendScroll(const char* pressed, const char* notPressed, int y) {
    SendMessage(_scrollName, pressed);
    SendMessage(_scrollName, notPressed);
    SendMessage(_scrollName, "set Y " + std::to_string(y));
}

void ListboxControl::Update(float dt) {
    // The child updates first, so the Y read below is the scroll's position after this update.
    SingleChildControl::Update(dt);
    if (_activeValue.empty()) return;
    Values::const_iterator i = _values.find(_activeValue);
    if (!CHECK(i != _values.end())) return;
    // Rows without height (a distance not below 0, reported when read) have no band to keep to.
    const int d = RowHeight();
    if (d <= 0) return;
    int a = IndexOf(i);
    const int y = GetScrollY();
    // The active item follows the scroll into the band. It never steps past the first or the
    // last value: a scroll that leaves the band empty is reported and the list stays as it is.
    bool isStopped = false;
    // Example with d = 20, a band of 1..3, a = 0 and y = 40: row 0 stands at -40, at or above the
    // bound 0, so a steps on. At a = 2 it stands at 0, still at the bound, and at a = 3 it stands
    // at 20, which lies between the exclusive bounds 0 and 80.
    while (a * d - y <= (_minActiveIndex - 1) * d) {
        if (!CHECK(std::next(i) != _values.end())) {
            isStopped = true;
            break;
        }
        ++i;
        ++a;
    }
    while (!isStopped && a * d - y >= (_maxActiveIndex + 1) * d) {
        if (!CHECK(i != _values.begin())) {
            isStopped = true;
            break;
        }
        --i;
        --a;
    }
    if (!isStopped) {
        CHECK_AS(a * d - y > (_minActiveIndex - 1) * d,
            "activeSetIndex * -_itemDistance - inParentY > (_minActiveIndex - 1) * -_itemDistance");
        CHECK_AS(a * d - y < (_maxActiveIndex + 1) * d,
            "activeSetIndex * -_itemDistance - inParentY < (_maxActiveIndex + 1) * -_itemDistance");
    }
    // Rows are rebuilt only when the active value changes, so a scroll that keeps the same active
    // item sends no messages.
    if (*i == _activeValue) return;
    _activeValue = *i;
    FillItems();  // the scroll stays where it is
}

void ListboxControl::MouseDown(ObjectWeakPointer<MouseDownEvent> event) {
    // Whether this press was a double-click is kept for MouseUp, where a click on an item takes
    // effect.
    _isDoubleClick = dynamic_cast<MouseDoubleClickEvent*>(event.GetIfAlive()) != nullptr;
    SingleChildControl::MouseDown(event);
}

void ListboxControl::MouseUp(ObjectWeakPointer<MouseUpEvent> event) {
    // A click left over from earlier is reported and dropped, so only a "click on" received while
    // the child handles this release counts.
    if (!CHECK(_newActiveValue.empty())) _newActiveValue.clear();
    SingleChildControl::MouseUp(event);
    if (_newActiveValue.empty()) return;
    const std::string clicked = _newActiveValue;
    _newActiveValue.clear();
    if (!CHECK_AS(_values.find(clicked) != _values.end(), "_values.find(_newActiveValue) != _values.end()")) return;
    _activeValue = clicked;
    FillItems();
    // The double-click message is sent only after the clicked value is active and the rows are
    // rebuilt.
    if (_isDoubleClick) SendMessage(_doubleClickReceiver, _doubleClickMessage);
}

void ListboxControl::MouseMove(ObjectWeakPointer<MouseMoveEvent> event) {
    SingleChildControl::MouseMove(event);
    // Key presses arrive as move events of the key-down kind; the child sees them first and may
    // mark them handled, and OnKey then ignores them.
    if (KeyDownEvent* key = dynamic_cast<KeyDownEvent*>(event.GetIfAlive())) OnKey(*key);
}

void ListboxControl::OnKey(KeyDownEvent& key) {
    // Nothing happens when a child already handled the key or no value is active.
    if (key.IsKeyHandled() || _activeValue.empty()) return;
    const Values::const_iterator i = _values.find(_activeValue);
    if (!CHECK(i != _values.end())) return;
    const int d = RowHeight();
    const int w = _maxActiveIndex - _minActiveIndex;
    const int h = (w + 1) / 2;
    switch (key.GetKeyCode()) {
        // The scroll moves only when the new active row would fall below the band's last row; the
        // key counts as handled even on the last value.
        case VK_DOWN:
            if (std::next(i) != _values.end()) {
                _activeValue = *std::next(i);
                FillItems();
                const int y = GetScrollY();
                if ((IndexOf(i) + 1) * d - y > _maxActiveIndex * d) SendScroll("min pressed", "min not pressed", y + 1);
            }
            key.SetKeyHandled();
            break;
        case VK_UP:
            if (i != _values.begin()) {
                _activeValue = *std::prev(i);
                FillItems();
                const int y = GetScrollY();
                if ((IndexOf(i) - 1) * d - y < _minActiveIndex * d) SendScroll("max pressed", "max not pressed", y - 1);
            }
            key.SetKeyHandled();
            break;
        case VK_HOME:
            _activeValue = *_values.begin();
            ShowActive();
            key.SetKeyHandled();
            break;
        case VK_END:
            _activeValue = *_values.rbegin();
            ShowActive();
            key.SetKeyHandled();
            break;
        // The page keys leave the active item on the band's last (first) row where the list allows,
        // and let other controls have the key too.
        case VK_NEXT:
            // With a band of 0..4, w = 4 and h = 2: the active value moves 2 ahead, ShowActive
            // puts it on the middle row 2, and 2 more steps end it on row 4 without moving the
            // scroll again.
            MoveActive(w - h);
            ShowActive();
            MoveActive(h);
            FillItems();
            break;
        case VK_PRIOR:
            MoveActive(-h);
            ShowActive();
            MoveActive(-(w - h));
            FillItems();
            break;
        default:
            break;
    }
}

void ListboxControl::AcceptMessage(std::string message) {
    std::string rest = message;
    // The scroll is rebuilt as for a new box.
    if (message == "clear") {
        _values.clear();
        _activeValue.clear();
        ResetScroll();
    } else if (String::IsHeadCut(rest, "add normal ")) {
        // An empty value would stand for "no active value": it is reported and not added.
        if (!CHECK_AS(!rest.empty(), "newValue != \"\"")) return;
        // Adding while a value is active, or adding a duplicate, is reported; adding does not
        // redraw, and the rows appear with the next "set active".
        CHECK_AS(_activeValue.empty(), "_activeValue == \"\"");
        CHECK_AS(_values.find(rest) == _values.end(), "_values.find(newValue) == _values.end()");
        _values.insert(rest);
    } else if (message == "remove active") {
        // Each failed condition is reported and the list stays as it was: the active value never
        // points at nothing.
        if (!CHECK_AS(!_activeValue.empty(), "_activeValue != \"\"")) return;
        if (!CHECK_AS(_values.size() > 1, "_values.size() > 1")) return;
        const Values::const_iterator i = _values.find(_activeValue);
        if (!CHECK_AS(i != _values.end(), "_values.find(_activeValue) != _values.end()")) return;
        // With values a, b, c and c active, erasing c returns the end, so b becomes active; with b
        // active, c becomes active.
        const Values::const_iterator next = _values.erase(i);
        _activeValue = next != _values.end() ? *next : *_values.rbegin();
        ShowActive();
    } else if (String::IsHeadCut(rest, "set active ")) {
        if (!CHECK_AS(!rest.empty(), "newActiveValue != \"\"")) return;
        if (!CHECK_AS(_values.find(rest) != _values.end(), "_values.find(newActiveValue) != _values.end()")) return;
        _activeValue = rest;
        ShowActive();
    } else if (String::IsHeadCut(rest, "click on ")) {
        // Only records the value; MouseUp makes it active after forwarding a release, and a value
        // recorded outside a release is reported and dropped by the next MouseUp.
        CHECK_AS(_newActiveValue.empty(), "_newActiveValue == \"\"");
        if (!CHECK_AS(!rest.empty(), "_newActiveValue != \"\"")) return;
        if (!CHECK_AS(_values.find(rest) != _values.end(), "_values.find(_newActiveValue) != _values.end()")) return;
        _newActiveValue = rest;
    } else {
        MessageReceiver::AcceptMessage(message);
    }
}

std::string ListboxControl::AcceptMessageReply(std::string message) {
    // With no active value this is reported and the empty string is returned.
    if (message == "get active") {
        CHECK_AS(!_activeValue.empty(), "_activeValue != \"\"");
        return _activeValue;
    }
    if (message == "is empty") return _values.empty() ? "true" : "false";
    return MessageReceiver::AcceptMessageReply(message);
}

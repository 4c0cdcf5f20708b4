#pragma once
#include "core/messages/MessageReceiver.h"
#include "gui/framework/SingleChildControl.h"
#include "gui/lists/ListboxData.h"

#include <set>
#include <string>

class KeyDownEvent;
class XmlElement;

// An ordered set of text values shown as a vertical list of items, one of them active
// (highlighted). It draws nothing itself: its child is built from a scroll template, which holds
// a VScrollPanelControl named "<name> vScroll" and inside it a MutableChildrenListControl named
// "<name> mutable", and the list box fills that list by message, an item per value, from the
// active or the normal item template. Items stand _itemDistance apart, going down.
//
// The active item keeps to a band of rows (minActiveIndex .. maxActiveIndex, row 0 at the
// scroll's origin): scrolling the list moves the highlight along, and the keys (Up, Down, Home,
// End, Page Up, Page Down) scroll the list with it. An item sends "click on " + value back to the
// list box when it is clicked; a double click also sends the double-click message.
//
// The owner fills the list with "clear", a series of "add normal " + value and one
// "set active " + value. The values are kept in byte order, not in the order they came.
class ListboxControl : public SingleChildControl, public MessageReceiver {
public:
    ListboxControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe);

    // Notes whether the press is a double click, then the child's.
    void MouseDown(ObjectWeakPointer<MouseDownEvent> event) override;
    // The child's; a value an item clicked meanwhile becomes active.
    void MouseUp(ObjectWeakPointer<MouseUpEvent> event) override;
    // The child's, then the keys.
    void MouseMove(ObjectWeakPointer<MouseMoveEvent> event) override;
    // The child's, then the active value follows the scroll into the band.
    void Update(float dt) override;

    // "clear", "add normal " + value, "remove active", "set active " + value, "click on " + value.
    void AcceptMessage(std::string message) override;
    // "get active", "is empty".
    std::string AcceptMessageReply(std::string message) override;

private:
    using Values = std::set<std::string>;

    // The child built from the scroll template with one position and no items.
    void ResetScroll();
    // Rebuilds every item, the active one from the active template.
    void FillItems();
    // Rebuilds the scroll so the active item stands in the band, in its middle where the list
    // allows, then the items.
    void ShowActive();
    // The scroll template filled in and made the child.
    void BuildScroll(const std::string& difference, const std::string& amount, const std::string& scrollY);
    void OnKey(KeyDownEvent& key);
    // The scroll panel's y.
    int GetScrollY();
    // Moves the active value up to count values on (or back, for a negative count), stopping at the
    // first and the last value.
    void MoveActive(int count);
    int IndexOf(Values::const_iterator value) const;
    // The distance between rows, d = -_itemDistance.
    int RowHeight() const { return -_itemDistance; }
    void SendScroll(const char* pressed, const char* notPressed, int y);

    std::string _activeItemTemplate;
    std::string _normalItemTemplate;
    std::string _scrollTemplate;
    std::string _scrollName;
    std::string _mutableListName;
    int _itemDistance = -1;
    int _minActiveIndex = 0;
    int _maxActiveIndex = 0;
    Values _values;
    std::string _activeValue;
    std::string _newActiveValue;
    bool _isDoubleClick = false;
    std::string _doubleClickMessage;
    std::string _doubleClickReceiver;
};

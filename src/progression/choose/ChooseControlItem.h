#pragma once
#include <string>

class ElementReader;

// One entry of the tank choice screen: a book, the cassette, a cup or a plain picture. The
// screen draws and hit-tests its items by depth, passes hover and clicks to them, and turns what
// an item reports when an animation of its own has ended (GetMessage) into messages for its
// receiver.
class ChooseControlItem {
public:
    // Reads the optional child "helpToolTip" (attribute "templateName").
    explicit ChooseControlItem(const ElementReader& reader);
    virtual ~ChooseControlItem() = default;
    ChooseControlItem(const ChooseControlItem&) = delete;
    ChooseControlItem& operator=(const ChooseControlItem&) = delete;

    // The larger depth is drawn later and hit-tested first.
    virtual float GetDepth() = 0;
    virtual float GetX() = 0;
    virtual float GetY() = 0;
    // Whether the logical screen point lies on the item.
    virtual bool HitTest(int x, int y) = 0;
    // True while an animation whose end the screen waits for runs.
    virtual bool IsBusy() = 0;
    virtual void Draw() {}
    virtual void Update(float /*dt*/) {}
    // What the item has to report; empty for nothing.
    virtual std::string GetMessage() { return std::string(); }
    // A command from the screen; the default ignores it.
    virtual void AcceptMessage(const std::string& /*message*/) {}
    virtual std::string GetToolTipTemplate() { return _toolTipTemplate; }
    virtual void OnClick() {}
    virtual void OnMouseEnter() {}
    virtual void OnMouseLeave() {}
    // Whether the cursor shows its pressed picture over the item.
    virtual bool IsClickable() { return false; }

protected:
    std::string _toolTipTemplate;
};

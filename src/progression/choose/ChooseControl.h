#pragma once
#include "core/messages/MessageReceiver.h"
#include "core/object/ObjectSmartPointer.h"
#include "core/object/UsingPointer.h"
#include "engine/textures/Texture.h"
#include "gui/framework/Control.h"
#include "gui/framework/input/MousePosRememberer.h"
#include "progression/choose/ChooseControlContextHelp.h"

#include <memory>
#include <string>
#include <vector>

class ChooseControlItem;
class ElementReader;

// The screen on which the player picks a tank: a list of items (a 3-D book per tank, the
// cassette, the tanks' cups and plain pictures) ordered by depth. It passes hover and clicks to
// them, shows their tooltips, and reports to one receiver (attribute `reciver`) what an item says
// when it is clicked or when the animation the screen waits for ends. While an item is active
// (its animation runs) the screen ignores hover and clicks and shows no tooltip.
//
// Messages: "From movie " + command (the item that answers "Ok" plays back from a cut-scene),
// "try unlock" (books whose previous tank has a cup break their locks), "show mega cup",
// "showtemplate " + name (a template shown for six seconds, then faded out).
class ChooseControl : public Control,
                      public MousePosRememberer,
                      public MessageReceiver,
                      public ChooseControlContextHelp {
public:
    ChooseControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe);
    ~ChooseControl() override;

    void MouseDown(ObjectWeakPointer<MouseDownEvent> event) override;
    void MouseUp(ObjectWeakPointer<MouseUpEvent> event) override;
    void MouseMove(ObjectWeakPointer<MouseMoveEvent> event) override;
    void Draw() override;
    void Update(float dt) override;
    void AcceptMessage(std::string message) override;

    // What tests read.
    ChooseControlItem* GetActiveItem() const { return _activeItem; }
    ChooseControlItem* GetHoveredItem() const { return _hoveredItem; }
    const std::vector<std::unique_ptr<ChooseControlItem>>& GetItems() const { return _items; }

private:
    void ReadItems(const ElementReader& items);
    void AddBook(const ElementReader& item, bool& firstBook);
    void AddCup(const ElementReader& item);
    // Sends the rest of an item's "pse:" message to every item.
    void PassOn(ChooseControlItem* item);
    void LeaveHovered();
    void Report(const std::string& message);

    UsingPointer<Texture> _background;
    ObjectSmartPointer<Control> _embedded;
    std::vector<std::unique_ptr<ChooseControlItem>> _items;
    std::vector<ChooseControlItem*> _books;
    std::vector<ChooseControlItem*> _cassettes;
    ChooseControlItem* _megaCup = nullptr;
    ChooseControlItem* _hoveredItem = nullptr;
    ChooseControlItem* _activeItem = nullptr;
    std::string _receiver;
    ObjectSmartPointer<Control> _templateControl;
    float _templateAlpha = 0.0f;
    float _templateTime = 0.0f;
};

/*
 * Hands an owner's mouse calls to its widgets in list order. A move tracks the hovered widget and
 * the held press, and a press goes to the first widget under the last move's position. Every
 * release and every leave go to all widgets. The hovered and pressed widgets are kept as smart
 * pointers and read back through GetIfAlive.
 */
#include "gui/basebuttons/BaseButtonManager.h"

namespace {

using Buttons = std::vector<ObjectSmartPointer<BaseButton>>;

}  // namespace

// A widget's call may make its owner change the list (a message that rebuilds a panel): the
// walks go over a copy, which also keeps every widget alive until its call returns.

Buttons BaseButtonManager::Copy() const { return _buttons; }

void BaseButtonManager::Draw() {
    for (const ObjectSmartPointer<BaseButton>& button : Copy()) button->Draw();
}

void BaseButtonManager::Update(float dt) {
    for (const ObjectSmartPointer<BaseButton>& button : Copy()) button->Update(dt);
    // OnPress resets the press time to zero.
    if (_pressedButton != NULL) _pressTime += dt;
}

bool BaseButtonManager::HitTest(int x, int y) {
    for (const ObjectSmartPointer<BaseButton>& button : Copy())
        if (button->HitTest(x, y)) return true;
    return false;
}

void BaseButtonManager::OnMove(int x, int y) {
    _lastMousePos = Point(x, y);
    BaseButton* const pressed = _pressedButton.GetIfAlive();
    // With no press held every widget sees the move, which is how a SlideBar or ButtonSet follows
    // the mouse. While a press is held only the pressed widget does, in the loop below.
    if (pressed == nullptr)
        for (const ObjectSmartPointer<BaseButton>& button : Copy()) button->OnMove(x, y);
    for (const ObjectSmartPointer<BaseButton>& button : Copy()) {
        BaseButton* const widget = button.operator->();
        if (widget == pressed) widget->OnMove(x, y);
        // The loop returns after the first widget under the point, so a widget overlapped by it
        // gets no enter.
        if (!widget->HitTest(x, y)) continue;
        if (widget != _hoveredButton.GetIfAlive()) {
            if (_hoveredButton != NULL) _hoveredButton->OnLeave();
            if (widget == pressed) {
                widget->OnPress();  // the held press comes back over it
            } else if (pressed == nullptr) {
                widget->OnEnter();
            }
            _hoveredButton = button;
        }
        return;
    }
    // No widget is under the point, so the hovered one is left.
    if (_hoveredButton != NULL) {
        _hoveredButton->OnLeave();
        _hoveredButton = ObjectSmartPointer<BaseButton>();
    }
}

void BaseButtonManager::OnPress() {
    _pressedButton = ObjectSmartPointer<BaseButton>();
    for (const ObjectSmartPointer<BaseButton>& button : Copy()) {
        // The press goes where the last move was, so OnMove must come before OnPress. With nothing
        // there, no widget is pressed.
        if (!button->HitTest(_lastMousePos.x, _lastMousePos.y)) continue;
        button->OnPress();
        _pressedButton = button;
        _pressTime = 0.0f;
        return;
    }
}

void BaseButtonManager::OnRelease() {
    for (const ObjectSmartPointer<BaseButton>& button : Copy()) button->OnRelease();
    _pressedButton = ObjectSmartPointer<BaseButton>();
}

void BaseButtonManager::OnLeave() {
    for (const ObjectSmartPointer<BaseButton>& button : Copy()) button->OnLeave();
    _hoveredButton = ObjectSmartPointer<BaseButton>();
}

void BaseButtonManager::OnWheel(int step) {
    for (const ObjectSmartPointer<BaseButton>& button : Copy()) {
        // The wheel goes only to the first widget under the last move's position, as a press does.
        if (!button->HitTest(_lastMousePos.x, _lastMousePos.y)) continue;
        button->OnWheel(step);
        return;
    }
}

#pragma once
#include "core/math/Point.h"
#include "core/object/ObjectSmartPointer.h"
#include "gui/basebuttons/BaseButton.h"

#include <vector>

// Keeps an owner's widgets and turns its mouse calls into enter, leave, press, release, move and
// wheel calls on the right one. The first widget in the list wins where widgets overlap. While a
// press is held only the pressed widget sees moves; leaving it and coming back presses it again
// (a Button sends no second down message). Every widget hears every release, so one pressed and
// released elsewhere is never left held. A manager is a widget itself, so managers nest.
class BaseButtonManager : public BaseButton {
public:
    void Draw() override;
    // Every widget's; the press time runs while a widget is pressed.
    void Update(float dt) override;
    bool HitTest(int x, int y) override;
    void OnMove(int x, int y) override;
    void OnPress() override;
    void OnRelease() override;
    void OnLeave() override;
    void OnWheel(int step) override;

    // The widgets in the order the owner adds them.
    std::vector<ObjectSmartPointer<BaseButton>>& Buttons() { return _buttons; }
    void Add(BaseButton* button) { _buttons.push_back(ObjectSmartPointer<BaseButton>(button)); }

    // Null when none.
    BaseButton* GetHoveredButton() const { return _hoveredButton.GetIfAlive(); }
    BaseButton* GetPressedButton() const { return _pressedButton.GetIfAlive(); }
    float GetPressTime() const { return _pressTime; }

private:
    std::vector<ObjectSmartPointer<BaseButton>> Copy() const;

    std::vector<ObjectSmartPointer<BaseButton>> _buttons;
    ObjectSmartPointer<BaseButton> _hoveredButton;
    ObjectSmartPointer<BaseButton> _pressedButton;
    Point _lastMousePos;
    float _pressTime = 0.0f;
};

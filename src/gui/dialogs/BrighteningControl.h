#pragma once
#include "gui/framework/MouseTransparentControl.h"

// The screen brightening from black over half a second from the moment it is built; afterwards
// it draws a wholly transparent black. It takes no input and sends nothing. No XML of its own.
class BrighteningControl : public MouseTransparentControl {
public:
    static constexpr float CHANGE_TIME = 0.5f;

    using MouseTransparentControl::MouseTransparentControl;

    void Draw() override;
    void Update(float dt) override;

private:
    float _time = 0.0f;
};

#pragma once
#include "gui/framework/MouseTransparentControl.h"

#include <string>

// The screen darkening to black over half a second from the moment it is built; in the update
// that makes it fully dark it sends the message of its child "message" ("value") to "receiver",
// once, and stays dark. It takes no input, so by itself it blocks nothing.
class DarkeningControl : public MouseTransparentControl {
public:
    static constexpr float CHANGE_TIME = 0.5f;

    DarkeningControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe);

    void Draw() override;
    void Update(float dt) override;

private:
    std::string _receiver;
    std::string _message;
    float _time = 0.0f;
};

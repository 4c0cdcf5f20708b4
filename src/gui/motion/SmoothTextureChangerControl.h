#pragma once
#include "core/messages/MessageReceiver.h"
#include "engine/textures/SmoothTextureChanger.h"
#include "gui/framework/MouseTransparentControl.h"

// A picture that cross-fades to another one in 1/7 s on "Change texture to " + texture id. Its
// first picture is "texture"/"textureId". It is drawn at its own in-parent position, whatever
// its parent's place. It takes no mouse input; registered under the name of its child
// "messageReceiver".
class SmoothTextureChangerControl : public MouseTransparentControl, public MessageReceiver {
public:
    SmoothTextureChangerControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe);

    void Draw() override;
    void Update(float dt) override;

    // Any other message is reported ("false") and changes nothing.
    void AcceptMessage(std::string message) override;

    const SmoothTextureChanger& GetChanger() const { return _changer; }

private:
    SmoothTextureChanger _changer;
};

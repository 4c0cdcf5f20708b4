#pragma once
#include "core/messages/MessageReceiver.h"
#include "core/object/UsingPointer.h"
#include "engine/textures/Texture.h"
#include "gui/framework/MouseTransparentControl.h"

// A background stretched over the whole logical screen (800 x 600), wherever the control stands;
// the child "texture" names it with the attribute "id". Takes no mouse input; registered under
// the name of its child "messageReceiver", it accepts no message (each is reported as not handled).
class StretchBackgroundControl : public MouseTransparentControl, public MessageReceiver {
public:
    StretchBackgroundControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe);

    void Draw() override;
    // The parts of the screen around the cover, each with its part of the picture.
    void DrawOutside(const Rect& cover) override;
    void Update(float) override {}

private:
    UsingPointer<Texture> _texture;
};

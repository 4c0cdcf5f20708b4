#pragma once
#include "gui/pictures/SingleTextureControl.h"

// A picture frame: its children clipped to the picture's rectangle and the picture drawn over
// them. The picture is on top, so it acts first: its opaque pixels take presses (captured by the
// frame) and the hover; the children are reached only through its transparent pixels. Outside
// the picture neither the frame nor its children take anything; releases always reach the
// children. XML as SingleTextureControl: "texture/@textureId", "align", "children".
class TextureFrameControl : public SingleTextureControl {
public:
    TextureFrameControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe);

    void MouseDown(ObjectWeakPointer<MouseDownEvent> event) override;
    void MouseUp(ObjectWeakPointer<MouseUpEvent> event) override;
    void MouseMove(ObjectWeakPointer<MouseMoveEvent> event) override;
    void Draw() override;

private:
    // The picture is transparent under the remembered mouse position.
    bool IsOpenUnderMouse();
};

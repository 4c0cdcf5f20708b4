#pragma once
#include "gui/pictures/SingleTextureControl.h"

class ElementReader;

// What a RaisingTextureControl element adds to a picture's: "shift" ("value", the rise in
// pixels, above 0) and "shadow" ("alpha", 0 to 1).
struct RaisingTextureControlData {
    int maxShift = 0;
    float shadowAlpha = 0.0f;

    static RaisingTextureControlData Read(const ElementReader& reader);
};

// A picture that rises up and left by "shift" pixels off a black shadow of itself while the
// mouse is over one of its opaque pixels and no control above has the hover, or while it (or a
// child) holds the press; it plays "button_up_moving" each time it rises. At rest the shadow lies
// exactly under the picture. It takes the presses on its opaque pixels.
class RaisingTextureControl : public SingleTextureControl {
public:
    RaisingTextureControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe);

    void MouseDown(ObjectWeakPointer<MouseDownEvent> event) override;
    void MouseUp(ObjectWeakPointer<MouseUpEvent> event) override;
    void MouseMove(ObjectWeakPointer<MouseMoveEvent> event) override;
    // The shadow, the picture, then the children.
    void Draw() override;

private:
    void DrawShadow(int dx, int dy, float alpha);

    int _shift = 0;
    int _maxShift;
    float _shadowAlpha;
};

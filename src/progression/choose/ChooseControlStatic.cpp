/*
 * Builds a fixed picture item from its texture and exact position, draws it at that position and
 * hit-tests it pixel by pixel.
 */
#include "progression/choose/ChooseControlStatic.h"

#include "core/math/FPoint.h"
#include "core/xml/ElementReader.h"
#include "engine/resources/ResourceManager.h"

ChooseControlStatic::ChooseControlStatic(const ElementReader& reader) : ChooseControlItem(reader) {
    _texture = UsingPointer<Texture>(resourceManager.GetTexture(reader.GetChild("texture").GetString("textureId")));
    const ElementReader position = reader.GetChild("exactPosition");
    _x = position.GetFloat("x");
    _y = position.GetFloat("y");
    _z = position.GetFloat("z");
}

// The point is made relative to the picture's corner, then must fall inside its rectangle and on
// an opaque pixel; e.g. a picture at (100, 50) tests pixel (10, 10) for the point (110, 60).
// Without a texture nothing hits, so the item never takes the hover.
bool ChooseControlStatic::HitTest(int x, int y) {
    if (_texture == nullptr) return false;
    const Point p = (FPoint(float(x), float(y)) - FPoint(_x, _y)).ToPoint();
    return _texture->GetRectangle().Contains(p.x, p.y) && _texture->IsOpaque(p.x, p.y);
}

void ChooseControlStatic::Draw() {
    if (_texture != nullptr) _texture->DrawAt(FPoint(_x, _y));
}

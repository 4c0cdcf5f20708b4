/*
 * Reads an arrow's position, picture and angle, and draws it pulsing: a sine of the cycle phase
 * both slides the picture back along its axis and squeezes it.
 */
#include "gui/help/DirectArrow.h"

#include "core/math/FPoint.h"
#include "core/math/Math.h"
#include "core/math/Vector3.h"
#include "core/xml/ElementReader.h"
#include "core/xml/ReadCoordinate.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderScopes.h"
#include "gui/pictures/PictureLookup.h"

#include <cmath>

DirectArrow::DirectArrow(const ElementReader& element) {
    _x = ReadCoordinate(element, "x");
    _y = ReadCoordinate(element, "y");
    const std::string arrow = element.GetString("arrow");
    _texture = LookUpTexture(element, "arrow", arrow);
    // An explicit angle overrides the one the name implies.
    _angle = element.Has("angle") ? element.GetFloat("angle") : AngleFromName(arrow);
}

float DirectArrow::AngleFromName(const std::string& textureName) {
    static const struct {
        const char* word;
        float angle;
    } directions[] = {{"left", 180.0f}, {"right", 0.0f}, {"up", 90.0f}, {"down", 270.0f}};
    // The table is checked in order, so a name holding both "left" and "up" points left (180).
    for (const auto& direction : directions)
        if (textureName.find(direction.word) != std::string::npos) return direction.angle;
    return 0.0f;
}

void DirectArrow::Draw() {
    if (_texture == NULL) return;
    // As v runs from 0 to 1, s goes from 0.9 to 1.1 while the other axis goes from 1.1 to 0.9, and
    // the slide (v + 1) * 15 goes from 15 to 30.
    const float v = std::sin(Math::PI * _cycle.GetPhase());
    const float s = 0.9f + 0.2f * v;
    // The height for both coordinates: the picture is centred on the arrow's axis.
    const float h = float(_texture->GetRectangle().height);
    RenderDevice& device = Render::device;
    MatrixScope matrix(device);
    device.Translate(float(_x), float(_y), 0.0f);
    // Rotating after the translation turns the picture about the arrow's point rather than the
    // origin.
    device.Rotate(Vector3(0.0f, 0.0f, 1.0f), _angle);
    device.Scale(s, 2.0f - s, 1.0f);
    _texture->DrawAt(FPoint(-h - (v + 1.0f) * _amplitude / 2.0f, -h / 2.0f));
}

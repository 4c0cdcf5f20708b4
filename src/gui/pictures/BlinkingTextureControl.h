#pragma once
#include "core/object/UsingPointer.h"
#include "engine/textures/Texture.h"
#include "gui/framework/MouseTransparentControl.h"

#include <string>

class ElementReader;

// What a BlinkingTextureControl element says: "texture" ("textureId") and "blinking" with
// "period" (seconds, above 0), "minAlpha" and "maxAlpha" (0 <= min <= max <= 1), all required.
struct BlinkingTextureControlData {
    std::string textureId;
    float period = 0.0f;
    float minAlpha = 0.0f;
    float maxAlpha = 0.0f;

    static BlinkingTextureControlData Read(const ElementReader& reader);
};

// A picture whose alpha swings smoothly between minAlpha and maxAlpha: minAlpha at the start of
// each period, maxAlpha in its middle. Takes no mouse input.
//
// A period that is not above 0 is reported and refused: the picture then stands still at
// maxAlpha (a zero period would make the phase infinite and its wrap never end).
class BlinkingTextureControl : public MouseTransparentControl {
public:
    BlinkingTextureControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe);

    void Draw() override;
    void Update(float dt) override;

    float GetAlpha() const;

private:
    UsingPointer<Texture> _texture;
    float _phase = 0.0f;  // [0, 1)
    float _period;
    float _minAlpha;
    float _maxAlpha;
    bool _isBlinking;
};

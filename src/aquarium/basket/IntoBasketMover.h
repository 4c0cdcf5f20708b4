#pragma once
#include "aquarium/basket/BasketData.h"
#include "core/math/FPoint.h"
#include "core/math/Point.h"
#include "core/math/TimedSpline.h"
#include "core/object/Interface.h"
#include "core/object/UsingPointer.h"
#include "engine/textures/Texture.h"

#include <string>

// A picture flying into the basket: from where it was let go, along the keys of the basket's
// "placing" (offsets from the basket and a scale over the flight), in wholeTime seconds; at the
// end it sends its message to its receiver.
class IntoBasketMover : public Interface {
public:
    explicit IntoBasketMover(const PlacingData& placing);

    // start is the picture's lower-left corner relative to the basket. A second start while a
    // picture flies is reported and replaces it; one without a picture is reported and starts
    // nothing.
    void Start(const UsingPointer<Texture>& texture, const FPoint& start, const std::string& receiver,
        const std::string& message);
    void Update(float dt);
    // basket is the basket's screen position.
    void Draw(const Point& basket);

    bool IsMoving() const { return _texture != NULL; }
    // The flight's progress, 0 to 1.
    float GetTime() const { return _time; }
    // The progress after which the picture is drawn behind the basket's front.
    float GetRange() const { return _range; }

private:
    UsingPointer<Texture> _texture;
    TimedSpline _xPath;
    TimedSpline _yPath;
    TimedSpline _sizePath;
    float _wholeTime;
    float _range;
    float _time = 0.0f;
    std::string _receiver;
    std::string _message;
};

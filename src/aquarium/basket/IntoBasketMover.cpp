/*
 * Builds three timed paths from the placing keys once: the x offset and y offset from the basket,
 * and the scale. Each Start rewrites the first x and y key to the release point. Update advances a
 * flight fraction, and when it reaches 1 it drops the picture and sends the message. Draw puts the
 * picture at the basket position plus the path values.
 */
#include "aquarium/basket/IntoBasketMover.h"

#include "core/messages/MessageServer.h"
#include "core/report/ReportError.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderScopes.h"

IntoBasketMover::IntoBasketMover(const PlacingData& placing) : _wholeTime(placing.wholeTime), _range(placing.range) {
    // Every path starts at the start point (set at each Start) at full size.
    _xPath.addKey(0.0f, 0.0f);
    _yPath.addKey(0.0f, 0.0f);
    _sizePath.addKey(0.0f, 1.0f);
    for (const PlacingData::Key& key : placing.keys) {
        _xPath.addKey(key.time, key.x);
        _yPath.addKey(key.time, key.y);
        _sizePath.addKey(key.time, key.size);
    }
    // Only the scale path is final here; the x and y gradients wait for Start, because their first
    // keys change with every release point.
    _sizePath.CalculateGradient(false);
}

void IntoBasketMover::Start(const UsingPointer<Texture>& texture, const FPoint& start, const std::string& receiver,
    const std::string& message) {
    ASSERT(_texture == NULL);
    if (!CHECK(texture != NULL)) return;
    _texture = texture;
    _xPath.keys.front().value = start.GetX();
    _yPath.keys.front().value = start.GetY();
    _xPath.CalculateGradient(false);
    _yPath.CalculateGradient(false);
    _receiver = receiver;
    _message = message;
    _time = 0.0f;
}

void IntoBasketMover::Update(float dt) {
    if (_texture == NULL) return;
    // Progress is a fraction of the flight: with wholeTime 2 and dt 0.5, each update adds 0.25, so
    // the fourth update ends the flight.
    _time += dt / _wholeTime;
    if (_time >= 1.0f) {
        _texture = nullptr;
        SendMessage(_receiver, _message);
    }
}

void IntoBasketMover::Draw(const Point& basket) {
    if (_texture == NULL) return;
    // _time can pass 1 only in the update that also clears the picture, so any flight that still
    // draws is in range.
    ASSERT(0.0f <= _time && _time <= 1.0f);
    MatrixScope matrix(Render::device);
    Render::device.Translate(
        float(basket.x) + _xPath.getGlobalFrame(_time), float(basket.y) + _yPath.getGlobalFrame(_time), 0.0f);
    Render::device.ScaleUniform(_sizePath.getGlobalFrame(_time));
    _texture->DrawAt(FPoint(0.0f, 0.0f));
}

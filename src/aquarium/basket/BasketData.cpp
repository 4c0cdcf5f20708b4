/*
 * Reads the basket's settings and its flight path from its element. Each bad value is reported,
 * and the time values get a very short substitute so the control can still run. Flight keys must
 * have strictly rising times and positive sizes, and the last key must reach a time of exactly 1.
 */
#include "aquarium/basket/BasketData.h"

#include "core/xml/ElementReader.h"
#include "core/xml/ReadCoordinate.h"

namespace {

// Times of 0 or below would stop the opening and the flight from ever moving (or divide by 0):
// they become a time so short that one frame covers it.
const float kShortestTime = 0.001f;

}  // namespace

PlacingData PlacingData::Read(const ElementReader& reader) {
    PlacingData data;
    // A missing element gives the default data.
    if (!reader) return data;  // reported where it was looked for
    data.wholeTime = reader.GetFloat("wholeTime");
    if (!(data.wholeTime > 0.0f)) {
        reader.ReportFault("wholeTime", "_wholeTime > 0.0f");
        data.wholeTime = kShortestTime;
    }
    data.range = reader.GetFloat("range");
    // A range outside the bounds is reported but kept.
    if (!(0.0f < data.range && data.range < 1.0f)) reader.ReportFault("range", "0.0f < _range && _range < 1.0f");
    float previousTime = 0.0f;
    const std::vector<ElementReader> keys = reader.GetChildren("key");
    for (const ElementReader& key : keys) {
        const Key read{key.GetFloat("time"), key.GetFloat("x"), key.GetFloat("y"), key.GetFloat("size")};
        // Example: times 0.3, 0.2 and 1.0. The 0.2 key is skipped and 0.3 stays the previous time,
        // so 1.0 is kept.
        if (!(read.time > previousTime)) {
            key.ReportFault("time", "time > prevTime");
            continue;
        }
        // The time advances before the size check, so a key dropped for its size still raises the
        // bar for the next key.
        previousTime = read.time;
        if (!(read.size > 0.0f)) {
            key.ReportFault("size", "size > 0");
            continue;
        }
        data.keys.push_back(read);
    }
    // An exact comparison. A missing last key is reported on the element; a last time such as
    // 0.999 is reported on that key.
    if (previousTime != 1.0f) {
        if (keys.empty())
            reader.ReportFault("key", "prevTime == 1.0f");
        else
            keys.back().ReportFault("time", "prevTime == 1.0f");
    }
    return data;
}

BasketData BasketData::Read(const ElementReader& reader) {
    BasketData data;
    const ElementReader animation = reader.GetChild("animation");
    data.animationId = animation.GetString("animationId");
    data.animationOffset = Point(ReadCoordinate(animation, "x"), ReadCoordinate(animation, "y"));
    data.animationTime = animation.GetFloat("time");
    if (!(data.animationTime > 0.0f)) {
        // Only reported when the "animation" child exists; without it, the substitute time is used
        // silently.
        if (animation) animation.ReportFault("time", "_animationTime > 0.0f");
        data.animationTime = kShortestTime;
    }
    const ElementReader textures = reader.GetChild("textures");
    data.backId = textures.GetString("backId");
    data.sellFrontId = textures.GetString("sellFrontId");
    data.cancelFrontId = textures.GetString("cancelFrontId");
    const ElementReader help = reader.GetChild("help");
    data.cancelHelpTemplate = help.GetString("templateCancelName");
    data.sellHelpTemplate = help.GetString("templateSellName");
    data.placing = PlacingData::Read(reader.GetChild("placing"));
    return data;
}

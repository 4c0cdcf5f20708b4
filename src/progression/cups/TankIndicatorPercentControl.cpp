/*
 * Draws a tank's three indicator percentages, comfort, beauty and fish, one below another. Each is
 * shown relative to the cup the tank holds and coloured by how far it has got. The values are read
 * from the player's local storage through variables made in the constructor, with defaults for a
 * tank that has no stored values.
 */
#include "progression/cups/TankIndicatorPercentControl.h"

#include "aquarium/comfort/TankVariableName.h"
#include "aquarium/progress/PlayerProgress.h"
#include "core/math/Color.h"
#include "core/storage/PermanentStorage.h"
#include "core/xml/ElementReader.h"
#include "core/xml/ReadCoordinate.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderScopes.h"

#include <algorithm>

namespace {

constexpr unsigned int ORANGE = 0xFFFF6000u;
constexpr unsigned int WHITE = 0xFFFFFFFFu;
constexpr unsigned int GREEN = 0xFF00FF00u;

}  // namespace

TankIndicatorPercentControl::TankIndicatorPercentControl(
    const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
    : InscribableControl(parent, xe) {
    const ElementReader reader(xe);
    _vspace = ReadCoordinate(reader, "vspace");
    _vstart = reader.GetInt("vstart");
    // Without tankId the current tank is used.
    const std::string tank = reader.Has("tankId") ? reader.GetString("tankId") : TankVariableName::CurrentTank();
    _font = reader.GetChild("fonts").GetString("white");
    // A player who has not played this tank yet (a player switched to on the tank screen) has
    // none of its values: the tank starts with no cup and empty indicators.
    _fish = ObjectSmartPointer<PermanentVariableOrDef<Local, float>>(
        new PermanentVariableOrDef<Local, float>(PlayerProgress::FishIndicator(tank).Name(), 0.0f));
    _beauty = ObjectSmartPointer<PermanentVariableOrDef<Local, float>>(
        new PermanentVariableOrDef<Local, float>(PlayerProgress::BeautyIndicator(tank).Name(), 0.0f));
    _comfort = ObjectSmartPointer<PermanentVariableOrDef<Local, float>>(
        new PermanentVariableOrDef<Local, float>(PlayerProgress::ComfortIndicator(tank).Name(), 0.0f));
    _cup = ObjectSmartPointer<PermanentVariableOrDef<Local, std::string>>(
        new PermanentVariableOrDef<Local, std::string>(PlayerProgress::Cup(tank).Name(), "None"));
}

int TankIndicatorPercentControl::ShownPercent(float value, const std::string& cup) {
    // The value is truncated, not rounded: 0.999 gives 99.
    const int n = static_cast<int>(value * 100.0f);
    // Before any cup the percent is capped at 100. A Silver tank shows the part above 1.0, so 1.5
    // gives 50 and 0.8 gives 0. Gold always shows 100, and any other cup string shows the raw
    // percent.
    if (cup == "None") return std::min(n, 100);
    if (cup == "Silver") return std::min(std::max(n - 100, 0), 100);
    if (cup == "Gold") return 100;
    return n;
}

unsigned int TankIndicatorPercentControl::PercentColor(int percent) {
    // Percents of 0 or less, below 100, and 100 or more each take their own colour.
    if (percent <= 0) return ORANGE;
    if (percent < 100) return WHITE;
    return GREEN;
}

void TankIndicatorPercentControl::Draw() {
    const Point screen = GetScreenPos();
    const std::string cup = _cup->GetValue();
    const float values[3] = {_comfort->GetValue(), _beauty->GetValue(), _fish->GetValue()};
    Render::device.SetCurrentFont(_font);
    for (int line = 0; line < 3; ++line) {
        const int percent = ShownPercent(values[line], cup);
        const unsigned int argb = PercentColor(percent);
        // The top byte is alpha; the next three bytes are red, green and blue.
        ColorScope color(Render::device, Color(static_cast<uint8_t>(argb >> 16), static_cast<uint8_t>(argb >> 8),
                                             static_cast<uint8_t>(argb), static_cast<uint8_t>(argb >> 24)));
        // Line i is drawn vstart + i * vspace below the control's screen position.
        Render::device.PrintString(
            Point(screen.x, screen.y + _vstart + line * _vspace), std::to_string(percent) + "%", 1.0f, 1, false);
    }
}

void TankIndicatorPercentControl::AddPoints(std::vector<FPoint>& points) {
    const Point screen = GetScreenPos();
    // Only the control's screen position is added.
    points.push_back(FPoint(screen.x, screen.y));
}

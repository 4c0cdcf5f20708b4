/*
 * Draws the still rows of the statistics panel. A row draws nothing before its appearance fires.
 * After that it is drawn off its place by Rest, which shrinks to zero as the slide's progress
 * reaches 1.
 */
#include "hiddenobject/statistics/StatLabels.h"

#include "core/math/FPoint.h"
#include "core/math/Math.h"
#include "engine/render/RenderDevice.h"
#include "engine/resources/ResourceManager.h"

namespace Stat {

namespace {

// How far a row still is from its place: distance × (1 - ease(p)).
float Rest(float distance, const Appearance& appearance, float accelerating, float decelerating) {
    // At progress 0 the whole distance is left, and at 1 nothing is; with an eased value of 0.5, a
    // distance of 150 leaves 75.
    return distance - distance * math::ease(appearance.GetProgress(), accelerating, decelerating);
}

}  // namespace

// The text slides in over 0.4 s.
Text::Text(int x, int y, float appearTime, const std::string& text) : SlidingRow(x, y, appearTime, 0.4f), _text(text) {}

void Text::Draw() {
    if (!_appearance.IsShown()) return;
    Render::device.SetCurrentFont("stat_white");
    // y grows upward: the label comes down from above.
    const float y = float(_y) + Rest(150.0f, _appearance, 0.0f, 0.2f);
    Render::device.PrintString(FPoint(float(_x), y), _text, 1.0f, 0, true);
}

Total::Total(int x, int y, float appearTime)
    : SlidingRow(x, y, appearTime, 0.5f), _text(resourceManager.GetString("StatisticsTotal")) {}

void Total::Draw() {
    if (!_appearance.IsShown()) return;
    Render::device.SetCurrentFont("stat_white");
    // Subtracting the rest starts the total 210 below its place, so it rises.
    const float y = float(_y) - Rest(210.0f, _appearance, 0.0f, 1.0f);
    Render::device.PrintString(FPoint(float(_x), y), _text, 1.0f, 2, true);
}

HorizontalRule::HorizontalRule(int x, int y, float appearTime)
    : SlidingRow(x, y, appearTime, 0.4f), _texture(resourceManager.GetTexture("statistics-hr")) {}

void HorizontalRule::Draw() {
    // Without the texture, the rule draws nothing while its appearance still runs.
    if (!_appearance.IsShown() || _texture == nullptr) return;
    // The rule starts 150 below its place.
    _texture->DrawAt(FPoint(float(_x), float(_y) - Rest(150.0f, _appearance, 0.0f, 1.0f)));
}

}  // namespace Stat

#include "hiddenobject/statistics/StatisticsPlan.h"

#include <algorithm>

namespace Stat {

Timeline Timeline::Of(const LevelResult& money) {
    Timeline timeline;
    float t = money.shown[ROW_TIME] ? 0.6f : 0.4f;
    timeline.label[ROW_TIME] = t;
    for (int row = ROW_SPEED; row < ROW_COUNT; ++row)
        if (money.shown[row]) timeline.label[row] = t += 0.2f;
    // The values from the level money back to the time bonus, each with its own pause.
    static const float kValueSteps[ROW_COUNT] = {1.3f, 0.5f, 0.5f, 1.3f, 1.3f, 0.8f};
    for (int row = ROW_COUNT - 1; row >= 0; --row)
        if (money.shown[row]) timeline.value[row] = t += kValueSteps[row];
    timeline.totalLabel = t += 0.5f;
    timeline.totalValue = t += 0.3f;
    timeline.rule = t += 1.3f;
    timeline.tip = t += 0.2f;
    timeline.okButton = t + 1.0f;
    return timeline;
}

Layout Layout::Of(const LevelResult& money, int tipHeight) {
    Layout layout;
    int y = tipHeight + 25;
    layout.ruleY = y;
    layout.totalMoneyY = y += 40;
    layout.totalY = y += 35;
    y += 15;
    for (int row = 0; row < ROW_COUNT; ++row)
        if (money.shown[row]) layout.rowY[row] = y += 35;
    layout.lastY = y;
    return layout;
}

int Layout::GetExtraHeight(int glassHeight) const { return std::max(0, lastY + 30 - glassHeight); }

}  // namespace Stat

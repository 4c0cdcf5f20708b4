#pragma once

// What the statistics panel shows and when, worked out before anything is drawn: the money of
// the level and its bonuses, the times the rows appear, and where they stand.
namespace Stat {

// The value rows, in the panel's order from the total up (and the order their labels appear).
enum RowKind { ROW_TIME, ROW_SPEED, ROW_ACCURACY, ROW_MEGA, ROW_HINT, ROW_LEVEL_MONEY, ROW_COUNT };

// The money of a finished level. Level money and hint bonus always have a row; of the mode's
// third bonus only a positive one has a row and is paid, though it is always stored. The values
// are the raw ones: a negative hint bonus lowers the total while its row counts from 0.
struct LevelResult {
    bool shown[ROW_COUNT] = {};
    int value[ROW_COUNT] = {};
    int totalMoney = 0;
};

// Seconds after "Init" at which each row appears: labels one after another from 0.4 s (0.6 s
// when the time bonus is shown, whose label comes then), values from the level money back to the
// time bonus, then the total's label, the total, the rule and the tip; the OK button a second
// after the last.
struct Timeline {
    float label[ROW_COUNT] = {};
    float value[ROW_COUNT] = {};
    float totalLabel = 0;
    float totalValue = 0;
    float rule = 0;
    float tip = 0;
    float okButton = 0;

    static Timeline Of(const LevelResult& money);
};

// Where the rows stand in the panel's coordinates (y up), from the tip's height: the tip at the
// bottom, the rule, the total, its label, then a row every 35 units up for each shown value.
struct Layout {
    int ruleY = 0;
    int totalMoneyY = 0;
    int totalY = 0;
    int rowY[ROW_COUNT] = {};
    int lastY = 0;
    static constexpr int TIP_X = 25;
    static constexpr int TIP_Y = 15;
    static constexpr int TIP_WIDTH = 250;

    static Layout Of(const LevelResult& money, int tipHeight);
    // How far the rows reach above the glass picture of that height (0 when they fit).
    int GetExtraHeight(int glassHeight) const;
};

}  // namespace Stat

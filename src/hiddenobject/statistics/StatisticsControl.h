#pragma once
#include "core/math/Point.h"
#include "core/messages/MessageReceiver.h"
#include "core/object/ObjectSmartPointer.h"
#include "gui/framework/MouseTransparentControl.h"
#include "hiddenobject/effects/ISpyProcessesLayer.h"
#include "hiddenobject/statistics/StatisticsPlan.h"
#include "progression/money/UncountedMoney.h"

#include <string>
#include <vector>

class ElementReader;
class ModeRules;
class XmlElement;
namespace Stat {
class Money;
}

// What the statistics control reads of its element: the x of the label column and of the value
// column of its rows.
struct StatisticsData {
    int firstColumnX = 0;
    int secondColumnX = 0;

    static StatisticsData Read(const ElementReader& reader);
};

// The end of a hidden-object level: on "Init" (from the play field) it turns the level's result
// into money and shows it. The money found in the level, the hint bonus of the script's
// "GetHintBonus" and the mode's third bonus (only when positive) make "temp:Level money total",
// the amount leaving the level pays. Then the panel opens in the modal dialog "Statistics modal
// dialog" from the template "StatisticsTemplate", grown to fit its rows, and its rows play in
// turn: labels slide in, values count up while bonus trains fly into them from the play screen's
// HUD, the total spins in, a tip rises, and a second after the last row the OK button comes.
// "Nervous click" skips to the end.
//
// The control draws nothing itself: the rows sit in two layers, drawn by the markers
// StatisticsInnerControl ("DrawInner") and StatisticsOuterControl ("DrawOuter") of the template
// at their place in the panel's drawing order, in the coordinates of the inner marker.
//
// The round is paid as the panel opens; what its value rows have still to count up is that
// money's uncounted part (UncountedMoney), so the screen's money line counts along with them.
class StatisticsControl : public MouseTransparentControl, public MessageReceiver, public UncountedMoney {
public:
    StatisticsControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe);
    ~StatisticsControl() override;

    void Draw() override {}
    void Update(float dt) override;
    void AcceptMessage(std::string message) override;
    // What the value rows have still to count up: each gain's rest (a negative hint bonus counts
    // nothing and is off the money from the start).
    int GetUncountedMoney() const override;

    // Every attribute "fix_" + name of the element and its descendants moves the int attribute
    // name by round(extraHeight × its factor) and goes; one that names a missing attribute is
    // reported (and goes too).
    static void FixAttributes(const ObjectWeakPointer<XmlElement>& xe, int extraHeight);

    // What the last "Init" counted and built.
    const Stat::LevelResult& GetResult() const { return _result; }
    int GetExtraHeight() const { return _extraHeight; }
    const Point& GetPanelPos() const { return _panelPos; }
    bool IsOkTimerArmed() const { return _isOkTimerArmed; }

private:
    void CountMoney();
    void BuildRows();
    void InstantiateTemplate();
    void ShowOkButton();
    void DrawLayer(ISpyProcessesLayer& layer);

    ISpyProcessesLayer _innerLayer;
    ISpyProcessesLayer _outerLayer;
    // The value rows of the outer layer, whose counters the money line follows.
    std::vector<ObjectSmartPointer<Stat::Money>> _moneyRows;
    Point _panelPos;
    int _extraHeight = 0;
    // The rules of the last level's mode (submersion before the first).
    const ModeRules* _mode;
    Stat::LevelResult _result;
    float _okTimer = 0.0f;
    bool _isOkTimerArmed = false;
    StatisticsData _data;
};

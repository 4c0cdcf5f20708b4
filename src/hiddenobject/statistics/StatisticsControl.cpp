/*
 * Runs the end-of-level statistics panel. "Init" first works out the level's money into a
 * LevelResult and stores it in the player's progress. It then builds the rows, with Timeline
 * giving each row's times and Layout its places. Labels, the rule and the tip go into the inner
 * layer, and values, the total and the bonus trains into the outer one. The two layers are updated
 * every frame and drawn on "DrawInner" and "DrawOuter" at the panel's place. That place is read
 * from the progress once the panel's template has been built. Update also counts down the time to
 * the OK button, and the control reports counters still short of their target through
 * UncountedMoney for as long as it lives.
 */
#include "hiddenobject/statistics/StatisticsControl.h"

#include "aquarium/progress/PlayerProgress.h"
#include "core/math/Math.h"
#include "core/messages/MessageServer.h"
#include "core/report/ReportError.h"
#include "core/storage/PermanentStorage.h"
#include "core/xml/CoordinateRange.h"
#include "core/xml/ElementReader.h"
#include "core/xml/ReadCoordinate.h"
#include "core/xml/model/XmlAttribute.h"
#include "core/xml/model/XmlElement.h"
#include "engine/lua/ScriptMap.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderScopes.h"
#include "engine/resources/ResourceManager.h"
#include "engine/window/ComingChanges.h"
#include "gui/templates/TemplateLib.h"
#include "hiddenobject/modes/ModeRules.h"
#include "hiddenobject/statistics/StatLabels.h"
#include "hiddenobject/statistics/StatTrains.h"
#include "hiddenobject/statistics/StatValues.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

// Its four characters must match the 4 in FixAttributes' compare and substr.
const char* const kFixPrefix = "fix_";
const char* const kTemplate = "StatisticsTemplate";
const char* const kTemporaryTemplate = "temp:StatisticsTemplate";

}  // namespace

StatisticsData StatisticsData::Read(const ElementReader& reader) {
    StatisticsData data;
    data.firstColumnX = ReadCoordinate(reader, "firstColumnX");
    data.secondColumnX = ReadCoordinate(reader, "secondColumnX");
    return data;
}

StatisticsControl::StatisticsControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
    : MouseTransparentControl(parent, xe), MessageReceiver(xe), _mode(&ModeRules::Of(LevelMode::Submersion)),
      _data(StatisticsData::Read(ElementReader(xe))) {
    // Paired with Remove in the destructor. Until then GetUncountedMoney answers for this control.
    UncountedMoney::Install(this);
}

StatisticsControl::~StatisticsControl() { UncountedMoney::Remove(this); }

int StatisticsControl::GetUncountedMoney() const {
    // Summed in long long and capped at the int maximum: targets 500 and 300 at values 200 and 300
    // give 300. A counter above its target adds nothing.
    long long rest = 0;
    for (const ObjectSmartPointer<Stat::Money>& row : _moneyRows) {
        const Stat::Increaser& counter = row->GetCounter();
        rest += std::max(0LL, static_cast<long long>(counter.GetTarget()) - counter.GetValue());
    }
    return static_cast<int>(std::min<long long>(rest, std::numeric_limits<int>::max()));
}

void StatisticsControl::AcceptMessage(std::string message) {
    if (message == "Init") {
        CountMoney();
        BuildRows();
    } else if (message == "CountMoney") {
        PlayerProgress::HintBonus().Set(0);
        PlayerProgress::ThirdBonus().Set(0);
        PlayerProgress::LevelMoneyTotal().Set(PlayerProgress::LevelMoney().Get());
    } else if (message == "DrawInner") {
        DrawLayer(_innerLayer);
    } else if (message == "DrawOuter") {
        DrawLayer(_outerLayer);
    } else if (message == "Nervous click") {
        // One update long enough to end every row's countdowns: the screen stands at its end.
        Update(_okTimer + 1.0f);
    } else {
        // Any other message is reported as an assertion failure and otherwise ignored.
        ReportAssertionFailed("false", __FILE__, __LINE__);
    }
}

void StatisticsControl::DrawLayer(ISpyProcessesLayer& layer) {
    MatrixScope matrix(Render::device);
    // The rows hold panel coordinates; this moves them to where the template placed the panel.
    Render::device.Translate(float(_panelPos.x), float(_panelPos.y), 0.0f);
    layer.Draw();
}

void StatisticsControl::Update(float dt) {
    _innerLayer.Update(dt);
    _outerLayer.Update(dt);
    // The countdown runs only once BuildRows has armed it. It then shows the button once, on the
    // frame it crosses 0: at 0.3 left, a frame of 0.5 leaves -0.2, shows the button and announces
    // nothing.
    if (_isOkTimerArmed && _okTimer > 0.0f) {
        _okTimer -= dt;
        if (_okTimer <= 0.0f) ShowOkButton();
        if (_okTimer > 0.0f) ComingChanges::Announce(_okTimer);
    }
}

void StatisticsControl::ShowOkButton() {
    // The holder gets the button's template and an instance of it before the two alpha messages
    // reach the button and its background.
    SendMessage("StatOkHolder", "template StatisticsOkButton");
    SendMessage("StatOkHolder", "create top instance");
    SendMessage("StatOkButtonBg", "change alpha to 1.0");
    SendMessage("StatOkButton", "change alpha to 1.0");
}

void StatisticsControl::CountMoney() {
    using namespace Stat;
    // Cleared first so that a second "Init" rebuilds rather than adds to the rows.
    _innerLayer = ISpyProcessesLayer();
    _outerLayer = ISpyProcessesLayer();
    _moneyRows.clear();
    _result = LevelResult();
    // The level money and hint rows are always shown, even at 0.
    _result.shown[ROW_LEVEL_MONEY] = _result.shown[ROW_HINT] = true;

    _result.value[ROW_LEVEL_MONEY] = _result.totalMoney = PlayerProgress::LevelMoney().Get();
    const int hintBonus = CallLuaFunction<int>("GetHintBonus");
    _result.value[ROW_HINT] = hintBonus;
    PlayerProgress::HintBonus().Set(hintBonus);
    // Whatever its sign: a negative hint bonus costs (its row counts from 0 and shows 0).
    _result.totalMoney += hintBonus;

    // A mode that is none keeps the rules of the level before.
    if (const ModeRules* rules = ModeRules::OfCurrentMode())
        _mode = rules;
    else
        ReportAssertionFailed("false", __FILE__, __LINE__);

    // The mode's third bonus: relaxed levels (no clock) reward speed or accuracy, timed ones the
    // time left; the diver and the gold rush their mega bonus.
    const bool relaxed = PlayerProgress::IsRelaxedMode().GetOrStore(false);
    // Only the Mega case leaves the row at its default.
    RowKind row = ROW_MEGA;
    int bonus = 0;
    switch (_mode->GetThirdBonus(relaxed)) {
        case ModeRules::ThirdBonus::Time:
            row = ROW_TIME;
            bonus = CallLuaFunction<int>("GetTimeBonus");
            break;
        case ModeRules::ThirdBonus::Speed:
            row = ROW_SPEED;
            bonus = PlayerProgress::SpeedBonus().GetOrStore(0);
            break;
        case ModeRules::ThirdBonus::Accuracy:
            row = ROW_ACCURACY;
            bonus = CallLuaFunction<int>("GetAccuracyBonus");
            break;
        case ModeRules::ThirdBonus::Mega:
            bonus = CallLuaFunction<int>("GetMegaBonus");
            break;
    }
    // Stored in every case; only a gain is shown and paid.
    PlayerProgress::ThirdBonus().Set(bonus);
    // A bonus of 0 or less leaves its row hidden.
    if (bonus > 0) {
        _result.shown[row] = true;
        _result.value[row] = bonus;
        _result.totalMoney += bonus;
    }
    PlayerProgress::LevelMoneyTotal().Set(_result.totalMoney);
}

void StatisticsControl::BuildRows() {
    using namespace Stat;
    // Arms the OK button's countdown with the time the timeline gives it.
    const Timeline timeline = Timeline::Of(_result);
    _okTimer = timeline.okButton;
    _isOkTimerArmed = true;

    // Built before the layout, which needs its height to place the other rows.
    ObjectSmartPointer<Tip> tip(new Tip(Layout::TIP_X, Layout::TIP_Y, timeline.tip, Layout::TIP_WIDTH));
    const Layout layout = Layout::Of(_result, tip->GetHeight());
    const auto add = [](ISpyProcessesLayer& layer, ISpyProcess* row) {
        layer.Add(ObjectSmartPointer<ISpyProcess>(row));
    };
    _innerLayer.Add(tip);
    add(_innerLayer, new HorizontalRule(20, layout.ruleY, timeline.rule));
    add(_outerLayer, new TotalMoney(150, layout.totalMoneyY, timeline.totalValue, _result.totalMoney));
    add(_innerLayer, new Total(150, layout.totalY, timeline.totalLabel));
    // Indexed by row kind. The mega slot is empty because its label comes from the mode.
    static const char* const kLabels[ROW_COUNT] = {"StatisticsTimeBonus", "StatisticsSpeedBonus",
        "StatisticsAccuracyBonus", "", "StatisticsHintBonus", "StatisticsLevelMoney"};
    for (int row = 0; row < ROW_COUNT; ++row) {
        if (!_result.shown[row]) continue;
        const std::string label = row == ROW_MEGA ? _mode->GetMegaBonusLabel() : kLabels[row];
        add(_innerLayer, new Stat::Text(_data.firstColumnX, layout.rowY[row], timeline.label[row],
                             resourceManager.GetString(label)));
        const ObjectSmartPointer<Stat::Money> money(
            new Stat::Money(_data.secondColumnX, layout.rowY[row], timeline.value[row], _result.value[row]));
        _outerLayer.Add(money);
        // Also kept in _moneyRows so that GetUncountedMoney can read their counters.
        _moneyRows.push_back(money);
    }

    const ObjectSmartPointer<Texture> glass = resourceManager.GetTexture("statistics-glass");
    // A missing glass texture counts as 0 high.
    _extraHeight = layout.GetExtraHeight(glass != nullptr ? glass->GetRectangle().height : 0);
    // Sets _panelPos, so the trains below, which take it when built, must be created after this
    // call.
    InstantiateTemplate();

    // The trains fly only into positive values.
    const auto flies = [this](RowKind row) { return _result.shown[row] && _result.value[row] > 0; };
    const int x = _data.secondColumnX;
    if (flies(ROW_TIME)) add(_outerLayer, new TimeBonus(x, layout.rowY[ROW_TIME], timeline.value[ROW_TIME], _panelPos));
    if (flies(ROW_MEGA)) add(_outerLayer, new MegaBonus(x, layout.rowY[ROW_MEGA], timeline.value[ROW_MEGA], _panelPos));
    if (flies(ROW_HINT)) add(_outerLayer, new HintBonus(x, layout.rowY[ROW_HINT], timeline.value[ROW_HINT], _panelPos));
    if (flies(ROW_LEVEL_MONEY))
        add(_outerLayer, new ItemMoney(x, layout.rowY[ROW_LEVEL_MONEY], timeline.value[ROW_LEVEL_MONEY], _panelPos));
}

void StatisticsControl::InstantiateTemplate() {
    // Works on a copy, fixed for this panel's extra height and registered under a temporary name
    // only while the dialog instantiates it.
    const ObjectSmartPointer<XmlElement> copy = TemplateLib::CopyTemplate(kTemplate, true);
    FixAttributes(ObjectWeakPointer<XmlElement>(copy), _extraHeight);
    TemplateLib::AddTemplate(kTemporaryTemplate, copy);
    // The template holds the two markers: the inner one stores its place while it is built.
    SendMessage("Statistics modal dialog", std::string("instantiate ") + kTemporaryTemplate);
    TemplateLib::RemoveTemplate(kTemporaryTemplate);
    _panelPos =
        Point(PlayerProgress::StatisticsInnerPosX().GetOrStore(0), PlayerProgress::StatisticsInnerPosY().GetOrStore(0));
}

// Each attribute "fix_NAME" moves NAME by extraHeight times its factor, rounded, and is then
// removed: with extraHeight 40, fix_y="0.5" and y="100", y becomes 120.
void StatisticsControl::FixAttributes(const ObjectWeakPointer<XmlElement>& xe, int extraHeight) {
    if (!CHECK_AS(xe != nullptr, "xe != NULL")) return;
    const ElementReader reader(xe);
    std::vector<std::string> fixes;
    for (ObjectWeakPointer<XmlAttribute> attribute = xe->GetFirstAttribute(); attribute != nullptr;
         attribute = attribute->GetNextAttribute()) {
        const std::string name = attribute->GetName();
        if (name.compare(0, 4, kFixPrefix) == 0) fixes.push_back(name);
    }
    // The fix attributes are all collected before any is removed, so the attribute list is not
    // changed while it is walked.
    for (const std::string& fix : fixes) {
        const std::string name = fix.substr(4);
        if (xe->HasAttribute(name)) {
            // Both within the coordinate range, so the sum cannot overflow an int.
            const float shift = float(extraHeight) * reader.GetFloat(fix);
            int moved = ReadCoordinate(reader, name);
            // A shift beyond the coordinate range leaves the coordinate unmoved and reports the
            // fault.
            if (std::fabs(shift) <= float(MAX_COORDINATE))
                moved += Math::round(shift);
            else
                reader.ReportFault(fix, "-1000000 <= shift && shift <= 1000000");
            xe->SetIntAttribute(name, moved);
        } else {
            reader.ReportFault(fix, "xe->HasAttribute(name)");
        }
        // Removed in every case, even when the fix was faulty.
        xe->RemoveAttribute(fix);
    }
    for (ObjectWeakPointer<XmlElement> child = xe->GetFirstChildElement(); child != nullptr;
         child = child->GetNextElement())
        FixAttributes(child, extraHeight);
}

#pragma once
#include "core/math/Point.h"
#include "core/messages/MessageReceiver.h"
#include "core/object/ObjectSmartPointer.h"
#include "core/object/UsingPointer.h"
#include "engine/textures/Texture.h"
#include "gui/framework/MouseTransparentControl.h"
#include "gui/layout/TimedMessages.h"
#include "hiddenobject/targetpanel/TargetBubbles.h"
#include "hiddenobject/targetpanel/TargetDisplay.h"
#include "hiddenobject/targets/TargetPanel.h"

#include <string>
#include <vector>

class ElementReader;

// What the target panel reads of its element: the submersion grid (children "SubmersionPos" with
// `x` and `y`; "SubmersionHeight", "SubmersionStepX" and "SubmersionWidth" with `value`).
struct ISpyTargetsData {
    Point submersionPos;
    int submersionHeight = 0;
    int submersionStepX = 0;
    int submersionWidth = 0;

    static ISpyTargetsData Read(const ElementReader& reader);
};

// The bottom of the play screen: what the player has to find, drawn by the level's mode. It keeps
// no rules of its own: the target list drives it by the calls of `TargetPanel` (attached to
// `TargetPanelCalls` while it lives), the statistics' bonus train by messages to
// "ISpyTargetsControl":
// - submersion: up to twelve names in four columns of at most three, struck through when found;
// - diver: a title, ten bubbles counting the rounds, the round's three names;
// - collector: the location's description ("CollectorDesc" + the location) and ten bubbles that
//   fill as the items are found;
// - gold rush: "GoldTitleText" with the amount still to collect in place of its "%d", and ten
//   gold bubbles that fill as the gold comes in.
// A target number out of range is reported and ignored.
class ISpyTargetsControl : public MouseTransparentControl, public MessageReceiver, public TargetPanel {
public:
    enum Mode { MODE_NONE = 0, MODE_SUBMERSION = 1, MODE_DIVER = 2, MODE_COLLECTOR = 3, MODE_GOLDRUSH = 4 };
    static constexpr int MAX_TARGETS = 12;
    static constexpr int COLUMNS = 4;
    static constexpr int COLUMN_SIZE = 3;
    static constexpr int BUBBLES = 10;

    ISpyTargetsControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe);
    ~ISpyTargetsControl() override;

    void Draw() override;
    void Update(float dt) override;
    // "Set bonus effect pos to x,y" (the mega train passes: the bubbles under it pop), "Bonus
    // effect killed".
    void AcceptMessage(std::string message) override;

    void SetMode(LevelMode mode) override;
    void AddTarget(const std::string& name) override;
    void ChangeTarget(int index, const std::string& name) override;
    void ShowTargets() override;
    void SortTargets() override;
    void FlashTarget(int index) override;
    void StopAllFlashes() override;
    void SetDiverCycle(int cycle) override;
    void SetDiverDone() override;
    void ZeroDiverCounter() override;
    void SetOverallMoney(int pieces) override;
    void SetRestMoney(int pieces) override;

    Mode GetMode() const { return _mode; }
    const std::vector<ObjectSmartPointer<TargetDisplay>>& GetTargets() const { return _targets; }
    const std::vector<ObjectSmartPointer<DiverBubble>>& GetDiverBubbles() const { return _diverBubbles; }
    const std::vector<ObjectSmartPointer<GoldBubble>>& GetGoldBubbles() const { return _goldBubbles; }
    float GetShownMoney() const { return _shownMoney; }

private:
    void SetBonusEffectPos(const std::string& rest);
    // The target of the index, or null when there is none (reported).
    TargetDisplay* FindTarget(int index);
    void UpdateGoldFill(float dt);
    void DrawTitle(const std::string& text, float x, float y);
    void DrawGoldTitle();
    void DrawTargets();

    ISpyTargetsData _data;
    int _submersionStepY = 29;
    int _diverX = 175;
    int _diverY = 45;
    int _diverStepX = 160;
    std::vector<ObjectSmartPointer<TargetDisplay>> _targets;
    std::vector<std::vector<TargetDisplay*>> _table;
    Mode _mode = MODE_NONE;
    int _diverCycle = 0;
    std::vector<ObjectSmartPointer<DiverBubble>> _diverBubbles;
    std::vector<ObjectSmartPointer<CollectorBubble>> _collectorBubbles;
    std::vector<ObjectSmartPointer<GoldBubble>> _goldBubbles;
    int _overallMoney = 0;
    int _restMoney = 0;
    float _shownMoney = 0.0f;
    UsingPointer<Texture> _ruleTexture;
    TimedMessages _timedMessages;
    std::string _titleFont = "task_yellow";
    std::string _numberFont = "ispy_hints";
};

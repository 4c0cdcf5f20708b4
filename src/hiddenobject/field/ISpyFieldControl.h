#pragma once
#include "animation/effects/EffectBase.h"
#include "animation/effects/ParticleEffectWrapperList.h"
#include "core/messages/MessageReceiver.h"
#include "core/object/ObjectSmartPointer.h"
#include "gui/framework/Control.h"
#include "gui/framework/input/MousePosRememberer.h"
#include "gui/layout/TimedMessages.h"
#include "hiddenobject/effects/ISpyProcessesLayer.h"
#include "hiddenobject/model/FindListener.h"
#include "hiddenobject/penalty/PenaltyLayer.h"
#include "hiddenobject/targets/ISpyTargets.h"

#include <cstddef>
#include <list>
#include <string>

class ClickModerator;
class ISpyGroups;
class ISpyItemCommon;
class ISpyItems;
class ISpyStat;
class ModeRules;

// The play field of one hidden-object level: it owns the level's items, groups, targets,
// statistics and timer, the miss moderator, the penalties and the effect layers; it builds the
// current level of the level progression, drives it through a small state machine, turns left
// clicks into finds, misses and penalties, shows the character's tutorial messages and hands a
// finished level to the statistics screen ("StatisticsControl"). The other parts of the level
// address it as "GameField"; its items tell it their finds directly (`FindListener`).
//
//   <ISpyFieldControl>
//     <messageReceiver name="GameField"/>
//     <globalSettings filename="data/hiddenobject/ISpySettings.xml"/>
//   </ISpyFieldControl>
class ISpyFieldControl : public Control, public MousePosRememberer, public MessageReceiver, public FindListener {
public:
    enum State {
        STATE_INIT = 0,
        STATE_PLAYING = 1,
        STATE_DIVER_SURFACING = 2,
        STATE_DIVER_TARGETS = 3,
        STATE_COMPLETE = 4,
        STATE_FINISHED = 5,
        STATE_EXITED = 6,
    };
    // The developer level keys draw the next level until its mode matches, at most this often.
    static constexpr int kMaxLevelTries = 100;

    ISpyFieldControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe);
    ~ISpyFieldControl() override;

    void MouseDown(ObjectWeakPointer<MouseDownEvent> event) override;
    void MouseUp(ObjectWeakPointer<MouseUpEvent>) override {}
    void MouseMove(ObjectWeakPointer<MouseMoveEvent> event) override;
    void Draw() override;
    void Update(float dt) override;

    void AcceptMessage(std::string message) override;

    // The finds of the level's items: a group counts down its target, an item pays and shows
    // its money 15 pixels below the point, a hint item is counted.
    void OnGroupFound(const std::string& group) override;
    void OnItemFound(const ISpyItem& item, const Point& point) override;
    void OnHintFound(const ISpyItem& item, const Point& point) override;

    // Builds and starts the current level of the level progression; the game timer stays
    // stopped until "start timer".
    void StartLevel();
    // One accepted left click at the last remembered position.
    void OnClick();
    // Shows the character message once per player ("Shown message [id]") and no sooner than gap
    // seconds of play after the last one; the game timer stops while it is shown.
    bool ShowMessageOnce(const std::string& id, float gap);
    void ShowWelcomePanel();
    bool IsCompleteEffectDone() const;
    // The statistics screen takes over, and the level is settled.
    void FinishLevel();
    // The end of the round, once per level: the unfound targets are noted, the play log's row
    // is made, the level's money is paid, the scripts hear "Level end" (they count the level),
    // the store is committed, and then the row is written. So a round whose statistics show is
    // on the disk, whatever became of its play log.
    void SettleLevel();
    // Leaving the level (the statistics' OK): settled first if it was not, the targets' marks
    // cleared, and the scripts hear "Exit". Only once per level.
    void ExitLevel();

    int GetState() const { return _state; }
    bool IsPaused() const { return _isPaused; }
    const ObjectSmartPointer<ISpyItems>& GetItems() const { return _items; }
    const ObjectSmartPointer<ISpyStat>& GetStat() const { return _stat; }
    ISpyTargets& GetTargets() { return _targets; }
    const std::list<ObjectSmartPointer<EffectBase>>& GetMoneyTexts() const { return _moneyTexts; }
    std::size_t GetFindEffectCount() const { return _findEffects.GetCount(); }
    std::size_t GetTopEffectCount() const { return _topEffects.GetCount(); }
    const PenaltyLayer& GetPenaltyLayer() const { return _penaltyLayer; }
    float GetGoldRushMoney() const { return _goldRushMoney; }

private:
    bool IsTimerRunning() const;
    void UpdatePlaying(float dt);
    void UpdateDiverSurfacing();
    void Complete(const std::string& exitType);
    void TutorialChecks();
    void ShowHintTutorial();
    void ApplyMissPenalty();
    float IdleTime() const;

    // Messages with an argument.
    void OnHintButton();
    void OnFlashHint();
    void PlayNextLevel(int modeKey);
    // "x:y" into two parts; false (reported) without the colon.
    static bool SplitPoint(const std::string& text, std::string& x, std::string& y);

    ObjectSmartPointer<ClickModerator> _clickModerator;
    ObjectSmartPointer<ISpyItems> _items;
    ObjectSmartPointer<ISpyItemCommon> _itemCommon;
    ObjectSmartPointer<ISpyGroups> _groups;
    bool _isPaused = false;
    int _state = STATE_INIT;
    std::string _levelFileName;
    ISpyTargets _targets;
    std::list<ObjectSmartPointer<EffectBase>> _moneyTexts;
    int _maxHints = 0;
    ObjectSmartPointer<ISpyStat> _stat;
    int _stage = 0;
    // The rules of the level's mode.
    const ModeRules* _mode;
    TimedMessages _timedMessages;
    bool _isWelcomeShown = false;
    int _groupsFound = 0;
    float _goldRushMoney = 0.0f;
    float _messageGap = 30.0f;
    float _lastMessageTime = -30.0f;
    ISpyProcessesLayer _bonusLayer;
    ParticleEffectWrapperList _findEffects;
    ParticleEffectWrapperList _flashEffects;
    ParticleEffectWrapperList _topEffects;
    PenaltyLayer _penaltyLayer;
    ISpyProcessesLayer _endLayer;
    float _bubbleSoundDelay = 0.0f;
    bool _isTutorialHintShown = false;
    bool _isPersDialogShow = false;
    // Whether the shown dialog stopped a running clock: only then does its end start it again. A
    // find under the dialog (the developer's auto-find key) may end the diver's cycle or the
    // level meanwhile, and the welcome panel may still stand; a clock started then would be
    // started twice.
    bool _isClockHeldByDialog = false;
    // Whether this level's round has been paid and counted (SettleLevel).
    bool _isSettled = false;
};

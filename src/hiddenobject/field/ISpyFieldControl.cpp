/*
 * Runs the play field of a hidden-object level. It starts a level from the current location's
 * file, picks targets by the mode's rules, takes clicks, pays finds, runs the tutorial messages
 * and effects, and settles the round. The constructor reads the global settings and calls
 * StartLevel. Update then steps a state machine (playing, complete, diver surfacing, diver
 * targets, finished, exited), while the ISpyStat clock and the effect layers advance unless the
 * field is paused. ISpyItems calls OnItemFound and OnHintFound back as its find listener. Messages
 * from scripts and dialogs drive pausing, hints, timer starts, level jumps and the exit, and
 * SettleLevel pays a started level at most once.
 */
#include "hiddenobject/field/ISpyFieldControl.h"

#include "aquarium/progress/PlayerProgress.h"
#include "core/convert/Float.h"
#include "core/convert/Int.h"
#include "core/convert/String.h"
#include "core/math/Math.h"
#include "core/messages/MessageServer.h"
#include "core/report/ReportContext.h"
#include "core/report/ReportError.h"
#include "core/storage/GameplayConst.h"
#include "core/storage/StoreCommitReceiver.h"
#include "core/xml/ElementReader.h"
#include "core/xml/GameFilePath.h"
#include "core/xml/model/XmlElement.h"
#include "core/xml/model/XmlPointers.h"
#include "core/xml/read/XmlDocumentRead.h"
#include "engine/lua/ScriptMap.h"
#include "engine/render/RenderDevice.h"
#include "engine/resources/ResourceManager.h"
#include "engine/sound/SoundSystemImpl.h"
#include "gui/framework/input/MouseDownEvent.h"
#include "gui/framework/input/MouseMoveEvent.h"
#include "hiddenobject/effects/ExpensiveBonusEffect.h"
#include "hiddenobject/effects/LevelCompleteEffect2.h"
#include "hiddenobject/effects/SpeedBonusEffect.h"
#include "hiddenobject/field/AutoFindItem.h"
#include "hiddenobject/field/ShownMessages.h"
#include "hiddenobject/levels/LevelMode.h"
#include "hiddenobject/levels/LevelResourceManager.h"
#include "hiddenobject/locations/Location.h"
#include "hiddenobject/locations/Locations.h"
#include "hiddenobject/model/ISpyGroups.h"
#include "hiddenobject/model/ISpyItem.h"
#include "hiddenobject/model/ISpyItemCommon.h"
#include "hiddenobject/model/ISpyItems.h"
#include "hiddenobject/model/ISpyStat.h"
#include "hiddenobject/modes/ModeRules.h"
#include "hiddenobject/playlog/PlayLog.h"
#include "hiddenobject/progress/HiddenObjectProgress.h"
#include "hiddenobject/timer/ClickModerator.h"
#include "progression/money/FloatingTextEffect.h"

#include <algorithm>

namespace {

void PlaySample(const std::string& name) { Sound::soundSystem.PlaySample(name); }

// A point the seahorses and the hint flash can reach: above the panel, inside the field.
Point ReachablePoint(const FPoint& center) {
    // x is kept within 5 to 795 and y at 130 or more, so a centre at (812.4, 90) gives (795, 130).
    return Point(std::min(std::max(Math::round(center.GetX()), 5), 795), std::max(Math::round(center.GetY()), 130));
}

// A root of another name is said at its element, with its file.
bool IsLevelRoot(const ElementReader& level) {
    if (level.GetName() == "level") return true;
    ReportContext where([&level] { return level.DescribeLocation("the root of a level file is \"level\""); });
    // CHECK_AS gives back its condition, here false, after reporting while `where` is in scope to
    // add the element's location.
    return CHECK_AS(false, "root->GetName() == \"level\"");
}

}  // namespace

// _mode starts at the submersion rules, so it is never null, even before StartLevel sets it.
ISpyFieldControl::ISpyFieldControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
    : Control(parent, xe), MessageReceiver(xe), _maxHints(GameplayConst::GetInt("MaxHints")), _stat(new ISpyStat()),
      _mode(&ModeRules::Of(LevelMode::Submersion)) {
    const ElementReader reader(xe);
    const ElementReader settings = reader.GetChild("globalSettings");
    // With no global settings file, the click moderator and the common item settings stay unset.
    // The moderator is checked for null wherever it is used.
    if (const std::string fileName = ReadGameFilePath(settings, "filename"); !fileName.empty()) {
        ObjectSmartPointer<XmlDocumentRead> document(new XmlDocumentRead(fileName));
        const ElementReader root(XmlRaw(document->GetRoot()));
        if (root) {
            // The moderator shares _stat with the field.
            _clickModerator = ObjectSmartPointer<ClickModerator>(new ClickModerator(root, _stat));
            _itemCommon = ObjectSmartPointer<ISpyItemCommon>(new ISpyItemCommon(root.FindChild("itemCommon")));
            // The bubble sound delay is bounded to 0 to 60 seconds. Without the Sounds child it
            // keeps its earlier value.
            if (const ElementReader sounds = root.GetChild("Sounds"))
                _bubbleSoundDelay = sounds.GetFloatInRange("item_up_bubbles_delay", 0.0f, 60.0f);
        }
    }
    StartLevel();
}

ISpyFieldControl::~ISpyFieldControl() {
    // Whoever still holds the items must not reach a field that is gone.
    if (_items != nullptr) _items->SetFindListener(nullptr);
}

void ISpyFieldControl::StartLevel() {
    // PreHints is zeroed and the stage read at every start, including the restarts from
    // PlayNextLevel.
    PlayerProgress::PreHints().Set(0);
    _stage = PlayerProgress::CurrentStage().GetOrStore(0);
    // A mode that is none is reported, and the level, which then has no targets, is not played.
    const ModeRules* rules = ModeRules::OfCurrentMode();
    const bool hasMode = CHECK_AS(rules != nullptr, "false");
    _mode = hasMode ? rules : &ModeRules::Of(LevelMode::Submersion);
    // Without a mode, the statistics start with the level time they already hold.
    _stat->Init(hasMode ? _mode->GetLevelTime(0) : _stat->levelTime);
    StartPlayLog(*_stat.operator->());
    // The state and the settle flag are reset before any early return below, so a level left
    // unplayed keeps nothing of the previous round's settling.
    _state = STATE_INIT;
    _isSettled = false;
    // A level left before its statistics ran must not pay the previous level's total again.
    PlayerProgress::LevelMoneyTotal().Set(0);
    SendMessage("post:ISpyClockControl", "Init");

    Locations* locations = Locations::GetInstance();
    // Without Locations, the file name is empty and the level below is reported as having no file.
    _levelFileName = CHECK_AS(locations != nullptr, "Locations::GetInstance()") ? locations->GetLevelFilename() : "";
    // The scripts take the player back where the dive started and pass the level over; the round
    // is neither paid nor counted. The exit type a round before this one left would have the
    // choice of the next level count this one as finished.
    const auto leaveUnplayed = [this] {
        _state = STATE_EXITED;
        PlayerProgress::ExitType().Set("none");
        SendMessage("post:lua:ISpyFunc", "Level not played");
    };
    // A level with no name (refused where it was read), no file, no XML, a file cut short or a
    // root of another name has nothing to find either, and the play screen would hold the player
    // with no way out. It is said here, at the dive, with its file: the reader named the file when
    // the locations were read at the start, and the log writes a report that repeats at one place
    // only once. What the reader kept of a file cut short is not played: its last item stands
    // half read, and its pictures and groups, which follow the items, are gone.
    ObjectSmartPointer<XmlDocumentRead> document(new XmlDocumentRead(_levelFileName));
    XmlElement* root = XmlRaw(document->GetRoot());
    if (root == nullptr || root->PeekName().empty() || !document->IsReadWhole(*root)) {
        REPORT_ERROR(_levelFileName.empty() ? std::string("The current level has no file: it is not played")
                                            : "The level " + _levelFileName + " cannot be read: it is not played");
        leaveUnplayed();
        return;
    }
    const ElementReader level(root);
    if (!IsLevelRoot(level)) {
        leaveUnplayed();
        return;
    }
    // The old items lose their listener before they are replaced, so they cannot call back into
    // this field.
    if (_items != nullptr) _items->SetFindListener(nullptr);
    _items = ObjectSmartPointer<ISpyItems>(new ISpyItems(level.GetChild("objects"), _itemCommon, _levelFileName));
    _items->SetFindListener(this);
    _groups = ObjectSmartPointer<ISpyGroups>(new ISpyGroups(level, _levelFileName));

    _targets.SetGroups(_groups);
    // With no item left there is nothing to choose from: the choice would only say so, without
    // the file.
    const bool hasItems = !_items->GetGroupNames().empty();
    // Targets are chosen only with a mode and items; HasTargetLeft below then decides whether the
    // level is played.
    if (hasMode && hasItems) _mode->ChooseTargets(_targets, *_items.operator->());
    // A level with nothing to find (every item refused for its numbers, say) would end at once and
    // be paid and counted as a won round. It is not played: the scripts take the player back.
    if (!hasMode || !hasItems || !_targets.HasTargetLeft()) {
        REPORT_ERROR("The level " + _levelFileName + " has nothing to find: it is not played");
        leaveUnplayed();
        return;
    }
    _state = STATE_PLAYING;
    PlaySample(_mode->GetStartSample());

    PlayerProgress::LevelMoney().Set(0);
    _goldRushMoney = 0.0f;
    PlayerProgress::OldLevelMoney().Set(0);
    SendMessage("post:FishContainerControl", "init seahorses");
    // The hints the player holds are read, with StartHints as the default. The rest, up to
    // MaxHints, are put in the field to find: with MaxHints 5 and 2 held, 3 are shown and
    // HintsToFind is 3.
    const int hints = PlayerProgress::Hints().GetOrStore(GameplayConst::GetInt("StartHints"));
    _items->ShowHints(_maxHints - hints);
    PlayerProgress::HintsToFind().Set(_maxHints - hints);

    // The tutorial and dialog flags are reset, so each level can show them again.
    _isWelcomeShown = false;
    _groupsFound = 0;
    PlayerProgress::SpeedBonus().Set(0);
    PlayerProgress::ExitType().Set("none");
    HiddenObjectProgress::HintAboutHintTried().Set(false);
    _isTutorialHintShown = false;
    _isPersDialogShow = false;
    _isClockHeldByDialog = false;
}

// The timer runs when it is not stopped and no start delay is left; a zero or negative startDelay
// counts as none.
bool ISpyFieldControl::IsTimerRunning() const { return !_stat->_isGameTimerStopped && !(_stat->startDelay > 0.0f); }

float ISpyFieldControl::IdleTime() const {
    // Idle time is measured from the later of the last hit and the last hint. With clock 50, last
    // hit 30 and last hint 45, it is 5.
    return std::min(_stat->clockTime - _stat->lastHitTime, _stat->clockTime - _stat->lastHintTime);
}

void ISpyFieldControl::Update(float dt) {
    // Timed messages and the top effects advance even while paused; everything else waits for
    // "Continue".
    _timedMessages.Update(dt);
    if (!_isPaused) {
        _stat->Update(dt);
        // Each money text is updated, then dropped once finished.
        for (auto i = _moneyTexts.begin(); i != _moneyTexts.end();) {
            (*i)->Update(dt);
            i = (*i)->IsFinished() ? _moneyTexts.erase(i) : std::next(i);
        }
        _bonusLayer.Update(dt);
        switch (_state) {
            case STATE_PLAYING:
                UpdatePlaying(dt);
                break;
            case STATE_COMPLETE:
                _findEffects.Update(dt);
                _flashEffects.Update(dt);
                // FinishLevel runs once the end effect, the surfacing items and the gold shine are
                // all done. It sets STATE_FINISHED, so it runs only once.
                if (IsCompleteEffectDone()) FinishLevel();
                break;
            case STATE_DIVER_SURFACING:
                _findEffects.Update(dt);
                _flashEffects.Update(dt);
                UpdateDiverSurfacing();
                break;
            case STATE_DIVER_TARGETS:
                _findEffects.Update(dt);
                break;
            default:
                break;
        }
        // Items update in every unpaused state, so surfacing and shining go on after play ends.
        if (_items != nullptr) _items->Update(dt);
        _penaltyLayer.Update(dt);
        _endLayer.Update(dt);
    }
    _topEffects.Update(dt);
}

void ISpyFieldControl::UpdatePlaying(float dt) {
    _findEffects.Update(dt);
    _flashEffects.Update(dt);
    if (_clickModerator != nullptr) _clickModerator->Update();
    if (!_targets.HasTargetLeft()) {
        // The last find and the time-out may share a frame: the clock has stopped already, and
        // the level is won at its last second.
        if (_stat->_isFinishedGameTimer)
            _stat->finishTime = _stat->clockTime;
        else
            _stat->FinishGameTimer();
        Complete("win");
    } else if (_stat->_isFinishedGameTimer) {
        // On time-out the round ends as lost. A mode that shines at time-out starts the gold shine
        // half a second later, through a timed message to this field, and running flashes and top
        // effects are ended.
        Complete("time");
        if (_mode->ShinesAtTimeOut()) _timedMessages.Add(GetReceiverName(), "start gold shine", 0.5f, false);
        _flashEffects.FinishAll();
        _topEffects.FinishAll();
    } else {
        // Tutorial checks run only while targets are left and the time has not run out.
        TutorialChecks();
    }
}

void ISpyFieldControl::Complete(const std::string& exitType) {
    PlayerProgress::ExitType().Set(exitType);
    _state = STATE_COMPLETE;
    // The end effect in _endLayer is what IsCompleteEffectDone waits for.
    _endLayer.Add(ObjectSmartPointer<ISpyProcess>(new LevelCompleteEffect2()));
}

void ISpyFieldControl::UpdateDiverSurfacing() {
    // Waits until no item is still surfacing. SetModeDiver then says whether another diver cycle
    // has targets. If it does, the targets are shown and "Targets are shown" resumes play;
    // otherwise the level is won.
    if (_items->IsAnySurfacing()) return;
    if (_targets.SetModeDiver(*_items.operator->())) {
        PlaySample("diver_new_3");
        _state = STATE_DIVER_TARGETS;
        _targets.ShowDiverCycle();
    } else {
        Complete("win");
        _targets.SetDiverDone();
    }
}

bool ISpyFieldControl::IsCompleteEffectDone() const {
    // Done only in STATE_COMPLETE, with the end effect gone from its layer and no item surfacing
    // or shining gold. A field without items skips those two item checks.
    return _state == STATE_COMPLETE && (_items == nullptr || !_items->IsAnySurfacing()) && _endLayer.GetCount() == 0 &&
           (_items == nullptr || !_items->IsGoldShining());
}

void ISpyFieldControl::TutorialChecks() {
    const bool running = IsTimerRunning();
    const float playTime = _stat->playTime;
    const bool teachesFirst = _mode->TeachesFirst();
    // A mode that teaches first shows its intro before the other tips; the rest show it after
    // them, in the last line. ShowMessageOnce shows each message only once.
    if (teachesFirst && running) ShowMessageOnce(_mode->GetIntroMessage(), 0.0f);
    // On the first stage, with no hit yet and past NotFoundHintTime, the submersion hint shows
    // once and flashes the group of the hint object.
    if (teachesFirst && _stage == 0 && _stat->hits == 0 && GameplayConst::GetFloat("NotFoundHintTime") < playTime &&
        ShowMessageOnce("ispy_submersion_hint", 0.0f)) {
        _targets.FlashTarget(_items->GetHintObjectGroup());
        _isTutorialHintShown = true;
    }
    // The hint-item tutorial is tried once per level after stage 3 and 10 seconds idle, until it
    // has once been shown. StartLevel resets HintAboutHintTried.
    if (_mode->TeachesHintItems() && !HiddenObjectProgress::HintAboutHintShown().GetOrStore(false) &&
        !HiddenObjectProgress::HintAboutHintTried().GetOrStore(false) && _stage > 3 && IdleTime() > 10.0f) {
        ShowHintTutorial();
        HiddenObjectProgress::HintAboutHintTried().Set(true);
    }
    // These later tips wait _messageGap seconds after the last message; the intro and the
    // first-stage hint use no gap.
    if (GameplayConst::GetFloat("TutorialTimerTime") < playTime && !PlayerProgress::IsRelaxedMode().GetOrStore(false))
        ShowMessageOnce("ispy_timer", _messageGap);
    if (PlayerProgress::Hints().GetOrStore(0) > 0 && GameplayConst::GetFloat("TutorialHorsesNoHitsTime") < IdleTime())
        ShowMessageOnce("ispy_hints", _messageGap);
    if (running && _stage > 0 && _items->CountWantedHints() > 0 &&
        GameplayConst::GetFloat("TutorialHorsesNoHitsTime2") < IdleTime())
        ShowMessageOnce("ispy_hints2", _messageGap);
    if (!teachesFirst && running) ShowMessageOnce(_mode->GetIntroMessage(), 0.0f);
}

void ISpyFieldControl::ShowHintTutorial() {
    // Expected only before any hint item has been found.
    CHECK_AS(_stat->hintHits == 0, "_stat->GetHintHits() == 0");
    for (const ISpyItems::Item& horse : _items->GetShownHints()) {
        CHECK_AS(horse->IsHint(), "horse->IsHint()");
        CHECK_AS(horse->_doShow, "horse->IsShown()");
        CHECK_AS(horse->wanted, "horse->IsWanted()");
        const FPoint center = horse->GetCenter();
        const int x = Math::round(center.GetX());
        const int y = Math::round(center.GetY());
        // The tip window's corner is 70 less in x and y than the item's centre, and the arrow
        // points 2 off the centre.
        const int windowX = x - 70;
        const int windowY = y - 70;
        // An item qualifies only if its window fits, which means x from 471 to 779 and y from 271
        // to 569. A centre at (500, 300) gives the window (430, 230) and passes; a centre at (450,
        // 300) gives a window x of 380 and is skipped.
        if (!(windowX > 400 && windowY > 200 && windowY < 500 && x < 780)) continue;
        // The template messages set the arrow and window coordinates before the instance is
        // created.
        for (const std::string& message :
            {std::string("template ISpyHint"), "defineText [arrowX] " + Int::ToString(x - 2),
                "defineText [arrowY] " + Int::ToString(y - 2), "defineText [windowX] " + Int::ToString(windowX),
                "defineText [windowY] " + Int::ToString(windowY), std::string("create top instance")})
            SendMessage("ispy_hints", message);
        SendMessage("ISpyHint", "show");
        _flashEffects.AddEffect("ISpyHintFlash", static_cast<float>(x), static_cast<float>(y));
        HiddenObjectProgress::HintAboutHintShown().Set(true);
        // The game timer stops while the tip shows; "ISpyHint closed" starts it again.
        _stat->_isGameTimerStopped = true;
        _isTutorialHintShown = true;
        // Only the first hint item that fits is shown. If none fits, nothing shows, and
        // HintAboutHintTried, set by the caller, keeps the tip from being tried again this level.
        return;
    }
}

// Shows a dialog message only if it was never shown and more than gap seconds of play have passed
// since the last one. It then holds the clock and remembers whether the clock was running, so
// "persdialog is hidden" restarts it only in that case.
bool ISpyFieldControl::ShowMessageOnce(const std::string& id, float gap) {
    // With the last message at 40 and a gap of 5, playTime must exceed 45.
    if (IsMessageShown(id) || !(_lastMessageTime + gap < _stat->playTime)) return false;
    CHECK_AS(!_isPersDialogShow, "!_isPersDialogShow");
    _isPersDialogShow = true;
    MarkMessageShown(id);
    SendMessage("ISpyPersDialog", "show " + id);
    _lastMessageTime = _stat->playTime;
    _isClockHeldByDialog = !_stat->_isGameTimerStopped;
    _stat->_isGameTimerStopped = true;
    return true;
}

void ISpyFieldControl::ShowWelcomePanel() {
    _isWelcomeShown = true;
    SendMessage("Welcome ispy modal dialog", "instantiate LevelInfoPanelTemplate");
    SendMessage("info panel clock", "Init");
}

void ISpyFieldControl::FinishLevel() {
    _state = STATE_FINISHED;
    if (_mode->KeepsFinishTime()) HiddenObjectProgress::LevelFinishTime().Set(_stat->finishTime);
    CallLuaFunction("RoundLevelMoney");
    SendMessage("StatisticsControl", "Init");
    // The round is over once its statistics have counted its money: a game killed, or a window
    // closed, while they show must not lose it. OK only leaves the level.
    SettleLevel();
}

// _isSettled makes a FinishLevel followed by an "Exit" pay only once.
void ISpyFieldControl::SettleLevel() {
    if (_isSettled) return;
    _isSettled = true;
    if (_items != nullptr) {
        // Enabled wanted items that are not hints are recorded as the statistics' unfound targets.
        for (const ISpyItems::Item& item : _items->GetItems())
            if (item->IsEnabled() && item->wanted && !item->IsHint()) _stat->unfoundTargets.push_back(item->GetId());
    }
    // The play log's row shows the level as its statistics counted it, so it is made before the
    // money moves; it reaches its file only once the round is paid and its commit asked for: a
    // log file that cannot be written costs its row, never the round.
    CsvFile::Row playLogRow;
    const bool hasPlayLogRow = MakePlayLogRow(*_stat.operator->(), playLogRow);
    const std::string playLogFileName = _stat->playLogFileName;
    // The level total is added to the player's money and the level money zeroed, before the
    // scripts' "Level end" and the commit.
    PlayerProgress::Money().Set(PlayerProgress::Money().Get() + PlayerProgress::LevelMoneyTotal().Get());
    PlayerProgress::LevelMoney().Set(0);
    // The scripts count the level (for the tips) with its money, before it reaches the disk.
    SendMessage("lua:ISpyFunc", "Level end");
    StoreCommitReceiver::RequestCommit("after a level");
    if (hasPlayLogRow) CsvFile::Write(playLogFileName, playLogRow);
}

void ISpyFieldControl::MouseDown(ObjectWeakPointer<MouseDownEvent> event) {
    if (event->IsMouseCaptured()) return;
    // A click counts only while playing with the timer running or the tutorial hint up, or in
    // either diver state. Captured clicks are ignored.
    const bool accepted = (_state == STATE_PLAYING && (IsTimerRunning() || _isTutorialHintShown)) ||
                          _state == STATE_DIVER_SURFACING || _state == STATE_DIVER_TARGETS;
    if (accepted) OnClick();
}

void ISpyFieldControl::MouseMove(ObjectWeakPointer<MouseMoveEvent> event) {
    RememberMousePos(event->GetMousePos());
    if ((event->IsMouseCaptured() || _state == STATE_PLAYING) && !event->IsMouseHandled()) event->SetMouseHandled();
}

void ISpyFieldControl::OnClick() {
    const Point point = GetMousePos();
    const FPoint at(static_cast<float>(point.x), static_cast<float>(point.y));
    // A click on a penalty fish is consumed first, before the items see it.
    if (_penaltyLayer.OnClick(at)) return;
    // A hit clears the moderator's miss count.
    if (_items != nullptr && _items->Click(point)) {
        if (_clickModerator != nullptr) _clickModerator->Clear();
        return;
    }
    if (_clickModerator != nullptr) {
        _clickModerator->AddMiss();
        // Over the moderator's limit, the count restarts and the miss penalty applies.
        if (_clickModerator->IsOverLimit()) {
            _clickModerator->Clear();
            ApplyMissPenalty();
        }
    }
    // Every miss shows bubbles, counts in the statistics and plays a sound, whether or not a
    // penalty came.
    _topEffects.AddEffect("WrongBubbles", at.GetX(), at.GetY());
    _stat->AddMiss();
    PlaySample("wrong_click");
}

void ISpyFieldControl::ApplyMissPenalty() {
    if (!_mode->PenalisesMisses()) return;
    // Penalty fishes come whether or not the bad-fishes message could show; AddPenaltyFishes is
    // told which.
    const bool shown = ShowMessageOnce("ispy_badfishes", 0.0f);
    _penaltyLayer.AddPenaltyFishes(shown);
}

// The draw order sets the layering: items, find effects, money texts, bonus texts, flashes, top
// effects and penalty fishes, with the end effect drawn last.
void ISpyFieldControl::Draw() {
    if (_items != nullptr) {
        _items->Draw();
        _items->DrawFound();
    }
    _findEffects.Draw();
    for (const ObjectSmartPointer<EffectBase>& text : _moneyTexts) text->Draw();
    _bonusLayer.Draw();
    _flashEffects.Draw();
    _topEffects.Draw();
    _penaltyLayer.Draw();
    _endLayer.Draw();
}

// Splits at the first colon, so "120:45.5" gives "120" and "45.5". A text without a colon is
// reported and gives false, leaving x and y untouched.
bool ISpyFieldControl::SplitPoint(const std::string& text, std::string& x, std::string& y) {
    const size_t colonPos = text.find(':');
    if (!CHECK_AS(colonPos != std::string::npos, "colonPos != std::string::npos")) return false;
    x = text.substr(0, colonPos);
    y = text.substr(colonPos + 1);
    return true;
}

void ISpyFieldControl::AcceptMessage(std::string message) {
    std::string argument;
    if (message == "Pause") {
        // "Pause" and "Continue" are expected to alternate. A repeat is reported, and the flag is
        // still set.
        CHECK_AS(!_isPaused, "!_isPaused");
        _isPaused = true;
    } else if (message == "Continue" || message == "Restart") {
        CHECK_AS(_isPaused, "_isPaused");
        _isPaused = false;
    } else if (message == "plus pressed") {
        // The developer's auto-find works only during play.
        if (_state == STATE_PLAYING && _items != nullptr) AutoFindItem(*_items.operator->());
    } else if (message == "left pressed" || message == "right pressed" || message == "up pressed" ||
               message == "down pressed" || message == "home pressed") {
    } else if (message == "play item_up_bubble") {
        PlaySample("item_up_bubble");
    } else if (message == "Game field hint pressed") {
        OnHintButton();
    } else if (String::StartsWith(message, "Seahorse is showing item ", &argument)) {
        const ISpyItems::Item item = _items != nullptr ? _items->FindById(argument) : ISpyItems::Item();
        if (item != nullptr) {
            item->StartHintBubbles();
            PlaySample("hint_done");
        }
    } else if (message == "start timer") {
        _stat->StartGameTimer();
        // The start delay grows by 2 s, during which IsTimerRunning stays false.
        _stat->startDelay += 2.0f;
    } else if (message == "persdialog is hidden") {
        _isPersDialogShow = false;
        // The first dialog hidden in a level opens the welcome panel. A later one restarts the
        // clock only if that dialog stopped a running clock during play.
        if (!_isWelcomeShown)
            ShowWelcomePanel();
        else if (_isClockHeldByDialog && _state == STATE_PLAYING)
            _stat->StartGameTimer();
        _isClockHeldByDialog = false;
        _targets.StopAllFlashes();
        _penaltyLayer.ReleaseFishes();
        _isTutorialHintShown = false;
    } else if (message == "item surfaced") {
    } else if (message == "it's time to show panel") {
        ShowWelcomePanel();
    } else if (message == "1 pressed" || message == "2 pressed" || message == "3 pressed" || message == "4 pressed") {
        // message[0] - '0' turns "3 pressed" into mode key 3.
        PlayNextLevel(message[0] - '0');
    } else if (message == "0 pressed" || message == "start gold shine") {
        if (_items != nullptr) _items->StartGoldShine();
    } else if (message == "asterix pressed") {
        // Key 0 means any next level, with no mode wanted.
        PlayNextLevel(0);
    } else if (message == "show targets") {
        _mode->ShowTargets(_targets);
    } else if (String::StartsWith(message, "Make penalty bubble at ", &argument)) {
        std::string x, y;
        // "Make penalty bubble at 310:220" adds a bubble at (310, 220).
        if (SplitPoint(argument, x, y)) _penaltyLayer.AddBubble(Float::Parse(x), Float::Parse(y));
    } else if (message == "Exit") {
        ExitLevel();
    } else if (message == "seahorse created") {
        // Marks the second hint tip as shown, so it will not appear.
        MarkMessageShown("ispy_hints2");
    } else if (message == "flash hint") {
        OnFlashHint();
    } else if (message == "Targets are shown") {
        // Only a waiting diver cycle resumes play. Its new cycle time comes from the mode, for the
        // hits so far.
        if (_state == STATE_DIVER_TARGETS) {
            _state = STATE_PLAYING;
            _stat->StartDiverCycle(_mode->GetLevelTime(_stat->hits));
            ShowMessageOnce("ispy_diver", 0.0f);
        }
    } else if (String::StartsWith(message, "hint shown, item id ", &argument)) {
        const ISpyItems::Item item = _items != nullptr ? _items->FindById(argument) : ISpyItems::Item();
        if (item != nullptr) item->UnlockHint();
    } else if (message == "ISpyHint closed") {
        _stat->StartGameTimer();
        _isTutorialHintShown = false;
    } else {
        REPORT_ERROR("Unknown message: " + message);
    }
}

void ISpyFieldControl::OnGroupFound(const std::string& group) {
    // The found count is what PayFind gets. A mode that remembers groups also stores the group on
    // the current location record, when there is one.
    ++_groupsFound;
    _targets.OnGroupFound(group);
    if (!_mode->RemembersFoundGroups()) return;
    Locations* locations = Locations::GetInstance();
    Location* location = locations != nullptr ? locations->GetCurrentLocationRecord() : nullptr;
    if (location != nullptr) location->RememberFoundGroup(group);
}

void ISpyFieldControl::OnItemFound(const ISpyItem&, const Point& point) {
    _stat->AddHit();
    float x = static_cast<float>(point.x);
    float y = static_cast<float>(point.y + 15);
    // PayFind gets the groups found so far, the current level money and the gold rush sum, and its
    // levelMoney becomes the new level money.
    const ModeRules::FindPayment payment =
        _mode->PayFind(_groupsFound, PlayerProgress::LevelMoney().Get(), _goldRushMoney);
    PlayerProgress::LevelMoney().Set(payment.levelMoney);
    if (payment.showsPrice) {
        const std::string text = "+" + resourceManager.GetString("MoneyPrefix") + Int::ToString(payment.price) +
                                 resourceManager.GetString("MoneySuffix");
        // The text stays on screen and clear of the panel's corners.
        const float top = (x < 115.0f || x > 510.0f) ? 555.0f : 600.0f;
        // Near the sides the top is 555: with x 60, y 530 becomes 510.
        if (y + 45.0f > top) y = top - 45.0f;
        // An x below 25 is set to 20, and one above 775 to 775.
        if (x < 25.0f)
            x = 20.0f;
        else if (x > 775.0f)
            x = 775.0f;
        // A text wider than those margins keep whole (a currency written out, "+12 Taler") is
        // moved in until it fits the window.
        if (const DeviceFont* font = Render::device.GetFont("money23")) {
            const float half = float(Render::device.GetStringWidth(text, *font)) / 2.0f + 4.0f;
            // half is half the text's width plus 4, so a text 120 wide gives 64 and x stays within
            // 64 to 736. A text 792 or more wide (half of 400 or more) is left where it is, as no
            // x would fit it.
            if (half < 400.0f) x = std::clamp(x, half, 800.0f - half);
        }
        ObjectSmartPointer<FloatingTextEffect> effect(
            new FloatingTextEffect(x, y, text, 25.0f, 1.5f, 1.0f, "money23", 1.0f, 0.0f));
        effect->SetAddCoeff(0.5f);
        _moneyTexts.push_back(effect);
        // The scripts give the bonus of the last click. Only a positive bonus is shown, at the
        // money text's point, and added to SpeedBonus.
        const int bonus = CallLuaFunction<int>("Clicks_GetLastClickSpeedBonus");
        if (bonus > 0) {
            _bonusLayer.Add(ObjectSmartPointer<ISpyProcess>(new SpeedBonusEffect(FPoint(x, y), bonus)));
            PlayerProgress::SpeedBonus().Set(PlayerProgress::SpeedBonus().GetOrStore(0) + bonus);
        }
    }
    // An expensive find, in a mode that has them, gets the bigger find effect and the "wow!" text
    // instead of the mode's own effect.
    if (_mode->HasExpensiveFinds() && CallLuaFunction<int>("IsExpensive") == 1) {
        _findEffects.AddEffect("FindItem2", x, y);
        _bonusLayer.Add(ObjectSmartPointer<ISpyProcess>(new ExpensiveBonusEffect(FPoint(x, y))));
    } else {
        _findEffects.AddEffect(_mode->GetFindEffect(), x, y);
    }
    // A mode that ends the round on a find stops the clock and clears every wanted flag. Update
    // then waits for the item to surface before the next diver cycle.
    if (_mode->EndsRoundOnFind()) {
        _stat->_isGameTimerStopped = true;
        _state = STATE_DIVER_SURFACING;
        _items->ClearWanted();
    }
    _flashEffects.FinishAll();
    PlaySample("item_up_main");
    // The bubble sound follows after the settings' delay, as a timed message back to this field.
    _timedMessages.Add(GetReceiverName(), "play item_up_bubble", _bubbleSoundDelay, false);
    // A find hides a shown dialog.
    if (_isPersDialogShow) SendMessage("ISpyPersDialog", "hide");
}

void ISpyFieldControl::OnHintFound(const ISpyItem&, const Point&) {
    // A found hint item counts in the statistics and restarts the idle time. It also marks the
    // hint tips as learnt, so they do not show again.
    ++_stat->hintHits;
    _stat->lastHintTime = _stat->clockTime;
    PlaySample("hint_found");
    PlaySample("morf_effect");
    MarkMessageShown("ispy_hint2");
    HiddenObjectProgress::HintAboutHintShown().Set(true);
    if (_isPersDialogShow) SendMessage("ISpyPersDialog", "hide");
}

void ISpyFieldControl::OnHintButton() {
    if (_items == nullptr) return;
    const ISpyItems::Item item = _items->GetRandomWantedItem();
    if (item == nullptr) return;
    // The seahorse goes to a random wanted item, at a point it can reach. The item's hint stays
    // locked until "hint shown, item id" unlocks it.
    const Point at = ReachablePoint(item->GetCenter());
    // The message reads like "show hint at 400:250 on item shell".
    SendMessage("FishContainerControl",
        "show hint at " + Int::ToString(at.x) + ":" + Int::ToString(at.y) + " on item " + item->GetId());
    MarkMessageShown("ispy_hints");
    _stat->hintedItems.push_back(item->GetId());
    SendMessage("HintVesselCoverControl", "open");
    item->LockHint();
}

void ISpyFieldControl::OnFlashHint() {
    if (_items == nullptr) return;
    const ISpyItems::Item item = _items->GetRandomWantedItem();
    if (item == nullptr) return;
    const Point at = ReachablePoint(item->GetCenter());
    _flashEffects.AddEffect("ISpyHintFlash", static_cast<float>(at.x), static_cast<float>(at.y));
}

void ISpyFieldControl::PlayNextLevel(int modeKey) {
    Locations* locations = Locations::GetInstance();
    if (!CHECK_AS(locations != nullptr, "Locations::GetInstance()")) return;
    // Only a mode key finishes the music first; StartGameMusic runs after the jump in either case.
    if (modeKey != 0) CallLuaFunction("FinishGameMusic");
    // The current level's resources are released before the next level is drawn and its group is
    // loaded.
    levelResourceManager.ReleaseGroup();
    if (modeKey == 0) {
        locations->ChooseNextLevel();
    } else {
        // Keys 1 to 4 map to submersion, collector, gold rush and diver.
        static const LevelMode kKeyModes[] = {
            LevelMode::Submersion, LevelMode::Collector, LevelMode::GoldRush, LevelMode::Diver};
        const LevelMode wanted = kKeyModes[modeKey - 1];
        LevelMode mode = LevelMode::Submersion;
        int tries = 0;
        // Levels are drawn until one of the wanted mode comes up or kMaxLevelTries draws are used.
        do {
            locations->ChooseNextLevel();
            ++tries;
        } while (!(ReadCurrentMode(mode) && mode == wanted) && tries < kMaxLevelTries);
        // The locations may never draw that mode: the level drawn last is played.
        if (!(ReadCurrentMode(mode) && mode == wanted))
            REPORT_ERROR(std::string("No level of the mode \"") + levelmode::ToName(wanted) + "\" in " +
                         Int::ToString(kMaxLevelTries) + " tries");
    }
    levelResourceManager.LoadGroup(locations->GetLevelFilename());
    StartLevel();
    CallLuaFunction("StartGameMusic");
    // The timer starts at once, without the 2 s that "start timer" adds, and the targets are shown
    // by a message to this field.
    _stat->StartGameTimer();
    SendMessage("post:" + GetReceiverName(), "show targets");
}

void ISpyFieldControl::ExitLevel() {
    // A second "Exit" would leave twice.
    if (_state == STATE_EXITED) return;
    // A level left before its statistics opened (a script's "Exit") is paid and counted now.
    SettleLevel();
    // Every enabled item that is not a hint stops being wanted, so no target stays wanted after
    // the exit.
    if (_items != nullptr) {
        for (const ISpyItems::Item& item : _items->GetItems())
            if (item->IsEnabled() && !item->IsHint()) item->wanted = false;
    }
    _state = STATE_EXITED;
    // The script may leave the screen and free this field: nothing of it is used after the call.
    SendMessage("lua:ISpyFunc", "Exit");
}

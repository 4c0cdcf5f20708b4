#include "hiddenobject/model/ISpyStat.h"

#include "aquarium/progress/PlayerProgress.h"
#include "core/convert/Float.h"
#include "core/messages/MessageReceiver.h"
#include "core/messages/MessageServer.h"
#include "core/report/ReportError.h"
#include "core/storage/GameplayConst.h"
#include "core/storage/PermanentStorage.h"
#include "core/xml/model/XmlPointers.h"
#include "engine/lua/ScriptMap.h"
#include "engine/window/ComingChanges.h"
#include "hiddenobject/levels/LevelMode.h"
#include "hiddenobject/model/TimeLeftDisplay.h"

#include <algorithm>
#include <cmath>

ISpyStat::ISpyStat() { Init(0.0f); }

void ISpyStat::Init(float time) {
    misses = 0;
    hits = 0;
    hintHits = 0;
    clockTime = 0.0f;
    _isGameTimerStopped = true;
    startDelay = 0.0f;
    _isFinishedGameTimer = false;
    finishTime = 0.0f;
    lastHitTime = 0.0f;
    lastHintTime = 0.0f;
    playTime = 0.0f;
    hintFlashCountdown = 0.0f;
    levelTime = time;
    CallLuaFunction("Clicks_Init");
    nHints = PlayerProgress::Hints().GetOrStore(GameplayConst::GetInt("StartHints"));
    hintedItems.clear();
    unfoundTargets.clear();
    playLogFileName.clear();
}

void ISpyStat::Update(float dt) {
    if (_isGameTimerStopped || _isFinishedGameTimer) return;
    if (startDelay > 0.0f) {
        startDelay -= dt;
        ComingChanges::Announce(startDelay);
    } else {
        clockTime += dt;
        hintFlashCountdown -= dt;
        if (hintFlashCountdown < 0.0f) {
            hintFlashCountdown = CallLuaFunction<float>("Clicks_GetTimeToHintFlash", 0);
            SendMessage("GameField", "flash hint");
        }
        const bool isTimed = !PlayerProgress::IsRelaxedMode().GetOrStore(false) || CurrentModeIsAlwaysTimed();
        if (clockTime > levelTime && isTimed) {
            // A time-out: the finish time stays as it was, only a win writes it.
            clockTime = levelTime;
            _isFinishedGameTimer = true;
        } else {
            playTime += dt;
        }
    }
    // The clock shows whole seconds; the hint flashes on its own countdown.
    const float left = levelTime - clockTime;
    ComingChanges::Announce(std::min(left - std::floor(left), hintFlashCountdown));
    TellClock(left);
}

void ISpyStat::TellClock(float timeLeft) {
    // The play screen's clock takes the figure as it is: written out and read back sixty times a
    // second it cost more than the clock's drawing. Any other receiver of the name (a script's,
    // a probe) hears the message as before.
    static const std::string kClock = kPlayClock;
    if (IsReceiver(kClock)) {
        if (auto* clock = dynamic_cast<TimeLeftDisplay*>(XmlRaw(MessageServer::GetReceiver(kClock)))) {
            clock->SetTimeLeft(timeLeft);
            return;
        }
    }
    SendMessage(kClock, "Set time to " + Float::ToStringExact(timeLeft));
}

void ISpyStat::StartGameTimer() {
    ASSERT(_isGameTimerStopped);
    _isGameTimerStopped = false;
    hintFlashCountdown = CallLuaFunction<float>("Clicks_GetTimeToHintFlash", 0);
}

void ISpyStat::FinishGameTimer() {
    ASSERT(!_isFinishedGameTimer);
    _isFinishedGameTimer = true;
    finishTime = clockTime;
}

float ISpyStat::GetFinishTime() const {
    ASSERT(_isFinishedGameTimer);
    return finishTime;
}

void ISpyStat::StartDiverCycle(float cycleTime) {
    levelTime = cycleTime;
    clockTime = 0.0f;
    ASSERT(_isGameTimerStopped);
    _isGameTimerStopped = false;
}

void ISpyStat::AddHit() {
    ++hits;
    lastHitTime = clockTime;
    CallLuaFunction("Clicks_AddHit", clockTime);
    hintFlashCountdown = CallLuaFunction<float>("Clicks_GetTimeToHintFlash", hintFlashCountdown);
}

void ISpyStat::AddMiss() {
    ++misses;
    CallLuaFunction("Clicks_AddMiss", clockTime);
}

#include "hiddenobject/model/ISpyStat.h"

#include "core/report/ReportError.h"
#include "core/storage/GameplayConst.h"
#include "core/storage/PermanentStorage.h"
#include "engine/files/SaveFolder.h"
#include "engine/lua/ScriptMap.h"
#include "hiddenobject/model/LevelMode.h"

namespace {

const char* LevelTimeConstant(LevelMode mode) {
    switch (mode) {
        case LevelMode::Submersion:
            return "TimeToLevelSubmersion";
        case LevelMode::Diver:
            return "TimeToLevelDiver0";
        case LevelMode::Collector:
            return "TimeToLevelCollector";
        case LevelMode::GoldRush:
            return "TimeToLevelGoldRush";
    }
    return "";
}

}  // namespace

ISpyStat::ISpyStat() { Init(); }

void ISpyStat::Init() {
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
    LevelMode mode = LevelMode::Submersion;
    if (CHECK_AS(ReadCurrentMode(mode), "false")) levelTime = GameplayConst::GetFloat(LevelTimeConstant(mode));
    CallLuaFunction("Clicks_Init");
    nHints = PermanentStorage::GetLocalIntOrDef("nHints", GameplayConst::GetInt("StartHints"));
    hintedItems.clear();
    unfoundTargets.clear();
    playLogFileName.clear();
    // Only read: a game that never turned the play log on keeps no such variable.
    if (PermanentStorage::IsGlobalNameDefined("betaLog") && PermanentStorage::GetGlobalBool("betaLog"))
        playLogFileName = saveFolder + PermanentStorage::GetActivePlayerName() + ".csv";
}

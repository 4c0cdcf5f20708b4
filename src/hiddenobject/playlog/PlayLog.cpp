/*
 * Makes the play log's file name and its row. StartPlayLog fixes the file at a level's start, and
 * MakePlayLogRow gathers the row from the player's progress, the level's statistics record and the
 * price scripts. MakePlayLogRow also grows two stored running totals. WritePlayLog runs
 * MakePlayLogRow and then CsvFile::Write.
 */
#include "hiddenobject/playlog/PlayLog.h"

#include "aquarium/progress/PlayerProgress.h"
#include "core/convert/CodePage.h"
#include "core/math/Math.h"
#include "core/storage/PermanentStorage.h"
#include "engine/files/SaveFolder.h"
#include "engine/lua/ScriptMap.h"
#include "hiddenobject/levels/LevelMode.h"
#include "hiddenobject/model/ISpyStat.h"
#include "platform/clock/WallClock.h"

#include <cstdio>

namespace PS = PermanentStorage;

namespace {

// Text longer than 63 characters is cut off by snprintf rather than overflowing.
std::string Printed(const char* format, int a, int b, int c) {
    char text[64];
    std::snprintf(text, sizeof text, format, a, b, c);
    return text;
}

// "%2d" pads with a space, not a zero: 5 is printed as " 5".
std::string DateText() {
    const platform::CalendarTime now = platform::GetWallClock().LocalNow();
    return Printed("%2d.%2d.%4d", now.day, now.month, now.year) + " " +
           Printed("%2d:%2d:%2d", now.hour, now.minute, now.second);
}

bool HasCup(int tank, bool goldOnly) {
    // The cup is looked up by the tank number as text, "1" to "3".
    const std::string cup = PlayerProgress::Cup(std::to_string(tank)).GetOrStore("None");
    return cup == "Gold" || (!goldOnly && cup == "Silver");
}

}  // namespace

std::string PlayLogFileName(const std::string& playerName) {
    std::string name = utils::MixedToUtf8(playerName, GetCodePage());
    for (char& c : name) {
        const unsigned char byte = static_cast<unsigned char>(c);
        // Path separators, the drive colon and control bytes each become "_", e.g. "a/b" gives
        // "a_b"; bytes of 0x80 and above stay, so UTF-8 letters pass.
        if (c == '/' || c == '\\' || c == ':' || byte < 0x20 || byte == 0x7F) c = '_';
    }
    // Only the first character is changed: "..x" becomes "_.x".
    if (!name.empty() && name[0] == '.') name[0] = '_';
    return saveFolder + name + ".csv";
}

void StartPlayLog(ISpyStat& stat) {
    // Cleared first, so with the log off the name stays empty and CsvFile::Write does nothing for
    // this level.
    stat.playLogFileName.clear();
    // Only read: a game that never turned the play log on keeps no such variable.
    if (PS::IsGlobalNameDefined("betaLog") && PS::GetGlobalBool("betaLog"))
        stat.playLogFileName = PlayLogFileName(PS::GetActivePlayerName());
}

void WritePlayLog(ISpyStat& stat) {
    CsvFile::Row row;
    if (MakePlayLogRow(stat, row)) CsvFile::Write(stat.playLogFileName, row);
}

bool MakePlayLogRow(ISpyStat& stat, CsvFile::Row& row) {
    // A missing "betaLog" counts as off.
    if (!PS::GetGlobalBoolOrDef("betaLog", false)) return false;
    LevelMode mode = LevelMode::Submersion;
    // Without a current mode, isMode is false for every mode and all four mode columns are 0.
    const bool hasMode = ReadCurrentMode(mode);
    const auto isMode = [&](LevelMode m) { return hasMode && mode == m; };
    row.Add("D", DateText());
    const int seconds = Math::round(PlayerProgress::PlayerInGameTime().Get());
    // E.g. 3725 seconds gives 1, 2 and 5, printed as " 1: 2: 5".
    row.Add("T", Printed("%2d:%2d:%2d", seconds / 3600, (seconds / 60) % 60, seconds % 60));
    // Stage and N are stored from 0 and shown from 1.
    row.Add("++", PlayerProgress::CurrentStage().GetOrStore(0) + 1);
    row.Add("N", PlayerProgress::CurrentN().GetOrStore(0) + 1);
    row.Add("Loc", PlayerProgress::CurrentLocation().Get());
    row.Add("Погр", isMode(LevelMode::Submersion));
    row.Add("Кол", isMode(LevelMode::Collector));
    row.Add("Зол", isMode(LevelMode::GoldRush));
    row.Add("Ныр", isMode(LevelMode::Diver));
    row.Add("Timed", !PlayerProgress::IsRelaxedMode().GetOrStore(false));
    row.Add("?0", stat.nHints);
    row.Add("?+", stat.hintHits);
    // E.g. nHints 5, 3 hints held now and 1 hint hit gives 3.
    row.Add("?-", stat.nHints - PlayerProgress::Hints().Get() + stat.hintHits);
    row.Add("Time", Math::round(stat.playTime));
    row.Add("Hit", stat.hits);
    row.Add("M*", CallLuaFunction<float>("GetBaseMultiplier") / CallLuaFunction<float>("GetEtalonBaseMultiplier"), 2);
    const int total = PlayerProgress::LevelMoneyTotal().Get();
    row.Add("M", total);
    row.Add("M(П)", PlayerProgress::LevelMoney().Get());
    row.Add("M(Х)", PlayerProgress::HintBonus().Get());
    row.Add("M(T)", PlayerProgress::ThirdBonus().Get());
    row.Add("Cash", PlayerProgress::Money().Get() + total);
    const int allMoney = PlayerProgress::AllMoneyFromStart().GetOrStore(0) + total;
    // The sum is stored back at once, so every call adds the level's total again.
    PlayerProgress::AllMoneyFromStart().Set(allMoney);
    row.Add("MMM", allMoney);
    // Grows by the script price times the script multiplier for each row made.
    PlayerProgress::IdealMoney().Set(PlayerProgress::IdealMoney().GetOrStore(0) +
                                     CallLuaFunction<int>("GetBasePrice") * CallLuaFunction<int>("GetBaseMultiplier"));
    // "S" counts silver or gold, while "C" counts gold only.
    for (int tank = 1; tank <= 3; ++tank) row.Add("S" + std::to_string(tank), HasCup(tank, false));
    for (int tank = 1; tank <= 3; ++tank) row.Add("C" + std::to_string(tank), HasCup(tank, true));
    std::string ids;
    // Unfound ids come first, then the hinted ones, and each is followed by ",", so a non-empty
    // list ends in a comma.
    for (const std::string& id : stat.unfoundTargets) ids += id + ",";
    for (const std::string& id : stat.hintedItems) ids += id + ",";
    row.Add("Ненайденные (или по хинту)", ids);
    // The row goes out only while the log is still on after the price scripts ran. ("betaLog"
    // turned on during the level left the level without a file: nothing is written then either.)
    return PS::GetGlobalBoolOrDef("betaLog", false);
}

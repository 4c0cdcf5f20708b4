#pragma once
#include <string>

class ISpyStat;

// The play log testers and designers read: with the global bool "betaLog" on, leaving a level
// appends one row (date, play time, stage, location, mode, hints, hits, the level's money and
// its parts, the running totals, the cups, the targets left) to the player's file in the save
// folder. The running totals "All money from start" and "Ideal money" grow only while it is on.
void WritePlayLog(ISpyStat& stat);

// At a level's start, after the record's Init: the level's row goes to the active player's file
// while "betaLog" is on then (`stat.playLogFileName`), and nowhere otherwise.
void StartPlayLog(ISpyStat& stat);

// The player's file in the save folder: the name in UTF-8 (from the game's code page), with
// path separators, control characters and a leading "." made harmless, then ".csv".
std::string PlayLogFileName(const std::string& playerName);

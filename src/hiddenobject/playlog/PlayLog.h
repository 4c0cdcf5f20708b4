#pragma once
#include "hiddenobject/playlog/CsvFile.h"

#include <string>

class ISpyStat;

// The play log testers and designers read: with the global bool "betaLog" on, leaving a level
// appends one row (date, play time, stage, location, mode, hints, hits, the level's money and
// its parts, the running totals, the cups, the targets left) to the player's file in the save
// folder. The running totals "All money from start" and "Ideal money" grow only while it is on.
void WritePlayLog(ISpyStat& stat);

// WritePlayLog in its two halves, so that the round can be paid and committed between them and
// a log file that cannot be written never costs it. The row is made as the level ends, before its
// money is paid: it shows the level's money as the statistics counted it, "Cash" the money after
// it, and the running totals grow here. Answers whether there is a row to write: "betaLog" on,
// and still on once the price scripts have run; while it is off nothing is asked or changed.
bool MakePlayLogRow(ISpyStat& stat, CsvFile::Row& row);

// At a level's start, after the record's Init: the level's row goes to the active player's file
// while "betaLog" is on then (`stat.playLogFileName`), and nowhere otherwise.
void StartPlayLog(ISpyStat& stat);

// The player's file in the save folder: the name in UTF-8 (from the game's code page), with
// path separators, control characters and a leading "." made harmless, then ".csv".
std::string PlayLogFileName(const std::string& playerName);

#pragma once
#include <string>

// The level clock's text of a count of seconds: minutes, ":", seconds with a leading "0" when
// they are one digit ("2:05"). Division and remainder truncate toward zero, so a relaxed level's
// negative time reads "-1:-5" for -65, as the clock has always shown it.
std::string FormatMinutesSeconds(int seconds);

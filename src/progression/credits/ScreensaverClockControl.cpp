/*
 * Draws the current local time in the screensaver's corner with a fixed font, when the stored
 * switch allows it, and formats it for a 24- or 12-hour clock.
 */
#include "progression/credits/ScreensaverClockControl.h"

#include "core/storage/PermanentStorage.h"
#include "engine/render/RenderDevice.h"
#include "platform/clock/WallClock.h"

#include <cstdio>

std::string ScreensaverClockControl::FormatTime(int hour, int minute, int second, int clockType) {
    char text[32];
    if (clockType == 24) {
        std::snprintf(text, sizeof text, "%d:%02d:%02d", hour, minute, second);
    } else {
        // Hour 0 shows as "12 ... AM", hour 12 as "12 ... PM", hour 13 as "1 ... PM".
        const int shown = hour % 12 == 0 ? 12 : hour % 12;
        std::snprintf(text, sizeof text, "%d:%02d:%02d %s", shown, minute, second, hour < 12 ? "AM" : "PM");
    }
    return text;
}

void ScreensaverClockControl::Draw() {
    // Reading the switch at each draw means nothing is cached between frames.
    if (!PermanentStorage::GetGlobalBoolOrDef("showTime", false)) return;
    const int clockType = PermanentStorage::GetGlobalIntOrDef("ClockType", 24);
    const platform::CalendarTime now = platform::GetWallClock().LocalNow();
    Render::device.SetCurrentFont("money23");
    // The corner of the 800 x 600 screen, right-aligned.
    Render::device.PrintString(790, 560, FormatTime(now.hour, now.minute, now.second, clockType), 1.0f, 1, false);
}

#pragma once
#include "gui/framework/MouseTransparentControl.h"

#include <string>

// The time of day in the screensaver's corner, drawn while the stored switch "showTime" is on;
// "ClockType" 24 gives the 24-hour text, any other value the 12-hour one with AM or PM. Both
// switches are read at every draw, so a change shows at the next frame.
class ScreensaverClockControl : public MouseTransparentControl {
public:
    ScreensaverClockControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
        : MouseTransparentControl(parent, xe) {}

    void Update(float) override {}
    void Draw() override;

    // "9:05:07", or for the 12-hour clock "9:05:07 PM"; midnight and noon are 12 on the 12-hour
    // clock, as every such clock shows them.
    static std::string FormatTime(int hour, int minute, int second, int clockType);
};

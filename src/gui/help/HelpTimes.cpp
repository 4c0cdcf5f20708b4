/*
 * Reads the two delays from a "times" element and reports a "reshow" that is negative or above
 * "initial".
 */
#include "gui/help/HelpTimes.h"

#include "core/report/ReportError.h"
#include "core/xml/ElementReader.h"

HelpTimes::HelpTimes(const ElementReader& times) {
    initialTime = times.GetFloat("initial");
    reshowTime = times.GetFloat("reshow");
    // Checked only when the element exists.
    if (times && !(0.0f <= reshowTime && reshowTime <= initialTime))
        times.ReportFault("reshow", "0.0f <= reshowTime && reshowTime <= initialTime");
}

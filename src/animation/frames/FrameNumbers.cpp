#include "animation/frames/FrameNumbers.h"

#include "core/xml/ElementReader.h"

int ReadFrameNumber(const ElementReader& reader, const std::string& name) {
    const int value = reader.GetInt(name);
    if (value >= -MAX_FRAMES && value <= MAX_FRAMES) return value;
    const std::string check = "-10000 <= " + name + " && " + name + " <= 10000";
    reader.ReportFault(name, check.c_str());
    // Refused, not cut to the bound: a count of a hundred thousand frames would still have ten
    // thousand made, each picture looked for (and each missing one reported).
    return 0;
}

#include "animation/frames/FrameNumbers.h"

#include "core/xml/ElementReader.h"

int ReadFrameNumber(const ElementReader& reader, const std::string& name) {
    const int value = reader.GetInt(name);
    if (value >= -MAX_FRAMES && value <= MAX_FRAMES) return value;
    const std::string check = "-10000 <= " + name + " && " + name + " <= 10000";
    reader.ReportFault(name, check.c_str());
    return value > 0 ? MAX_FRAMES : -MAX_FRAMES;
}

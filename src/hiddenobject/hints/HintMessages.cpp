/*
 * Turns the argument texts of the hint messages into records by cutting fixed words off their
 * heads and reading the pieces between them. Each parser fills a local record and copies it into
 * the caller's only once every check has passed, so a failed parse leaves the caller's record as
 * it was. Coordinates go through ReadCoordinate, and names through CutQuotedName; both report
 * through CHECK_AS.
 */
#include "hiddenobject/hints/HintMessages.h"

#include "core/convert/Float.h"
#include "core/convert/String.h"
#include "core/report/ReportError.h"
#include "hiddenobject/clock/ExactFloatText.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace hintmessages {

namespace {

// Far beyond the screen, yet well inside what a point's floats hold exactly.
constexpr long kMaxCoordinate = 100000;

// Accepts only a text that strtol consumes whole, with no overflow and no leading space or plus
// sign: "-12" gives -12, while "12a", "", " 5" and "+5" fail.
bool ReadCoordinate(const std::string& text, int& value) {
    const char* begin = text.c_str();
    char* end = nullptr;
    errno = 0;
    const long parsed = std::strtol(begin, &end, 10);
    const bool whole = !text.empty() && end == begin + text.size() && errno == 0 && text[0] != ' ' && text[0] != '+';
    if (!CHECK_AS(whole && std::labs(parsed) <= kMaxCoordinate, "coordinate is an int within the field's reach"))
        return false;
    value = static_cast<int>(parsed);
    return true;
}

bool ReadPoint(const std::string& text, int& x, int& y) {
    // Splits at the first colon, so "10:20:30" leaves "20:30" for y, which then fails.
    const size_t colon = text.find(':');
    if (!CHECK_AS(colon != std::string::npos, "colonPos != std::string::npos")) return false;
    return ReadCoordinate(text.substr(0, colon), x) && ReadCoordinate(text.substr(colon + 1), y);
}

// NAME between double quotes at the start of the text; the text keeps what follows.
bool CutQuotedName(std::string& text, std::string& name) {
    if (!CHECK_AS(!text.empty() && text[0] == '"', "message[0] == '\"'")) return false;
    const size_t close = text.find('"', 1);
    if (!CHECK_AS(close != std::string::npos, "quotePos != std::string::npos")) return false;
    // "\"Sea 1\" at 5:6" gives the name "Sea 1" and leaves " at 5:6"; an empty name between two
    // quotes passes.
    name = text.substr(1, close - 1);
    text = text.substr(close + 1);
    return true;
}

}  // namespace

bool ParseShowHint(const std::string& argument, ShowHint& request) {
    const size_t colonPos = argument.find(':');
    if (!CHECK_AS(colonPos != std::string::npos, "colonPos != std::string::npos")) return false;
    // The space is searched for from the colon on, so "120:45 on item shell" gives the point
    // "120:45" and, once "on item " is cut, the id "shell".
    const size_t spacePos = argument.find(' ', colonPos);
    if (!CHECK_AS(spacePos != std::string::npos && spacePos - colonPos - 1 > 0, "spacePos - colonPos - 1 > 0"))
        return false;
    ShowHint parsed;
    if (!ReadPoint(argument.substr(0, spacePos), parsed.x, parsed.y)) return false;
    std::string rest = argument.substr(spacePos + 1);
    if (!CHECK_AS(String::IsHeadCut(rest, "on item "), "String::IsHeadCut(message, \"on item \")")) return false;
    parsed.itemId = rest;
    request = parsed;
    return true;
}

bool ParseCreateSeahorse(const std::string& argument, CreateSeahorse& request) {
    std::string rest = argument;
    CreateSeahorse parsed;
    if (!CutQuotedName(rest, parsed.name)) return false;
    if (!CHECK_AS(String::IsHeadCut(rest, " at "), "String::IsHeadCut(message, \" at \")")) return false;
    if (!ReadPoint(rest, parsed.x, parsed.y)) return false;
    request = parsed;
    return true;
}

bool ParseSetSeahorse(const std::string& argument, SetSeahorse& request) {
    std::string rest = argument;
    SetSeahorse parsed;
    if (!CutQuotedName(rest, parsed.name)) return false;
    if (String::IsHeadCut(rest, " additional angle = ")) {
        parsed.isAngle = true;
    } else if (!CHECK_AS(String::IsHeadCut(rest, " additional scale = "), "false")) {
        return false;
    }
    // The items write exact floats; a plain decimal is read as such.
    if (!ParseExactFloatText(rest, parsed.value)) parsed.value = Float::Parse(rest);
    if (!CHECK_AS(std::isfinite(parsed.value), "std::isfinite(value)")) return false;
    request = parsed;
    return true;
}

}  // namespace hintmessages

/*
 * Filters reports, location lines and noted entries through a map of places, keyed by a 64-bit
 * hash of a report's text joined to its location line. Report writes a report at once when its
 * text alone is unknown, and otherwise holds it so the next call can tell its place. Every other
 * public call settles a held report first, so a hold lasts one call at most.
 */
#include "engine/files/RepeatedReports.h"

#include <utility>

namespace {

// 64-bit FNV-1a: the places are kept by hash, not by their (possibly long) texts.
std::uint64_t Hash(const std::string& text, std::uint64_t hash = 14695981039346656037ull) {
    for (const unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

// The '\n' keeps text and line apart in the hash: ("a", "b") hashes "a\nb" while ("a\nb", "")
// hashes "a\nb\n".
std::uint64_t PlaceKey(const std::string& text, const std::string& line) { return Hash(line, Hash(text + '\n')); }

bool IsPowerOfTen(long long value) {
    while (value >= 10 && value % 10 == 0) value /= 10;
    return value == 1;
}

}  // namespace

RepeatedReports::RepeatedReports(Writer writeReport, Writer writeLine, Writer writeCount)
    : _writeReport(std::move(writeReport)), _writeLine(std::move(writeLine)), _writeCount(std::move(writeCount)) {}

bool RepeatedReports::IsNew(std::uint64_t key, const std::string& text) {
    auto place = _places.find(key);
    if (place == _places.end()) {
        if (_places.size() < MAX_PLACES) _places.emplace(key, Place{text.substr(0, text.find('\n')), 1, 1});
        return true;
    }
    Place& repeated = place->second;
    ++repeated.count;
    // count starts at 1 with the first sighting, so the tenth sighting of a place writes the first
    // count line.
    if (IsPowerOfTen(repeated.count)) {
        repeated.written = repeated.count;
        _writeCount(std::to_string(repeated.count) + " times so far: " + repeated.head);
    }
    return false;
}

void RepeatedReports::SettleHeld() {
    if (!_holding) return;
    _holding = false;
    // No location line came: the report's text alone is its place, and it was seen before.
    IsNew(PlaceKey(_held, std::string()), _held);
}

void RepeatedReports::Report(const std::string& text) {
    SettleHeld();
    _lastText = text;
    // A new text is registered alone and written now; the Line that follows finds the text and
    // line pair new and writes only the line.
    if (_places.count(PlaceKey(text, std::string())) == 0) {
        IsNew(PlaceKey(text, std::string()), text);
        _writeReport(text);
        return;
    }
    _holding = true;
    _held = text;
}

void RepeatedReports::Line(const std::string& line) {
    const std::string text = _holding ? _held : _lastText;
    const bool held = _holding;
    _holding = false;
    // A held report is written with its line only when this pair is new, as when the same fault
    // turns up in a second element.
    if (!IsNew(PlaceKey(text, line), text)) return;
    if (held) _writeReport(text);
    _writeLine(line);
}

bool RepeatedReports::Note(const std::string& text) {
    SettleHeld();
    // A location line after it belongs to no report.
    _lastText.clear();
    return IsNew(PlaceKey(text, std::string()), text);
}

void RepeatedReports::WriteCounts() {
    SettleHeld();
    for (auto& entry : _places) {
        Place& place = entry.second;
        // Places not repeated since their last count line are skipped, so a second WriteCounts
        // writes only newer repeats.
        if (place.count == place.written) continue;
        place.written = place.count;
        _writeCount(std::to_string(place.count) + " times in all: " + place.head);
    }
}

void RepeatedReports::Clear() {
    _places.clear();
    _holding = false;
    _held.clear();
    _lastText.clear();
}

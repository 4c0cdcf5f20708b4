#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>

// Keeps a report that repeats at one place from flooding the log: a check that fails for every
// glyph of a long caption, or every frame, wrote a megabyte a second. The place of a report is its
// text (kind, expression, source line) together with the line that says where in the data it
// stands, so the same fault in two elements is still written twice. The first report at a place
// is written; the repeats are counted, and the count is written when it reaches 10, 100, 1000 ...
// and once more by WriteCounts (when the log closes).
class RepeatedReports {
public:
    using Writer = std::function<void(const std::string&)>;
    // Places remembered at most; reports at places beyond them are written as they come.
    static constexpr std::size_t MAX_PLACES = 10000;

    // writeReport and writeLine write a report and a location line; writeCount a count line.
    RepeatedReports(Writer writeReport, Writer writeLine, Writer writeCount);

    void Report(const std::string& text);
    // The line that says where the report just made stands.
    void Line(const std::string& line);
    // An entry written without a report (an error line of the log's own): its text is its place.
    // True when the place is new and the entry is to be written; a repeat is counted.
    bool Note(const std::string& text);
    // Writes the count of every place repeated since its last count line.
    void WriteCounts();
    // Forgets every place (a new log).
    void Clear();

private:
    struct Place {
        std::string head;  // the report's first line, for its count line
        long long count = 0;
        long long written = 1;  // the count last written (the report itself is the first)
    };
    // A report seen before waits for a possible location line to know its place.
    void SettleHeld();
    // Remembers the place; false when it was there already (the repeat is then counted).
    bool IsNew(std::uint64_t key, const std::string& text);

    Writer _writeReport, _writeLine, _writeCount;
    std::unordered_map<std::uint64_t, Place> _places;
    bool _holding = false;
    std::string _held;
    std::string _lastText;  // the report the next location line belongs to
};

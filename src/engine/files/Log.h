#pragma once
#include <string>

namespace platform {
class WallClock;
}

// The program's diagnostic log, log.htm in the save folder, written as HTML. Every entry reopens
// the file, appends and closes it, so the log is complete up to the last entry even when the
// process dies. A file that cannot be written makes the entry do nothing, except for an error
// entry, which then goes to standard error as "label : text".
class Log {
public:
    // saveFolder + "log.htm", evaluated at every write.
    static std::string FileName();

    // Empties the file first when recreate is true; then writes the document's opening lines. A
    // log that cannot be opened (a folder, a named pipe or a file it may not write at its name)
    // is said in one line on standard error.
    static void Open(bool recreate);
    // Whether the last Open wrote the log's opening lines: what stands at the log's name is then
    // the game's own log, and not a folder, a named pipe or a file it may not write.
    static bool IsWritten();
    // Writes the document's closing line.
    static void Close();

    // Appends text and a line end: no time stamp, no escaping.
    static void WriteLine(const std::string& text);
    // A time-stamped line of escaped text in the named colour (the colour is written as given).
    static void WriteColor(const std::string& text, const std::string& colour);
    // WriteColor in "Black".
    static void Write(const std::string& text);
    // A time-stamped line with a red bold label, " : " and the text in black.
    static void WriteError(const std::string& label, const std::string& text);
    // WriteError the first time; the same label and text again is counted as a repeated report
    // is (see InstallAsErrorSink). For errors of what may run every frame: a screen a script
    // builds anew every frame wrote its "Ignoring file" line every frame.
    static void WriteErrorOnce(const std::string& label, const std::string& text);
    // WriteError with the label "ERROR".
    static void WriteError(const std::string& text);
    // A time-stamped label in the colour, " : " and the value in black.
    static void WriteValue(const std::string& label, const std::string& colour, const std::string& value);

    // Makes every failure report (ASSERT, REPORT_ERROR) an error line of this log, and the plain
    // lines that go with them (where a data error stands) lines of their own. The start-up code
    // calls it once; until then both go to standard error. A report that repeats at one place is
    // written once and then counted (RepeatedReports); Close writes the counts.
    static void InstallAsErrorSink();

    // The clock the time stamps read; nullptr restores the platform's wall clock.
    static void SetClock(platform::WallClock* clock);

    // & < > become entities; every other byte is written as it is.
    static std::string Escape(const std::string& text);
};

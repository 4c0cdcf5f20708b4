#include "engine/files/Log.h"

#include "core/convert/CodePage.h"
#include "core/report/ReportError.h"
#include "core/xml/XmlUtil.h"
#include "engine/files/RepeatedReports.h"
#include "engine/files/SaveFolder.h"
#include "platform/clock/WallClock.h"
#include "platform/files/Files.h"
#include "platform/system/Process.h"

#include <cstdio>

namespace {

platform::WallClock* logClock = nullptr;
bool isWritten = false;

platform::WallClock& Clock() { return logClock ? *logClock : platform::GetWallClock(); }

std::string TwoDigits(int value) {
    std::string text = std::to_string(value);
    return value >= 0 && value < 10 ? "0" + text : text;
}

// The log has always been a text-mode file: every line feed, those inside logged texts included,
// reaches the disk as CR LF.
std::string AsTextMode(const std::string& text) {
    std::string out;
    out.reserve(text.size() + 16);
    for (char c : text) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

// One entry: open for appending, write, close. Nothing is kept open between entries, so the
// file is whole up to the last entry whatever happens to the process.
bool Append(const std::string& text) {
    FILE* file = platform::OpenFileNoFollow(Log::FileName(), "ab");
    if (!file) return false;
    std::string bytes = AsTextMode(text);
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && written;
}

// A log that cannot be opened takes every later entry with it: what stands at its name is said
// where it can still be seen, once, and the game goes on without it. A log missing from a folder
// that cannot be written is said by the start-up's check of the save folder.
void SayLogCannotBeOpened() {
    std::string name = Log::FileName();
    // Whoever reads it may have started the game elsewhere: the name says which folder is meant.
    const std::string here = name.empty() || name[0] == '/' ? std::string() : platform::GetWorkingDirectory();
    if (!here.empty()) name = here + "/" + name;
    std::string what;
    switch (platform::KindOfEntry(name)) {
        case platform::EntryKind::Folder:
            what = "is a folder";
            break;
        case platform::EntryKind::Other:
            what = "is not a regular file (a named pipe, a device or a socket)";
            break;
        case platform::EntryKind::RegularFile:
            what = "cannot be written";
            break;
        default:
            return;
    }
    std::fprintf(stderr, "The log %s %s: the game runs without it\n", name.c_str(), what.c_str());
}

std::string Stamp() {
    platform::CalendarTime now = Clock().LocalNow();
    return "<B><Font Size = 2 Color = DarkGreen Face = Verdana><" + TwoDigits(now.day) + "." + TwoDigits(now.month) +
           "." + std::to_string(now.year) + " - " + TwoDigits(now.hour) + ":" + TwoDigits(now.minute) + ":" +
           TwoDigits(now.second) + "> \n</Font></B>";
}

// The program's own report texts are kept in code page 1251, the names and values they quote in
// UTF-8; the log is read as UTF-8, so both must reach it as UTF-8.
const int REPORT_CODE_PAGE = 1251;

// A time-stamped error line, written whether or not it was written before.
void AppendError(const std::string& label, const std::string& text) {
    if (Append(Stamp() + "<B><Font Size = 2 Color = Red Face = Verdana>" + Log::Escape(label) + " : </B></Font>" +
               "<Font Size = 2 Color = Black Face = Verdana>" + Log::Escape(text) + "</Font><BR>"))
        return;
    // A save folder that cannot be written takes the log with it; errors (a save that failed
    // among them) must still reach someone.
    std::fprintf(stderr, "%s : %s\n", label.c_str(), text.c_str());
}

// Reports and error lines reach the log through these; one that repeats at one place is written
// once and counted after that.
RepeatedReports& Repeats() {
    static RepeatedReports repeats([](const std::string& text) { AppendError("ERROR", text); },
        [](const std::string& line) { Log::Write(line); },
        [](const std::string& count) { Log::WriteValue("Repeated", "Red", count); });
    return repeats;
}

void SinkToLog(const std::string& text) { Repeats().Report(utils::MixedToUtf8(text, REPORT_CODE_PAGE)); }

void LineToLog(const std::string& line) { Repeats().Line(utils::MixedToUtf8(line, REPORT_CODE_PAGE)); }

}  // namespace

std::string Log::FileName() { return saveFolder + "log.htm"; }

std::string Log::Escape(const std::string& text) {
    std::string out;
    XmlUtil::AppendEscaped(out, text.data(), text.size(), XmlUtil::Escaping::Markup);
    return out;
}

void Log::Open(bool recreate) {
    Repeats().Clear();
    // The log is a file of the save folder, which a shared or downloaded save may bring: a link
    // at its name would have the game empty and write a file anywhere. The link goes (the file it
    // names stays as it is) and the log begins anew in its place.
    if (platform::KindOfEntry(FileName()) == platform::EntryKind::Link) platform::RemoveFile(FileName());
    if (recreate) {
        if (FILE* file = platform::OpenFileNoFollow(FileName(), "wb")) std::fclose(file);
    }
    isWritten = Append("<Html><Title>Log File</Title>\n");
    if (!isWritten) {
        SayLogCannotBeOpened();
        return;
    }
    WriteLine("<Body BgColor = Cornsilk>");
}

bool Log::IsWritten() { return isWritten; }

void Log::Close() {
    Repeats().WriteCounts();
    WriteLine("</Body> </Html>");
}

void Log::WriteLine(const std::string& text) { Append(text + "\n"); }

void Log::WriteColor(const std::string& text, const std::string& colour) {
    Append(Stamp() + "<Font Size = 2 Color = " + colour + " Face = Verdana>" + Escape(text) + "</Font><BR>");
}

void Log::Write(const std::string& text) { WriteColor(text, "Black"); }

void Log::WriteError(const std::string& label, const std::string& text) { AppendError(label, text); }

void Log::WriteErrorOnce(const std::string& label, const std::string& text) {
    if (Repeats().Note(label + " : " + text)) AppendError(label, text);
}

void Log::WriteError(const std::string& text) { WriteError("ERROR", text); }

void Log::WriteValue(const std::string& label, const std::string& colour, const std::string& value) {
    Append(Stamp() + "<Font Size = 2 Color = " + colour + " Face = Verdana>" + Escape(label) + " : </Font>" +
           "<Font Size = 2 Color = Black Face = Verdana>" + Escape(value) + "</Font><BR>");
}

void Log::InstallAsErrorSink() {
    SetErrorSink(&SinkToLog);
    SetLineSink(&LineToLog);
}

void Log::SetClock(platform::WallClock* clock) { logClock = clock; }

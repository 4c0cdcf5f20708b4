#include "hiddenobject/playlog/CsvFile.h"

#include "core/convert/CodePage.h"
#include "core/convert/Int.h"
#include "core/convert/Utils.h"
#include "core/report/ReportError.h"
#include "platform/files/Files.h"

#include <cerrno>
#include <cstdio>
#include <set>

namespace {

std::string Cell(const std::string& text) {
    std::string cell = text;
    for (char& c : cell) {
        if (c == ';') c = ',';
        if (c == '\n' || c == '\r') c = ' ';
    }
    return CsvFile::ToCodePage1251(cell);
}

const char kCannotWrite[] = "Cannot write to file. Close your Calc ;-)";

// A file that cannot be written stays so level after level: its trouble is told once a run.
void ReportOnce(const std::string& fileName, const std::string& text) {
    static std::set<std::string> reported;
    if (reported.insert(fileName).second) REPORT_ERROR(text);
}

// Why what stands at the file's name is no table of ours ("" for a regular file, or nothing yet).
// The tables live in the game's own folder: a link is not followed out of it, and a named pipe
// would hold the game at its open or its first read until another program wrote to it.
std::string Refusal(const std::string& fileName, platform::EntryKind kind) {
    const std::string rowDropped = "; the row is not written";
    switch (kind) {
        case platform::EntryKind::Link:
            return "The file " + fileName + " is a symbolic link; it is not followed" + rowDropped;
        case platform::EntryKind::Folder:
            return "The file " + fileName + " is a folder" + rowDropped;
        case platform::EntryKind::Other:
            return "The file " + fileName + " is not a regular file (a named pipe, a device or a socket)" + rowDropped;
        default:
            return std::string();
    }
}

// The file's first line up to its first line feed, read only as far as it could equal a header of
// that length. False when the file cannot be opened (the link and pipe rules of the folder hold).
bool ReadFirstLine(const std::string& fileName, size_t length, std::string& line) {
    FILE* input = platform::OpenFileNoFollow(fileName, "rb");
    if (input == nullptr) return false;
    std::string bytes(length + 1, '\0');
    bytes.resize(std::fread(&bytes[0], 1, bytes.size(), input));
    std::fclose(input);
    line = bytes.substr(0, bytes.find('\n'));
    return true;
}

// Moves "name.csv" aside to "name.old-N.csv" with the first N that nothing has (a link, even one
// that leads nowhere, counts: it is neither replaced nor followed). False when it cannot be done.
bool MoveAside(const std::string& fileName) {
    const size_t dot = fileName.rfind('.');
    const size_t slash = fileName.find_last_of("/\\");
    const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    const std::string stem = hasExtension ? fileName.substr(0, dot) : fileName;
    const std::string extension = hasExtension ? fileName.substr(dot) : std::string();
    constexpr int kMaxOldFiles = 1000;
    for (int n = 1; n <= kMaxOldFiles; ++n) {
        const std::string candidate = stem + ".old-" + Int::ToString(n) + extension;
        if (platform::KindOfEntry(candidate) != platform::EntryKind::Missing) continue;
        if (platform::RenameToFreeName(fileName, candidate)) return true;
        // Taken between the look and the rename: the next one.
        if (errno != EEXIST) return false;
    }
    return false;
}

}  // namespace

void CsvFile::Row::Add(const std::string& column, const std::string& text) { _cells.emplace_back(column, text); }

void CsvFile::Row::Add(const std::string& column, int value) { Add(column, Int::ToString(value)); }

void CsvFile::Row::Add(const std::string& column, float value, int digits) {
    if (!CHECK_AS(0 <= digits && digits < 20, "0 <= afterComma && afterComma < 20")) digits = 2;
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", digits, static_cast<double>(value));
    Add(column, std::string(text));
}

std::string CsvFile::ToCodePage1251(const std::string& utf8) {
    std::string bytes;
    for (size_t i = 0; i < utf8.size();) {
        const int codePoint = utils::DecodeUtf8Char(utf8, i);
        if (codePoint < 0x80 && codePoint >= 0) {
            bytes += static_cast<char>(codePoint);
            continue;
        }
        const int byte = utils::CodePointToCodePage(codePoint, 1251);
        bytes += byte >= 0 ? static_cast<char>(byte) : '?';
    }
    return bytes;
}

void CsvFile::Write(const std::string& fileName, const Row& row) {
    if (fileName.empty()) return;
    std::string header;
    std::string values;
    for (const auto& cell : row.GetCells()) {
        header += Cell(cell.first) + ";";
        values += Cell(cell.second) + ";";
    }
    platform::EntryKind kind = platform::KindOfEntry(fileName);
    bool append = false;
    if (kind == platform::EntryKind::RegularFile) {
        std::string firstLine;
        if (ReadFirstLine(fileName, header.size(), firstLine))
            append = firstLine == header;
        else if ((kind = platform::KindOfEntry(fileName)) == platform::EntryKind::RegularFile)
            CHECK_AS(false, "input.is_open()");
    }
    const std::string refusal = Refusal(fileName, kind);
    if (!refusal.empty()) {
        ReportOnce(fileName, refusal);
        return;
    }
    // The rows under another header are kept beside the new file; a file that cannot be moved
    // aside is not emptied either.
    if (kind == platform::EntryKind::RegularFile && !append && !MoveAside(fileName)) {
        ReportOnce(fileName, kCannotWrite);
        return;
    }
    FILE* output = platform::OpenFileNoFollow(fileName, append ? "ab" : "wb");
    bool isWritten = output != nullptr;
    if (output != nullptr) {
        const std::string text = (append ? std::string() : header + "\n") + values + "\n";
        isWritten = std::fwrite(text.data(), 1, text.size(), output) == text.size();
        isWritten = std::fclose(output) == 0 && isWritten;
    }
    if (!isWritten) ReportOnce(fileName, kCannotWrite);
}

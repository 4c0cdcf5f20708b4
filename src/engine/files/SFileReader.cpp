/*
 * Splits a command file into its kept lines at construction and hands them out in a ring through
 * PopLine.
 */
#include "engine/files/SFileReader.h"

#include "core/report/DataFileRead.h"
#include "core/report/ReportError.h"

SFileReader::SFileReader(const std::string& fileName) {
    std::string text;
    const DataFileRead read = ReadDataFile(fileName, text);
    // Only CannotOpen is checked; whatever text the read left is split below.
    if (read == DataFileRead::CannotOpen) ASSERT(false);
    size_t begin = 0;
    while (begin < text.size()) {
        size_t end = text.find('\n', begin);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(begin, end - begin);
        begin = end + 1;
        // Read as text: a CR LF line end counts as LF.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty() && line[0] != '-' && line[0] != '\r') _list.push_back(line);
    }
    _cursor = _list.begin();
}

std::string SFileReader::PopLine() {
    if (!CHECK(_list.begin() != _list.end())) return std::string();
    std::string line = *_cursor;
    // The cursor wraps from the last line to the first, so on a non-empty list it never rests at
    // end().
    if (++_cursor == _list.end()) _cursor = _list.begin();
    return line;
}

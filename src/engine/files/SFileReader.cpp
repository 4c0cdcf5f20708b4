#include "engine/files/SFileReader.h"

#include "core/report/ReportError.h"
#include "platform/files/Files.h"

#include <cstdio>

SFileReader::SFileReader(const std::string& fileName) {
    FILE* file = platform::OpenFile(fileName, "rb");
    if (!file) {
        ASSERT(false);
    } else {
        std::string line;
        bool more = true;
        while (more) {
            int c = std::fgetc(file);
            if (c != EOF && c != '\n') {
                line += static_cast<char>(c);
                continue;
            }
            more = c != EOF;
            // Read as text: a CR LF line end counts as LF.
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (!line.empty() && line[0] != '-' && line[0] != '\r') _list.push_back(line);
            line.clear();
        }
        std::fclose(file);
    }
    _cursor = _list.begin();
}

std::string SFileReader::PopLine() {
    if (!CHECK(_list.begin() != _list.end())) return std::string();
    std::string line = *_cursor;
    if (++_cursor == _list.end()) _cursor = _list.begin();
    return line;
}

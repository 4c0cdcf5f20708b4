#include "hiddenobject/playlog/CsvFile.h"

#include "core/convert/CodePage.h"
#include "core/convert/Int.h"
#include "core/convert/Utils.h"
#include "core/report/ReportError.h"

#include <cstdio>
#include <fstream>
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

bool Exists(const std::string& fileName) { return std::ifstream(fileName, std::ios::binary).good(); }

// "name.csv" -> "name.old-N.csv" with the first N no file has.
std::string FreeOldName(const std::string& fileName) {
    const size_t dot = fileName.rfind('.');
    const size_t slash = fileName.find_last_of("/\\");
    const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    const std::string stem = hasExtension ? fileName.substr(0, dot) : fileName;
    const std::string extension = hasExtension ? fileName.substr(dot) : std::string();
    for (int n = 1;; ++n) {
        const std::string candidate = stem + ".old-" + Int::ToString(n) + extension;
        if (!Exists(candidate)) return candidate;
    }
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
    bool append = false;
    if (Exists(fileName)) {
        std::ifstream input(fileName, std::ios::binary);
        CHECK_AS(input.is_open(), "input.is_open()");
        std::string firstLine;
        std::getline(input, firstLine);
        input.close();
        append = firstLine == header;
        // The rows under another header are kept beside the new file.
        if (!append) std::rename(fileName.c_str(), FreeOldName(fileName).c_str());
    }
    std::ofstream output(fileName, append ? std::ios::binary | std::ios::app : std::ios::binary | std::ios::trunc);
    if (!output.is_open()) {
        static std::set<std::string> reported;
        if (reported.insert(fileName).second) REPORT_ERROR("Cannot write to file. Close your Calc ;-)");
        return;
    }
    if (!append) output << header << "\n";
    output << values << "\n";
}

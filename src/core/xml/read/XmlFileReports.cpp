#include "core/xml/read/XmlFileReports.h"

#include "core/report/ReportError.h"

namespace XmlFileReports {

void CannotOpen(const std::string& fileName, const std::string& mode) {
    REPORT_ERROR("\xCD\xE5 \xF3\xE4\xE0\xEB\xEE\xF1\xFC \xEE\xF2\xEA\xF0\xFB\xF2\xFC \xF4\xE0\xE9\xEB " + fileName +
                 " \xE2 \xF0\xE5\xE6\xE8\xEC\xE5 " + mode);
}

void ShortRead(size_t wanted, size_t got) {
    REPORT_ERROR("\xD5\xEE\xF2\xE5\xEB\xE8 \xEF\xF0\xEE\xF7\xE8\xF2\xE0\xF2\xFC " + std::to_string(wanted) +
                 ", \xF3\xE4\xE0\xEB\xEE\xF1\xFC " + std::to_string(got));
}

void ShortWrite(size_t wanted, size_t written) {
    REPORT_ERROR("\xD5\xEE\xF2\xE5\xEB\xE8 \xE7\xE0\xEF\xE8\xF1\xE0\xF2\xFC " + std::to_string(wanted) +
                 ", \xF3\xE4\xE0\xEB\xEE\xF1\xFC " + std::to_string(written));
}

}  // namespace XmlFileReports

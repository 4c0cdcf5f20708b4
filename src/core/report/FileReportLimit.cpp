/*
 * While a limit lives, it puts Count in place of the error sink and keeps both the sink it
 * replaced and the outer limit, so the destructor can restore both.
 */
#include "core/report/FileReportLimit.h"

FileReportLimit* FileReportLimit::_current = nullptr;

FileReportLimit::FileReportLimit(const std::string& fileName)
    : _fileName(fileName), _previous(GetErrorSink()), _outer(_current) {
    _current = this;
    SetErrorSink(&Count);
}

FileReportLimit::~FileReportLimit() {
    SetErrorSink(_previous);
    _current = _outer;
    // Example: 25 reports mean 20 are passed on and one line says 5 more were left out.
    const int left = _reports - PASSED_REPORTS;
    if (left > 0)
        _previous("Error: " + std::to_string(left) + " more reports about " + _fileName +
                  " were left out after the first " + std::to_string(PASSED_REPORTS));
}

void FileReportLimit::Count(const std::string& text) {
    FileReportLimit* limit = _current;
    if (!limit) return;
    if (++limit->_reports <= PASSED_REPORTS) limit->_previous(text);
}

#pragma once
#include "core/report/ReportError.h"

#include <string>

// Keeps one broken file from burying its clear report under hundreds of follow-on ones (a reader
// that meets garbage reports every byte or row it cannot use). While it lives, the first
// PASSED_REPORTS reports go on to the sink as usual and the rest are only counted; when it goes,
// one line tells how many were left out. Scopes nest: each counts the reports made inside it
// and not inside an inner one.
class FileReportLimit {
public:
    static constexpr int PASSED_REPORTS = 20;

    explicit FileReportLimit(const std::string& fileName);
    ~FileReportLimit();
    FileReportLimit(const FileReportLimit&) = delete;
    FileReportLimit& operator=(const FileReportLimit&) = delete;

private:
    static void Count(const std::string& text);

    std::string _fileName;
    ErrorSink _previous;
    FileReportLimit* _outer;
    int _reports = 0;
    static FileReportLimit* _current;
};

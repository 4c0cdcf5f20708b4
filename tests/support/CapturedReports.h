#pragma once
#include "core/report/ReportError.h"

#include <string>
#include <vector>

// Collects the failure reports made while it lives, in place of the log.
class CapturedReports {
public:
    CapturedReports();
    ~CapturedReports();
    CapturedReports(const CapturedReports&) = delete;
    CapturedReports& operator=(const CapturedReports&) = delete;

    const std::vector<std::string>& Texts() const;
    size_t Count() const { return Texts().size(); }
    // True when some report's text contains the fragment.
    bool Contains(const std::string& fragment) const;
    void Clear();

private:
    ErrorSink _previous;
};

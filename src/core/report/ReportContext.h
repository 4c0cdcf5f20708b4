#pragma once
#include "core/report/ReportError.h"

#include <functional>
#include <string>

// Says where the reports made while it lives come from: after the first of them reaches the
// error sink, the line the context describes goes to the line sink, once. Later reports in its
// life add nothing, and only the innermost context speaks, so one fault gives one such line
// however many checks it fails. The line is built only when a report is made.
//
//   ReportContext where([&] { return "In " + fileName + ", element " + path; });
//   element->GetIntAttribute("x");   // its reports are followed by the line
class ReportContext {
public:
    explicit ReportContext(std::function<std::string()> describe);
    ~ReportContext();
    ReportContext(const ReportContext&) = delete;
    ReportContext& operator=(const ReportContext&) = delete;

    // Called by ReportError after each report: the innermost context writes its line to sink
    // unless it has done so already.
    static void WriteLineOnce(LineSink sink);

private:
    std::function<std::string()> _describe;
    ReportContext* _outer;
    bool _hasReported = false;
};

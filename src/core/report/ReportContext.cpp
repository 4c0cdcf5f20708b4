/*
 * Keeps a chain of live contexts through innermost, so that each report can have only the
 * innermost context write its line, once.
 */
#include "core/report/ReportContext.h"

#include "core/report/QuotedValue.h"

#include <utility>

namespace {

ReportContext* innermost = nullptr;

}  // namespace

ReportContext::ReportContext(std::function<std::string()> describe)
    : _describe(std::move(describe)), _outer(innermost) {
    innermost = this;
}

// Restoring the outer context assumes contexts end in the reverse order of their creation.
ReportContext::~ReportContext() { innermost = _outer; }

void ReportContext::WriteLineOnce(LineSink sink) {
    ReportContext* context = innermost;
    if (context == nullptr || context->_hasReported) return;
    // Set first: building or writing the line may itself report.
    context->_hasReported = true;
    if (context->_describe) sink(CutReport(context->_describe()));
}

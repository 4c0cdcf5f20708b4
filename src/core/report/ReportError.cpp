#include "core/report/ReportError.h"

#include "core/report/AssertionCatchScope.h"
#include "core/report/AssertionFailedException.h"
#include "core/report/QuotedValue.h"
#include "core/report/ReportContext.h"
#include "platform/system/TestSwitch.h"

#include <cstdio>
#include <cstdlib>
#include <exception>

namespace {

int catchScopeDepth = 0;

void WriteToStandardError(const std::string& text) { std::fprintf(stderr, "ERROR : %s\n", text.c_str()); }

ErrorSink errorSink = &WriteToStandardError;

void WriteLineToStandardError(const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); }

LineSink lineSink = &WriteLineToStandardError;

}  // namespace

AssertionCatchScope::AssertionCatchScope() { ++catchScopeDepth; }

AssertionCatchScope::~AssertionCatchScope() { --catchScopeDepth; }

int AssertionCatchScope::Depth() {
    HaltUnless(catchScopeDepth >= 0);
    return catchScopeDepth;
}

void HaltUnless(bool condition, const char* file, int line) {
    if (condition) return;
    if (platform::IsTestRun()) {
        // Straight to standard error: the error sink may be the log, or a test's capture that
        // dies with the process.
        std::fprintf(stderr, "ERROR : Halted: a broken invariant\n\n%s, line %d\n", file ? file : "", line);
        std::abort();
    }
    for (;;) {
        // An internal invariant is broken; stopping here keeps the damage from spreading. The
        // empty volatile statement is a side effect, so the compiler may not assume the loop ends
        // and drop it (a loop without one is undefined behaviour in C++).
        asm volatile("");
    }
}

void SetErrorSink(ErrorSink sink) { errorSink = sink ? sink : &WriteToStandardError; }

ErrorSink GetErrorSink() { return errorSink; }

void SetLineSink(LineSink sink) { lineSink = sink ? sink : &WriteLineToStandardError; }

LineSink GetLineSink() { return lineSink; }

void ThrowAssertionFailed(const std::string& text) {
    HaltUnless(std::uncaught_exceptions() == 0);
    if (AssertionCatchScope::Depth() <= 0) return;
    throw AssertionFailedException{text};
}

void ReportError(const std::string& kind, const std::string& expression, const char* file, int line) {
    if (std::uncaught_exceptions() > 0) return;
    std::string text =
        CutReport(kind + ": " + expression) + "\n\n" + (file ? file : "") + ", line " + std::to_string(line);
    errorSink(text);
    // Before the throw: inside a catch scope the context's line would otherwise be lost.
    ReportContext::WriteLineOnce(lineSink);
    ThrowAssertionFailed(text);
}

void ReportAssertionFailed(const char* expression, const char* file, int line) {
    ReportError("Assertion failed", expression, file, line);
}

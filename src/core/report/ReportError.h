#pragma once
#include <string>

// The one path of every failed check and reported error: the text
// kind + ": " + expression + "\n\n" + file + ", line " + line is written to the error sink
// (the HTML log once it is installed) and thrown when a catch scope is open.
// Nothing happens while an exception is unwinding.
void ReportError(const std::string& kind, const std::string& expression, const char* file, int line);

// Throws AssertionFailedException with text when a catch scope is open; otherwise returns.
void ThrowAssertionFailed(const std::string& text);

// Stops the calling thread for good when condition is false. Guards invariants no input can break.
// Under the test suite (the test switch) it writes where it stopped to standard error and aborts
// instead: a thread spinning for ever would turn a failed test into a time-out of the whole run.
void HaltUnless(bool condition, const char* file = __builtin_FILE(), int line = __builtin_LINE());

// Where report texts go. The core cannot include the log (it lives in a higher layer), so the
// log installs itself here; until then reports go to standard error.
using ErrorSink = void (*)(const std::string& text);
void SetErrorSink(ErrorSink sink);
ErrorSink GetErrorSink();

// Where the plain lines that go with a report are written (see ReportContext: the line that says
// where a data error stands). The log installs itself here beside the error sink; until then the
// lines go to standard error.
using LineSink = void (*)(const std::string& line);
void SetLineSink(LineSink sink);
LineSink GetLineSink();

// ReportError for a failed check, kept out of line so that a passing check costs one branch and
// the strings are only built when it fails.
[[gnu::cold, gnu::noinline]] void ReportAssertionFailed(const char* expression, const char* file, int line);

// A check that logs and goes on outside a catch scope: the caller must stay safe after it.
#define ASSERT(...) ((__VA_ARGS__) ? (void)0 : ReportAssertionFailed(#__VA_ARGS__, __FILE__, __LINE__))

// The same check as ASSERT that also says whether the condition held, for code that must step
// around what failed: `if (!CHECK(x != NULL)) return;`. The condition is evaluated once.
#define CHECK(...) ((__VA_ARGS__) ? true : (ReportAssertionFailed(#__VA_ARGS__, __FILE__, __LINE__), false))

// CHECK with the text to report given apart, where the report keeps a name the code no longer
// uses (a member renamed since the text was written).
inline bool CheckAs(bool condition, const char* text, const char* file, int line) {
    if (!condition) ReportError("Assertion failed", text, file, line);
    return condition;
}
#define CHECK_AS(condition, text) CheckAs((condition), (text), __FILE__, __LINE__)

// A reported error with a composed text.
#define REPORT_ERROR(text) ReportError("Error", (text), __FILE__, __LINE__)

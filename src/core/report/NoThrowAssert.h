#pragma once
#include "core/report/ReportError.h"

#include <string>

// Destructors and deallocation functions must not throw, yet their checks still belong in the
// log. Inside a catch scope ASSERT would throw out of them (and end the program), so these
// checks report the same text and swallow the scope's exception: the release goes on.
void ReportErrorNoThrow(const std::string& kind, const std::string& expression, const char* file, int line) noexcept;

#define ASSERT_NOTHROW(...)                                                                                            \
    ((__VA_ARGS__) ? (void)0 : ReportErrorNoThrow("Assertion failed", #__VA_ARGS__, __FILE__, __LINE__))

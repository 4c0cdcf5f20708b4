#pragma once
#include <cstddef>
#include <string>

// A value from data or a save quoted in a report: whole when short, else its first characters
// and its length, so one absurd value (a megabyte of texture id) cannot flood the log.
//   QuoteValue("abc")               -> "abc" (with the quotes)
//   QuoteValue(1 MB of 'x')         -> "xxx...x..." (1048576 bytes)
constexpr size_t kQuotedValueLength = 200;
std::string QuoteValue(const std::string& value, char quote = '"');
// The same of size bytes at value, copying no more than the quote takes.
std::string QuoteValue(const char* value, size_t size, char quote = '"');

// The longest report or located line written whole: one longer (a value of data quoted in it
// whole, a megabyte of a name) keeps its first part and says its size, so one absurd value
// cannot flood the log.
constexpr size_t kLongestReport = 4096;
// The text as a report writes it: whole, or cut to kLongestReport with its size.
std::string CutReport(const std::string& text);

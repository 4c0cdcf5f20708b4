#pragma once
#include "core/report/ReportError.h"

// Counts the failure reports made while it lives and passes each on to the sink it replaced:
// a reader reports what is wrong with a file and goes on, and this is how its caller learns that
// what it read is not the whole file. Counters nest; each counts the reports of its own life.
class ReportCounter {
public:
    ReportCounter();
    ~ReportCounter();
    ReportCounter(const ReportCounter&) = delete;
    ReportCounter& operator=(const ReportCounter&) = delete;

    int GetCount() const { return _count; }

private:
    static void Count(const std::string& text);

    ErrorSink _previous;
    ReportCounter* _outer = nullptr;
    int _count = 0;
    static ReportCounter* _current;
};

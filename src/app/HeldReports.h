#pragma once
#include "core/report/ReportError.h"

// Keeps the failure reports made while it lives and hands them, in order, to the sink it
// replaced once Release is called (or when it goes). The log is opened only after the settings
// are read and the save folder is chosen, and opening it may empty the file: a report made
// before that (a settings line, a settings path that leads nowhere, no home folder) would
// otherwise be written to a file that is emptied a moment later.
class HeldReports {
public:
    HeldReports();
    ~HeldReports();
    HeldReports(const HeldReports&) = delete;
    HeldReports& operator=(const HeldReports&) = delete;

    // Puts the previous sink back and passes every held report on to it.
    void Release();

private:
    ErrorSink _previous;
    bool _released = false;
};

#pragma once
#include "core/report/ReportError.h"

#include <string>
#include <vector>

// Collects the plain lines that go with reports (where a data error stands) while it lives, in
// place of the log.
class CapturedLines {
public:
    CapturedLines() : _previous(GetLineSink()) {
        Lines().clear();
        SetLineSink(&Capture);
    }
    ~CapturedLines() { SetLineSink(_previous); }
    CapturedLines(const CapturedLines&) = delete;
    CapturedLines& operator=(const CapturedLines&) = delete;

    const std::vector<std::string>& Texts() const { return Lines(); }
    void Clear() { Lines().clear(); }

private:
    static std::vector<std::string>& Lines() {
        static std::vector<std::string> lines;
        return lines;
    }
    static void Capture(const std::string& line) { Lines().push_back(line); }

    LineSink _previous;
};

/*
 * Swaps the error sink for one that appends to a file-level list, cleared on construction. The
 * destructor restores the previous sink. Instances share that one list.
 */
#include "support/CapturedReports.h"

namespace {
std::vector<std::string> captured;
void Capture(const std::string& text) { captured.push_back(text); }
}  // namespace

CapturedReports::CapturedReports() : _previous(GetErrorSink()) {
    captured.clear();
    SetErrorSink(&Capture);
}

CapturedReports::~CapturedReports() { SetErrorSink(_previous); }

const std::vector<std::string>& CapturedReports::Texts() const { return captured; }

bool CapturedReports::Contains(const std::string& fragment) const {
    for (const auto& text : captured)
        if (text.find(fragment) != std::string::npos) return true;
    return false;
}

void CapturedReports::Clear() { captured.clear(); }

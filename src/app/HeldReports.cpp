/*
 * Replaces the error sink while an instance lives, collecting reports in one static list, then
 * restores the previous sink and replays them in order.
 */
#include "app/HeldReports.h"

#include <string>
#include <vector>

namespace {

std::vector<std::string>& Held() {
    static std::vector<std::string> held;
    return held;
}

void Hold(const std::string& text) { Held().push_back(text); }

}  // namespace

HeldReports::HeldReports() : _previous(GetErrorSink()) { SetErrorSink(&Hold); }

HeldReports::~HeldReports() { Release(); }

void HeldReports::Release() {
    if (_released) return;
    _released = true;
    SetErrorSink(_previous);
    std::vector<std::string> held;
    // The swap leaves the shared list empty for any later instance.
    held.swap(Held());
    for (const std::string& text : held) _previous(text);
}

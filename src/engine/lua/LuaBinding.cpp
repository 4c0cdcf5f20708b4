#include "engine/lua/LuaBinding.h"

#include "core/report/AssertionFailedException.h"

#include <luabind/exception_handler.hpp>
#include <luabind/luabind.hpp>

#include <utility>

namespace {

bool haveCrossingReport = false;
AssertionFailedException crossingReport;

// Without this the binding library reports only "Unknown C++ exception" for the program's own
// failure reports.
void KeepReport(lua_State* L, const AssertionFailedException& report) {
    crossingReport = report;
    haveCrossingReport = true;
    lua_pushlstring(L, report.text.data(), report.text.size());
}

}  // namespace

void OpenLuaBinding(lua_State* L) {
    luabind::open(L);
    // The library's handlers are process-wide.
    static const bool registered = [] {
        luabind::register_exception_handler<AssertionFailedException>(&KeepReport);
        return true;
    }();
    (void)registered;
}

bool TakeReportCrossingScript(const std::string& errorMessage, AssertionFailedException& report) {
    if (!haveCrossingReport) return false;
    haveCrossingReport = false;
    if (errorMessage != crossingReport.text) return false;
    report = std::move(crossingReport);
    return true;
}

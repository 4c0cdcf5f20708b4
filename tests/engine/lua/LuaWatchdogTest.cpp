// The script watchdog: a call into the game's script state that never returns is stopped with a
// located error once its time is over, or at once when the game is asked to close, and the
// game's next calls run as before. Each run is in a child process: a watchdog that fails would
// hang the test program.
#include "core/messages/MessageServer.h"
#include "engine/lua/LuaWatchdog.h"
#include "engine/lua/ScriptMap.h"
#include "platform/clock/TimeSource.h"
#include "platform/window/CloseRequest.h"
#include "support/BoundedChild.h"
#include "support/CapturedReports.h"
#include "support/SteppingClock.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <lauxlib.h>
#include <lua.h>
#include <lualib.h>

#include <cstdint>
#include <functional>
#include <string>

namespace {

const char* const kLoops = "function Spin()\n"
                           "  while true do end\n"
                           "end\n"
                           "function Catching()\n"
                           "  while true do pcall(Spin) end\n"
                           "end\n"
                           "function InCoroutines()\n"
                           "  while true do coroutine.resume(coroutine.create(Spin)) end\n"
                           "end\n"
                           "function CloseThenSpin()\n"
                           "  RequestClose()\n"
                           "  while true do end\n"
                           "end\n"
                           "function Sum(n)\n"
                           "  local s = 0\n"
                           "  for i = 1, n do s = s + i end\n"
                           "  noted = tostring(s)\n"
                           "end\n"
                           "function Add(x) return x + 1 end\n"
                           "function Note(text) noted = text end\n"
                           "function Noted() return noted end\n"
                           "function Turns()\n"
                           "  turns = 0\n"
                           "  while true do turns = turns + 1 end\n"
                           "end\n"
                           "function Turned() return turns end\n";

int RequestClose(lua_State*) {
    windowing::NoteCloseRequest();
    return 0;
}

// The game's state with the loops, in the child: what the calls say, the reports' first lines
// (the folder left out), then what a plain call answers afterwards.
std::string RunWithLoops(platform::TimeSource& clock, const std::function<std::string()>& calls) {
    TempDir dir;
    const std::string file = dir.Write("loops.lua", kLoops);
    LuaWatchdog::SetClock(&clock);
    if (GetLuaState() == nullptr) CreateLuaState();
    lua_register(GetLuaState(), "RequestClose", &RequestClose);
    const int top = lua_gettop(GetLuaState());
    CapturedReports reports;
    if (!RunLuaFile(file)) return "the file did not run";
    std::string answer = calls();
    for (std::string text : reports.Texts()) {
        text = text.substr(0, text.find("\n"));
        const size_t folder = text.find(dir.Path() + "/");
        if (folder != std::string::npos) text.erase(folder, dir.Path().size() + 1);
        answer += text + "\n";
    }
    windowing::ClearCloseRequest();
    answer += "then " + std::to_string(CallLuaFunction<int>("Add", 1));
    if (lua_gettop(GetLuaState()) != top) answer += ", the stack grew";
    return answer;
}

int64_t counted = 0;
int64_t countLimit = 0;

void CountInstruction(lua_State* L, lua_Debug*) {
    if (++counted == countLimit) luaL_error(L, "counted");
}

// The instructions a call of the loops' function runs, counted one by one on a bare state of its
// own (the game's state has the watchdog's hook, and a state has one hook), up to the limit, where
// the call is stopped; the global "turns" it leaves comes back through turnsLeft.
int64_t InstructionsOf(const char* function, int argument, int64_t limit, double* turnsLeft = nullptr) {
    lua_State* L = luaL_newstate();
    luaL_openlibs(L);
    luaL_dostring(L, kLoops);
    counted = 0;
    countLimit = limit;
    lua_sethook(L, &CountInstruction, LUA_MASKCOUNT, 1);
    lua_getglobal(L, function);
    lua_pushinteger(L, argument);
    lua_pcall(L, 1, 0, 0);
    lua_sethook(L, nullptr, 0, 0);
    lua_getglobal(L, "turns");
    if (turnsLeft != nullptr) *turnsLeft = lua_tonumber(L, -1);
    lua_close(L);
    return counted;
}

}  // namespace

TEST(LuaWatchdog, ACallOverItsTimeIsStoppedWhereItLoopsAndTheNextCallRuns) {
    const struct Case {
        const char* function;
        int line;  // where the loop was when it was stopped for good
    } cases[] = {
        {"Spin", 2},
        // The error a script catches comes back at its next instruction.
        {"Catching", 5},
        {"InCoroutines", 8},
    };
    for (const Case& c : cases) {
        const std::string answer = RunInBoundedChild([&] {
            SteppingClock clock;
            return RunWithLoops(clock, [&] {
                CallLuaFunction(c.function);
                return std::string();
            });
        });
        EXPECT_EQ(answer, "Error: loops.lua:" + std::to_string(c.line) +
                              ": the script call was stopped: it ran longer than 5 seconds\nthen 2")
            << c.function;
    }
}

// A "lua:" receiver (a button's click, a scroll's message) is a call like any other, and the
// messages after it are still delivered.
TEST(LuaWatchdog, ALoopingMessageHandlerIsStoppedAndDeliveryGoesOn) {
    const std::string answer = RunInBoundedChild([] {
        SteppingClock clock;
        return RunWithLoops(clock, [] {
            SendMessage("post:lua:Spin", "clicked");
            SendMessage("post:lua:Note", "delivered");
            MessageServer::DeliverPostedMessages();
            return CallLuaFunction<std::string>("Noted") + "\n";
        });
    });
    EXPECT_EQ(
        answer, "delivered\nError: loops.lua:2: the script call was stopped: it ran longer than 5 seconds\nthen 2");
}

// A close request (SIGTERM, SIGINT) ends a call at once, with no time passing at all; once the
// game has taken the request up, calls run again.
TEST(LuaWatchdog, ACloseRequestStopsTheRunningCallAtOnce) {
    const std::string answer = RunInBoundedChild([] {
        platform::ManualTimeSource frozen;
        return RunWithLoops(frozen, [] {
            CallLuaFunction("CloseThenSpin");
            return std::string();
        });
    });
    EXPECT_EQ(answer, "Error: loops.lua:12: the script call was stopped: the game is closing\nthen 2");
}

// The window's close waits in the window system's queue, which nothing reads while the script
// loops: the watchdog looks into it now and then (here at each hook, each reading of the clock
// being 60 ms later), and the call ends at the look that finds the close, long before its budget.
TEST(LuaWatchdog, AWindowCloseWaitingInTheQueueStopsTheRunningCall) {
    class SixtyMilliseconds final : public platform::TimeSource {
    public:
        int64_t GetCounter() override { return _ticks += 6; }
        int64_t GetFrequency() override { return 100; }

    private:
        int64_t _ticks = 0;
    };
    const std::string answer = RunInBoundedChild([] {
        SixtyMilliseconds clock;
        static int looks = 0;
        windowing::SetWindowCloseLook([] { return ++looks == 3; });
        std::string said = RunWithLoops(clock, [] {
            CallLuaFunction("Spin");
            return std::to_string(looks) + " looks\n";
        });
        windowing::SetWindowCloseLook(nullptr);
        return said;
    });
    EXPECT_EQ(answer, "3 looks\nError: loops.lua:2: the script call was stopped: the game is closing\nthen 2");
}

// A close that comes while a script does its short work (a click's handler, a frame's update)
// lets it finish: cut off halfway, it left its work undone and an error in the log of a game
// that closed cleanly. Its ten thousand turns take the hook's looks a few times over.
TEST(LuaWatchdog, AShortCallThatRunsAsTheWindowClosesFinishesItsWork) {
    const std::string answer = RunInBoundedChild([] {
        platform::ManualTimeSource frozen;
        windowing::SetWindowCloseLook([] { return true; });
        std::string said = RunWithLoops(frozen, [] {
            CallLuaFunction("Sum", 10000);
            return CallLuaFunction<std::string>("Noted") + "\n";
        });
        windowing::SetWindowCloseLook(nullptr);
        return said;
    });
    EXPECT_EQ(answer, "50005000\nthen 2");
}

// How long a call may run on once the game is asked to close, counted in instructions: a call
// of some fifty thousand (ten times a frame's scripts) finishes, and a loop that never ends is
// stopped before it has run twice that many. A grace cut by half would stop the first halfway.
TEST(LuaWatchdog, ACloseLetsACallOfFiftyThousandInstructionsFinishAndStopsALoopSoonAfter) {
    const int sumTurns = 25000;
    const int64_t sumInstructions = InstructionsOf("Sum", sumTurns, -1);
    ASSERT_GT(sumInstructions, 45000);
    ASSERT_LT(sumInstructions, 55000);
    // What a turn of the endless loop costs, to count the turns it gets in instructions.
    double turnsPerHundredThousand = 0.0;
    ASSERT_EQ(InstructionsOf("Turns", 0, 100000, &turnsPerHundredThousand), 100000);
    ASSERT_GT(turnsPerHundredThousand, 0.0);
    const struct Close {
        const char* what;
        std::function<void()> request;
    } closes[] = {
        {"a signal", [] { windowing::NoteCloseRequest(); }},
        {"the window's close in its queue", [] { windowing::SetWindowCloseLook([] { return true; }); }},
    };
    for (const Close& close : closes) {
        SCOPED_TRACE(close.what);
        const std::string answer = RunInBoundedChild([&] {
            platform::ManualTimeSource frozen;
            std::string said = RunWithLoops(frozen, [&] {
                close.request();
                CallLuaFunction("Sum", sumTurns);
                const std::string sum = CallLuaFunction<std::string>("Noted");
                CallLuaFunction("Turns");
                const double turns = CallLuaFunction<float>("Turned");
                return sum + "\n" + std::to_string(static_cast<int64_t>(turns * 100000.0 / turnsPerHundredThousand)) +
                       "\n";
            });
            windowing::SetWindowCloseLook(nullptr);
            return said;
        });
        const size_t first = answer.find('\n'), second = answer.find('\n', first + 1);
        ASSERT_NE(second, std::string::npos) << answer;
        EXPECT_EQ(answer.substr(0, first), "312512500");
        const int64_t loopInstructions = std::stoll(answer.substr(first + 1, second - first - 1));
        EXPECT_GE(loopInstructions, sumInstructions);
        EXPECT_LT(loopInstructions, 2 * sumInstructions);
        EXPECT_EQ(
            answer.substr(second + 1), "Error: loops.lua:24: the script call was stopped: the game is closing\nthen 2");
    }
}

// Script handlers of a screen that never return: a button's click and a scroll button's press
// reach a script function that loops for ever. The watchdog stops the call with a located
// report, the screen goes on (the panel scrolls, later clicks are handled), and nothing hangs.
// Each run is in a child process: a watchdog that fails would hang the test program.
#include "gui/scroll/ScrollFixture.h"

#include "engine/lua/LuaApi.h"
#include "engine/lua/LuaWatchdog.h"
#include "engine/lua/ScriptMap.h"
#include "support/BoundedChild.h"
#include "support/SteppingClock.h"

namespace {

class ScriptHandlersTest : public ScrollFixture {
protected:
    static void SetUpTestSuite() {
        // Before the fixture's stand-in takes the script calls: the state's creation installs its
        // own caller.
        if (GetLuaState() == nullptr) {
            CreateLuaState();
            RegisterLuaApi();
        }
    }
    void SetUp() override {
        ScrollFixture::SetUp();
        RunLuaString("calls = 0\n"
                     "function Spin(message)\n"
                     "  calls = calls + 1\n"
                     "  while true do end\n"
                     "end\n"
                     "function Calls() return calls end\n");
        lua.On("Spin", [](const std::string& argument) { CallLuaFunction("Spin", argument); });
    }
    // The reports' first lines, then what the screen did.
    std::string Said() {
        std::string said;
        for (const std::string& text : reports.Texts()) said += text.substr(0, text.find('\n')) + "\n";
        return said;
    }
};

const char* const kStopped =
    "Error: [string \"calls = 0...\"]:4: the script call was stopped: it ran longer than 5 seconds\n";

}  // namespace

TEST_F(ScriptHandlersTest, ALoopingClickHandlerIsStoppedAndTheNextClickIsHandledAgain) {
    const std::string answer = RunInBoundedChild([this] {
        SteppingClock clock;
        LuaWatchdog::SetClock(&clock);
        LoadScreen(Page("<MessageButtonControl>" + At(100, 100) +
                        "<textures normalId=\"min_normal\" activeId=\"min_active\" pressedId=\"min_pressed\"/>"
                        "<message value=\"clicked\" receiver=\"lua:Spin\"/></MessageButtonControl>"));
        Click(110, 110);
        Update(0.1f);
        Click(110, 110);
        return Said() + "calls " + std::to_string(CallLuaFunction<int>("Calls"));
    });
    EXPECT_EQ(answer, std::string(kStopped) + kStopped + "calls 2");
}

TEST_F(ScriptHandlersTest, ALoopingHandlerOfAScrollButtonIsStoppedAndThePanelScrollsOn) {
    const std::string answer = RunInBoundedChild([this] {
        SteppingClock clock;
        LuaWatchdog::SetClock(&clock);
        Receiver("p max button");
        LoadScreen(Page(Panel("V", 0, "base=\"0\" difference=\"50\" amount=\"5\"") + "<MinScrollButtonControl>" +
                        At(300, 100) +
                        "<messageReceiver name=\"p min button\"/><textures normalId=\"min_normal\" "
                        "activeId=\"min_active\" pressedId=\"min_pressed\" disabledId=\"min_disabled\"/>"
                        "<events receiver=\"lua:Spin\" onActive=\"active\" onPressed=\"pressed\" onNormal=\"normal\" "
                        "onDisabled=\"disabled\"/></MinScrollButtonControl>"));
        Update(0.1f);
        Press(310, 110);
        Frames(4, 0.25f);
        Release(310, 110);
        return Said() + "y " + std::to_string(Y());
    });
    // The press's "active" and "pressed" each loop and are stopped; the panel still moves.
    EXPECT_EQ(answer.substr(0, 2 * std::string(kStopped).size()), std::string(kStopped) + kStopped) << answer;
    EXPECT_EQ(answer.substr(answer.rfind('\n') + 1), "y 100") << answer;
}

/*
 * Tests the bridge between the program and its single Lua state: which libraries scripts get, how
 * failing chunks, files and calls are reported, how typed calls pass arguments and convert
 * results, and how scripts share the random generator. It also covers "lua:" message receivers,
 * loading control trees and the log and close hooks. The fixture records the stack height before
 * each test and checks it afterwards, so every bridge call, failing ones included, must leave the
 * stack as it found it. The state is never closed, so globals defined by one test stay visible to
 * later ones, and tests clear or redefine the names they rely on.
 */
#include "core/report/AssertionCatchScope.h"
#include "core/report/AssertionFailedException.h"
#include "core/math/Math.h"
#include "core/messages/MessageServer.h"
#include "core/xml/model/XmlElement.h"
#include "engine/resources/Locale.h"
#include "engine/files/Log.h"
#include "engine/files/SaveFolder.h"
#include "engine/lua/ScriptMap.h"
#include "core/xml/ElementReader.h"
#include "support/CapturedLines.h"
#include "support/CapturedReports.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <lauxlib.h>
#include <lua.h>

#include <string>
#include <vector>

namespace {

// The game's state is created once and lives for the process, as in the game.
class LuaBridgeTest : public ::testing::Test {
protected:
    // The state is created only when none exists yet, so every test after the first reuses it with
    // all globals left by earlier tests.
    void SetUp() override {
        if (GetLuaState() == nullptr) CreateLuaState();
        // Recording the height here lets TearDown catch a value left pushed, or one popped too
        // many, by any call the test makes.
        _top = lua_gettop(GetLuaState());
    }
    void TearDown() override { EXPECT_EQ(lua_gettop(GetLuaState()), _top) << "the stack must stay balanced"; }

    int _top = 0;
};

}  // namespace

TEST_F(LuaBridgeTest, ScriptsGetOnlyTheBaseStringAndMathsLibraries) {
    // The loop runs over a fixed 1..13 rather than #t, because the nil entries leave holes where
    // the length operator is unreliable; indexing a hole still gives nil.
    RunLuaString("function Kinds() local t = {io, os, table, package, debug, require, dofile, loadfile, "
                 "string.format, math.floor, coroutine.create, print, pcall} "
                 "local s = '' for i = 1, 13 do s = s .. type(t[i]) .. ' ' end return s end");
    EXPECT_EQ(CallLuaFunction<std::string>("Kinds"),
        "nil nil nil nil nil nil nil nil function function function function function ");
    // Text chunks load; precompiled ones, which could break out of the machine, do not.
    RunLuaString("function Loads() local f = loadstring('return 6 * 7') local g, e = load(string.dump(Kinds)) "
                 "return tostring(f()) .. ' ' .. tostring(g) .. ' ' .. e end");
    // f() runs the text chunk and gives 42, while load refuses the dumped function, so g is nil
    // and e holds Lua's message.
    EXPECT_EQ(CallLuaFunction<std::string>("Loads"), "42 nil attempt to load a binary chunk (mode is 't')");
}

TEST_F(LuaBridgeTest, ChunkAndFileErrorsAreReportedWithLuasMessage) {
    TempDir dir;
    const std::string broken = dir.Write("broken.lua", "x = 1\nerror('boom')\n");
    const std::string bad = dir.Write("bad.lua", "x = = 1\n");
    CapturedReports reports;
    // A string chunk's name is its own source text, so the message starts with [string "y = =
    // 2"]:1:.
    RunLuaString("y = = 2");
    ASSERT_EQ(reports.Count(), 1u);
    EXPECT_TRUE(reports.Contains("Error: [string \"y = = 2\"]:1:")) << reports.Texts()[0];
    EXPECT_TRUE(reports.Contains("ScriptMap"));
    RunLuaFile(broken);
    EXPECT_TRUE(reports.Contains("broken.lua:2: boom"));
    RunLuaFile(bad);
    EXPECT_TRUE(reports.Contains("bad.lua:1:"));
    RunLuaFile(dir.File("missing.lua"));
    EXPECT_TRUE(reports.Contains("cannot open"));
    // Four failures must give exactly four reports: one each, none repeated.
    EXPECT_EQ(reports.Count(), 4u);
    // Repeated failures leave nothing behind on the stack (checked on tear-down).
    for (int i = 0; i < 50; ++i) {
        RunLuaString("error('again')");
        RunLuaFile(broken);
        CallLuaFunction("NoSuchFunction");
        EXPECT_EQ(CallLuaFunction<int>("NoSuchFunction"), 0);
    }
}

namespace {

// lua_Writer callback: lua_dump may call it several times, and appending joins the pieces into one
// binary chunk; returning 0 tells lua_dump to go on.
int AppendChunk(lua_State*, const void* bytes, size_t size, void* target) {
    static_cast<std::string*>(target)->append(static_cast<const char*>(bytes), size);
    return 0;
}

}  // namespace

// This Lua does not verify precompiled code, so a damaged one could crash the game: only text
// is run, and a precompiled file is reported like any other bad script.
TEST_F(LuaBridgeTest, PrecompiledChunksAreRefused) {
    lua_State* L = GetLuaState();
    // luaL_loadstring only compiles, so ranPrecompiled is not set here; the compiled function is
    // left on top of the stack.
    ASSERT_EQ(luaL_loadstring(L, "ranPrecompiled = 'yes'"), LUA_OK);
    std::string compiled;
    // lua_dump serialises the function at the top without popping it, hence the pop that follows.
    lua_dump(L, AppendChunk, &compiled);
    lua_pop(L, 1);
    TempDir dir;
    const std::string file = dir.Write("compiled.lua", compiled);
    CapturedReports reports;
    RunLuaFile(file);
    // The same bytes are refused whether they come from a file or a string, one report each.
    RunLuaString(compiled);
    EXPECT_EQ(reports.Count(), 2u);
    for (const std::string& text : reports.Texts())
        EXPECT_NE(text.find("attempt to load a binary chunk"), std::string::npos) << text;
    // If either path had run the chunk, ranPrecompiled would be 'yes'.
    RunLuaString("function RanPrecompiled() return tostring(ranPrecompiled) end");
    EXPECT_EQ(CallLuaFunction<std::string>("RanPrecompiled"), "nil");
}

TEST_F(LuaBridgeTest, FilesAreFoundTheWindowsWay) {
    TempDir dir;
    dir.Write("Scripts/Start.lua", "startRan = 'yes'\nfunction StartRan() return startRan end\n");
    // The folder is written as Scripts and the file as Start.lua, so the lookup must accept
    // backslashes and ignore case in folder, name and extension.
    RunLuaFile(dir.Path() + "\\scripts\\start.LUA");
    EXPECT_EQ(CallLuaFunction<std::string>("StartRan"), "yes");
}

TEST_F(LuaBridgeTest, EveryCallFormPassesItsArgumentAndConvertsItsResult) {
    RunLuaString("seen = '' "
                 "function Record(x) seen = seen .. type(x) .. ':' .. tostring(x) .. ';' end "
                 "function Half(x) return x / 2 end "
                 "function Neg(x) return -x - 0.7 end "
                 "function Len(s) return string.len(s) end "
                 "function Const() return 7.9 end "
                 "function Name() return 'Shop' end");
    // With no argument the script sees nil; std::string arrives as a Lua string and float as a
    // number.
    CallLuaFunction("Record");
    CallLuaFunction("Record", std::string("12"));
    CallLuaFunction("Record", 1.5f);
    EXPECT_EQ(CallLuaFunction<std::string>("Name"), "Shop");
    RunLuaString("function Seen() return seen end");
    EXPECT_EQ(CallLuaFunction<std::string>("Seen"), "nil:nil;string:12;number:1.5;");

    EXPECT_FLOAT_EQ(CallLuaFunction<float>("Half", 3.0f), 1.5f);
    // The int 3 arrives as a Lua number, so x / 2 is float division and gives 1.5.
    EXPECT_FLOAT_EQ(CallLuaFunction<float>("Half", 3), 1.5f);
    EXPECT_FLOAT_EQ(CallLuaFunction<float>("Const"), 7.9f);
    EXPECT_FLOAT_EQ(CallLuaFunction<float>("Len", std::string("shark")), 5.0f);
    // An int result truncates: 7.9 becomes 7.
    EXPECT_EQ(CallLuaFunction<int>("Const"), 7);
    EXPECT_EQ(CallLuaFunction<int>("Neg", 2), -2);  // -2.7 truncated toward zero
}

TEST_F(LuaBridgeTest, FailedCallsReportAndGiveTheDefault) {
    // The state is shared by the program's tests: a start file run before may have defined them.
    RunLuaString("GetHintBonus = nil GetBasePrice = nil Title = nil "
                 "function Fails(x) error('no price') end "
                 "function Text() return '12' end "
                 "function Number() return 12 end");
    // Each case is a call that must return its type's default and make exactly one report
    // containing the given text.
    struct Case {
        const char* what;
        std::function<bool()> givesDefault;
        const char* report;
    } cases[] = {
        {"missing int", [] { return CallLuaFunction<int>("GetHintBonus") == 0; }, "attempt to call a nil value"},
        {"missing float", [] { return CallLuaFunction<float>("GetBasePrice") == 0.0f; }, "attempt to call a nil value"},
        {"missing string", [] { return CallLuaFunction<std::string>("Title").empty(); }, "attempt to call a nil value"},
        {"error float", [] { return CallLuaFunction<float>("Fails", 1.0f) == 0.0f; }, "no price"},
        {"error int", [] { return CallLuaFunction<int>("Fails", 1) == 0; }, "no price"},
        {"error text", [] { return CallLuaFunction<float>("Fails", std::string("a")) == 0.0f; }, "no price"},
        {"string for number", [] { return CallLuaFunction<int>("Text") == 0; }, "returned string instead of a number"},
        {"number for string", [] { return CallLuaFunction<std::string>("Number").empty(); },
            "returned number instead of a string"},
    };
    for (const Case& c : cases) {
        // A fresh capture per case makes the count apply to that single call.
        CapturedReports reports;
        EXPECT_TRUE(c.givesDefault()) << c.what;
        ASSERT_EQ(reports.Count(), 1u) << c.what;
        EXPECT_TRUE(reports.Contains(c.report)) << c.what << ": " << reports.Texts()[0];
    }
}

// Inside an AssertionCatchScope the report becomes an AssertionFailedException leaving
// CallLuaFunction, so the bridge must have popped its values before throwing, or TearDown fails.
TEST_F(LuaBridgeTest, InsideACatchScopeTheReportUnwindsWithTheStackBalanced) {
    CapturedReports reports;
    bool thrown = false;
    try {
        AssertionCatchScope scope;
        CallLuaFunction<float>("NoSuchFunction", 2.0f);
    } catch (AssertionFailedException& e) {
        thrown = e.text.find("attempt to call a nil value") != std::string::npos;
    }
    EXPECT_TRUE(thrown);
}

TEST_F(LuaBridgeTest, ScriptRandomNumbersShareTheProgramsGenerator) {
    RunLuaString("function Draw(n) return math.random(n) end "
                 "function DrawRange() return math.random(10, 12) end "
                 "function DrawUnit() return math.random() end "
                 "function Reseed(s) math.randomseed(s) end "
                 "function TooMany() return math.random(1, 2, 3) end");
    // Seeding the program's generator fixes the script's draws: math.random scales each draw by
    // 32767 into its interval.
    Math::seedRandom(1);                                   // the first draws are 41, 18467, 6334
    EXPECT_EQ(CallLuaFunction<int>("Draw", 100), 1);       // floor(41 / 32767 * 100) + 1
    EXPECT_EQ(CallLuaFunction<int>("Draw", 100), 57);      // floor(18467 / 32767 * 100) + 1
    EXPECT_EQ(CallLuaFunction<int>("DrawRange"), 10 + 0);  // 6334 / 32767 * 3 < 1
    // The fourth draw, 26500, divided by 32767 gives a value below 1.
    EXPECT_FLOAT_EQ(CallLuaFunction<float>("DrawUnit"), 26500.0f / 32767.0f);
    // A script's reseeding moves the game's own draws.
    CallLuaFunction("Reseed", 5.0f);
    const int afterScriptSeed = Math::nextRandom();
    Math::seedRandom(5);
    EXPECT_EQ(afterScriptSeed, Math::nextRandom());

    CapturedReports reports;
    // Three arguments make math.random raise an error; the call gives 0 and a report.
    EXPECT_EQ(CallLuaFunction<int>("TooMany"), 0);
    EXPECT_TRUE(reports.Contains("wrong number of arguments"));
    // math.random(0) asks for the empty interval from 1 to 0.
    EXPECT_EQ(CallLuaFunction<int>("Draw", 0), 0);
    EXPECT_TRUE(reports.Contains("interval is empty"));
}

TEST_F(LuaBridgeTest, LuaReceiversCallScriptFunctionsAndErrorsDoNotStopDelivery) {
    RunLuaString("got = '' "
                 "function GameFunc(m) got = got .. m .. ';' end "
                 "function BrokenFunc(m) error('broken ' .. m) end "
                 "function Got() return got end");
    CapturedReports reports;
    // A "lua:" receiver calls the named global at once with the message as its argument; "post:"
    // queues the message until DeliverPostedMessages.
    SendMessage("lua:GameFunc", "new player created");
    SendMessage("post:lua:BrokenFunc", "first");
    SendMessage("post:lua:GameFunc", "second");
    // Posted messages go out in order; BrokenFunc's error is reported, yet GameFunc still gets
    // "second".
    MessageServer::DeliverPostedMessages();
    EXPECT_EQ(CallLuaFunction<std::string>("Got"), "new player created;second;");
    ASSERT_EQ(reports.Count(), 1u);
    EXPECT_TRUE(reports.Contains("broken first"));
}

// A script function written on the C interface that sends a message, as the script
// interface's "SendMessage" does.
int SendFromScript(lua_State* L) {
    // lua_tostring gives null for a value that is neither string nor number, so a call with a
    // missing or wrong argument sends nothing.
    const char* receiver = lua_tostring(L, 1);
    const char* message = lua_tostring(L, 2);
    if (receiver != nullptr && message != nullptr) SendMessage(receiver, message);
    return 0;
}

TEST_F(LuaBridgeTest, AScriptMayCallBackIntoScriptsThroughTheProgram) {
    lua_register(GetLuaState(), "SendFromScript", SendFromScript);
    RunLuaString("trail = '' "
                 "function Inner(m) trail = trail .. 'inner:' .. m .. ';' end "
                 "function Outer(m) trail = trail .. 'outer;' SendFromScript('lua:Inner', m) return 3 end "
                 "function Trail() return trail end");
    // Outer calls C, which sends a "lua:" message that re-enters the state to run Inner while
    // Outer is still running; Outer's 3 must still come back intact.
    EXPECT_EQ(CallLuaFunction<int>("Outer", 1), 3);
    EXPECT_EQ(CallLuaFunction<std::string>("Trail"), "outer;inner:1;");
}

namespace {

std::vector<std::string> builtRoots;
// Stands in for the builder: records the root's name and its first child's.
void RecordBuild(const ObjectWeakPointer<XmlElement>& root) {
    builtRoots.push_back(root->GetName() + "/" + root->GetFirstChildElement()->GetName());
}
int closeCalls = 0;
void CountClose() { ++closeCalls; }

}  // namespace

TEST_F(LuaBridgeTest, LoadControlTreeReadsTheLocalisedFileAndHandsOverItsRoot) {
    TempDir dir;
    dir.Write("gui/German/menu.xml", "<ControlContainer><Menu/></ControlContainer>");
    dir.Write("gui/odd.xml", "<Screen><Odd/></Screen>");
    builtRoots.clear();
    // "[locale]" in the path is replaced by the provider's result, so menu.xml is read from
    // gui/German.
    SetCurrentLocaleProvider([] { return std::string("German"); });
    SetControlTreeBuilder(&RecordBuild);
    CapturedReports reports;
    LoadControlTree(dir.Path() + "/gui/[locale]/menu.xml");
    EXPECT_EQ(reports.Count(), 0u);
    LoadControlTree(dir.Path() + "/gui/odd.xml");
    // A root other than ControlContainer is reported, yet the builder still receives it, as
    // builtRoots shows.
    EXPECT_TRUE(reports.Contains("root->GetName() == \"ControlContainer\""));
    reports.Clear();
    LoadControlTree(dir.Path() + "/gui/missing.xml");
    // A missing file reports at least once and never reaches the builder.
    EXPECT_GE(reports.Count(), 1u);
    // Resetting both hooks keeps these test callbacks away from later tests.
    SetControlTreeBuilder(nullptr);
    SetCurrentLocaleProvider(nullptr);
    EXPECT_EQ(builtRoots, (std::vector<std::string>{"ControlContainer/Menu", "Screen/Odd"}));
}

namespace {

// Reads every message of a screen of buttons, as the buttons would.
void ReadMessages(const ObjectWeakPointer<XmlElement>& root) {
    // The values are thrown away; the test relies on these reads so that the later failed delivery
    // can name the element and attribute that held the receiver.
    for (const ElementReader& button : ElementReader(root).GetChildren())
        for (const ElementReader& message : button.GetChildren()) {
            message.GetString("receiver");
            message.GetString("message");
        }
}

}  // namespace

// A script function that a screen names but the scripts lack (a misspelt name) is reported with
// the place in the screen that names it; a call from elsewhere gets the script engine's report
// alone.
TEST_F(LuaBridgeTest, AScreensMissingScriptFunctionIsReportedWithItsPlace) {
    TempDir dir;
    const std::string screen =
        dir.Write("menu.xml", "<ControlContainer><Button><message receiver='lua:OnPlay' message='go'/></Button>"
                              "<Button><message receiver='post:lua:OnPlai' message='go'/></Button></ControlContainer>");
    RunLuaString("function OnPlay(m) end");
    SetControlTreeBuilder(&ReadMessages);
    CapturedReports reports;
    LoadControlTree(screen);
    SetControlTreeBuilder(nullptr);
    // Loading does not check receivers: OnPlai is missing, yet nothing is reported.
    ASSERT_EQ(reports.Count(), 0u) << reports.Texts().front();
    CapturedLines lines;
    SendMessage("lua:OnPlay", "go");
    SendMessage("post:lua:OnPlai", "go");
    MessageServer::DeliverPostedMessages();
    // Elsewhere is named by no screen, so it gets the engine's report and no line.
    SendMessage("lua:Elsewhere", "go");
    // OnPlay succeeds, so the two reports are OnPlai's and Elsewhere's.
    ASSERT_EQ(reports.Count(), 2u);
    EXPECT_TRUE(reports.Contains("attempt to call a nil value"));
    // Button[2] counts Button siblings from 1, so it is the second button, whose receiver is
    // misspelt.
    EXPECT_EQ(lines.Texts(), std::vector<std::string>{"In " + screen +
                                                      ", element ControlContainer/Button[2]/message, "
                                                      "attribute \"receiver\" = \"post:lua:OnPlai\": the scripts have "
                                                      "no function \"OnPlai\""});
}

TEST_F(LuaBridgeTest, CloseApplicationAndWriteToLogReachTheirTargets) {
    TempDir dir;
    // saveFolder is a global; pointing it at the temporary folder puts log.htm there, and it is
    // restored before any assertion can return early.
    const std::string previousFolder = saveFolder;
    saveFolder = dir.Path() + "/";
    closeCalls = 0;
    SetApplicationCloser(&CountClose);
    CloseApplication();
    SetApplicationCloser(nullptr);
    WriteToLog("fish & chips");
    saveFolder = previousFolder;
    EXPECT_EQ(closeCalls, 1);
    // The text is escaped, & becoming &amp;, and wrapped in a Font element.
    EXPECT_NE(dir.Read("log.htm").find("Color = Black Face = Verdana>fish &amp; chips</Font>"), std::string::npos);

    CapturedReports reports;
    // With no closer set, CloseApplication reports; together with LoadParticles the two calls must
    // give exactly two reports.
    CloseApplication();
    LoadParticles("particles.xml");
    EXPECT_EQ(reports.Count(), 2u);
}

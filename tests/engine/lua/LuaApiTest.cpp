// The script interface seen from scripts: each group driven by a small script on the game's
// state, its effect read back on the program side.
#include "core/report/AssertionCatchScope.h"
#include "core/report/AssertionFailedException.h"
#include "core/math/Color.h"
#include "core/storage/GameplayConst.h"
#include "core/math/Math.h"
#include "core/messages/Message.h"
#include "core/messages/MessageReceiver.h"
#include "core/messages/MessageServer.h"
#include "core/object/ObjectSmartPointer.h"
#include "core/storage/PermanentStorage.h"
#include "core/storage/PermanentVariableSet.h"
#include "core/math/Point.h"
#include "core/xml/model/XmlElement.h"
#include "engine/window/ControllerManager.h"
#include "engine/resources/Locale.h"
#include "engine/resources/ResourceManager.h"
#include "engine/system/ScreensaverInstaller.h"
#include "engine/files/SaveFolder.h"
#include "engine/sound/SoundSystemImpl.h"
#include "engine/lua/LuaApi.h"
#include "engine/lua/LuaBinding.h"
#include "engine/lua/ScriptMap.h"
#include "platform/audio/recording/RecordingAudio.h"
#include "platform/system/DesktopOpener.h"
#include "platform/system/Process.h"
#include "platform/system/ProfileString.h"
#include "platform/system/SystemStore.h"
#include "gui/support/WorkingFolder.h"
#include "support/CapturedReports.h"
#include "support/TempDir.h"
#include "support/TempStore.h"
#include "platform/files/GameFolderPath.h"

#include <gtest/gtest.h>
#include <luabind/luabind.hpp>
#include <unistd.h>

#include <string>
#include <vector>

namespace {

// Paths that scripts handed to LoadTemplate, in order. SetUp installs RecordTemplate as the
// template loader, so no template is actually read. The vector lives for the whole process, so a
// test that checks it clears it first.
std::vector<std::string> loadedTemplates;
void RecordTemplate(const std::string& path) { loadedTemplates.push_back(path); }

// The game's one state, with the interface registered once for the whole process; the log goes
// to a fresh folder. Another test of the program may have made the state without the interface.
class LuaApiTest : public ::testing::Test {
protected:
    // IsScreensaverEnabled serves as a marker of the interface: when that global is set,
    // RegisterLuaApi has already run on this state and is not run again, and the lua_pop leaves
    // the stack as it was.
    void SetUp() override {
        if (GetLuaState() == nullptr) CreateLuaState();
        SetLuaTemplateLoader(&RecordTemplate);
        lua_State* L = GetLuaState();
        lua_getglobal(L, "IsScreensaverEnabled");
        const bool registered = !lua_isnil(L, -1);
        lua_pop(L, 1);
        if (!registered) RegisterLuaApi();
        // The log, which LogText reads back as log.htm, goes to this test's temporary folder until
        // TearDown restores the previous folder.
        _previousFolder = saveFolder;
        saveFolder = dir.Path() + "/";
        // This is the stack height before the test. TearDown expects the same height, so any call
        // that leaves values on the Lua stack fails the test.
        _top = lua_gettop(GetLuaState());
    }
    void TearDown() override {
        saveFolder = _previousFolder;
        EXPECT_EQ(lua_gettop(GetLuaState()), _top);
    }

    // The value of a Lua expression, as tostring gives it.
    static std::string Eval(const std::string& expression) {
        // Each time, the expression is compiled inside a fresh global function that replaces the
        // one before, and that function is called for its string. tostring turns nil into "nil"
        // and true into "true", and those are the strings the tests compare against.
        RunLuaString("function EvalForTest() return tostring(" + expression + ") end");
        return CallLuaFunction<std::string>("EvalForTest");
    }
    // A global of a bound class, as the program sees it.
    template <class T>
    static T Global(const char* name) {
        // object_cast throws when the global does not hold a T, so a global of the wrong type
        // makes the test fail with an exception instead of giving a default value.
        return luabind::object_cast<T>(luabind::globals(GetLuaState())[name]);
    }
    std::string LogText() const { return dir.Read("log.htm"); }

    TempDir dir;
    CapturedReports reports;

private:
    std::string _previousFolder;
    int _top = 0;
};

}  // namespace

namespace {

// Checks each name in turn and writes it followed by + when the global exists or - when it is nil,
// for example "Message+ IController- ". Each value that is pushed is popped again.
std::string GlobalsPresent(lua_State* L, std::initializer_list<const char*> names) {
    std::string present;
    for (const char* name : names) {
        lua_getglobal(L, name);
        present += std::string(name) + (lua_isnil(L, -1) ? "- " : "+ ");
        lua_pop(L, 1);
    }
    return present;
}
// These are filled by the registrar callbacks of the registration test, at the moment
// RegisterLuaApi calls them.
std::string seenByEffectClass;
std::string seenByLayerClasses;

}  // namespace

// The higher layers add "Effect" and the layered animations' classes in their places: "Effect"
// right after "Message", the layer classes after "GameplayConst" and before the two globals.
// Needs a state of its own (ctest runs each case in its own process).
TEST(LuaApiRegistration, HigherLayersAddTheirClassesInTheirPlaces) {
    // The order can only be seen during registration itself, so this case runs only in a process
    // whose state has not been made yet.
    if (GetLuaState() != nullptr) GTEST_SKIP() << "the state was registered by an earlier case";
    CreateLuaState();
    SetLuaTemplateLoader(&RecordTemplate);  // as the fixture below has it
    // When the effect registrar runs, Message must already be a global and IController not yet
    // one, which places Effect between the two.
    SetEffectLuaClassRegistrar([](lua_State* L) { seenByEffectClass = GlobalsPresent(L, {"Message", "IController"}); });
    // In the same way, the layer registrar must find GameplayConst already set but neither Sound
    // nor kernel.
    SetLayerLuaClassRegistrar([](lua_State* L) {
        seenByLayerClasses = GlobalsPresent(L, {"GameplayConst", "Sound", "kernel"});
    });
    RegisterLuaApi();
    // The hooks are cleared right after registration, so no later registration in this process
    // calls these lambdas.
    SetEffectLuaClassRegistrar(nullptr);
    SetLayerLuaClassRegistrar(nullptr);
    EXPECT_EQ(seenByEffectClass, "Message+ IController- ");
    EXPECT_EQ(seenByLayerClasses, "GameplayConst+ Sound- kernel- ");
}

TEST_F(LuaApiTest, ColoursAndPointsTakeTruncatedNumbers) {
    RunLuaString("orange = Color(255, 128, 0) wrapped = Color(256, 0, 0, 300) "
                 "fractions = Color(10.9, -1, 2.5, 127.99) p = Point(3.7, -2.9)");
    ASSERT_EQ(reports.Count(), 0u) << reports.Texts()[0];
    EXPECT_EQ(Global<Color>("orange"), Color(255, 128, 0, 255));
    // Components wrap modulo 256: 256 gives 0, and the alpha 300 gives 44.
    EXPECT_EQ(Global<Color>("wrapped"), Color(0, 0, 0, 44));
    // Fractions are cut toward zero, and -1 wraps to 255; as orange shows, an omitted alpha is
    // 255.
    EXPECT_EQ(Global<Color>("fractions"), Color(10, 255, 2, 127));
    // Point also cuts toward zero: -2.9 gives -2, not -3.
    EXPECT_EQ(Global<Point>("p"), Point(3, -2));
}

TEST_F(LuaApiTest, SplinesFromScriptsFollowTheirKeys) {
    RunLuaString("s = Spline() s:addKey(0) s:addKey(10) s:addKey(20) "
                 "sectorsBefore = s:getSectors() s:CalculateGradient(false)");
    // Three keys make two sectors, and after Clear the count is -1; both counts are one less than
    // the number of keys.
    EXPECT_EQ(Eval("sectorsBefore"), "2");
    // With the keys 0, 10 and 20, getFrame(0, 0) gives the first key, getFrame(1, 1) the last, and
    // getGlobalFrame(0.5) the middle one.
    EXPECT_EQ(Eval("s:getFrame(0, 0)"), "0");
    EXPECT_EQ(Eval("s:getFrame(1, 1)"), "20");
    EXPECT_EQ(Eval("s:getGlobalFrame(0.5)"), "10");
    // With the gradients from CalculateGradient(false), the slope halfway through the first sector
    // is 10, the step from one key to the next.
    EXPECT_EQ(Eval("s:getGradient(0, 0.5)"), "10");
    RunLuaString("s:Clear()");
    EXPECT_EQ(Eval("s:getSectors()"), "-1");
    EXPECT_EQ(reports.Count(), 0u);
}

TEST_F(LuaApiTest, MessagesMatchByNameAndArgument) {
    struct Case {
        const char* expression;
        const char* expected;
    };
    // In is(), an omitted argument matches any argument. An empty one matches a message whose
    // argument is empty, and that includes a message made with a number, whose text argument stays
    // empty.
    const Case cases[] = {
        {"Message('KeyPress', '65'):is('KeyPress', '65')", "true"},
        {"Message('KeyPress'):is('KeyPress')", "true"},
        {"Message('KeyPress', '65'):is('KeyPress')", "true"},
        {"Message('A', '1'):is('A', '2')", "false"},
        {"Message('A', '1'):is('B')", "false"},
        {"Message('A'):is('A', '')", "true"},
        {"Message('A', 7):is('A', '')", "true"},
    };
    for (const Case& c : cases) EXPECT_EQ(Eval(c.expression), c.expected) << c.expression;
    // A number argument is cut toward zero and kept in the data pointer, with the text argument
    // left empty. A text argument stays text and leaves data null, even when it looks like a
    // number.
    RunLuaString("counted = Message('Count', 7.9) negative = Message('Count', -3.9) named = Message('Key', '7')");
    // Reads the number back out of the pointer the way it was stored, as an intptr_t narrowed to
    // int.
    const auto numberOf = [](const Message& m) { return static_cast<int>(reinterpret_cast<intptr_t>(m.data)); };
    EXPECT_EQ(numberOf(Global<Message>("counted")), 7);
    EXPECT_EQ(Global<Message>("counted").argument, "");
    EXPECT_EQ(numberOf(Global<Message>("negative")), -3);
    EXPECT_EQ(Global<Message>("named").argument, "7");
    EXPECT_EQ(Global<Message>("named").data, nullptr);
    // A message the program made is the same class to scripts.
    luabind::globals(GetLuaState())["fromWindow"] = Message("MouseWheel", "true");
    EXPECT_EQ(Eval("fromWindow:is('MouseWheel', 'true')"), "true");
    EXPECT_EQ(reports.Count(), 0u);
}

TEST_F(LuaApiTest, MathsHelpersAndPause) {
    // For example, 2 + (4 - 2) * 0.25 = 2.5.
    EXPECT_EQ(Eval("lerp(2, 4, 0.25)"), "2.5");
    EXPECT_FLOAT_EQ(std::stof(Eval("ease(0.3, 0.2, 0.2)")), math::ease(0.3f, 0.2f, 0.2f));
    // The remainder keeps the sign of the first argument: taking three periods of 2 from 7.5
    // leaves 1.5, and the same from -7.5 leaves -1.5.
    EXPECT_EQ(Eval("getPeriod(7.5, 2)"), "1.5");
    EXPECT_EQ(Eval("getPeriod(-7.5, 2)"), "-1.5");
    // Pause returns to the script, which then goes on to the next statement.
    RunLuaString("before = 5 Pause() after = before");
    EXPECT_EQ(Eval("after"), "5");
    EXPECT_EQ(reports.Count(), 0u);
}

// Arguments convert by their Lua type alone; a call no signature accepts is a script error that
// leaves everything as it was and lets the next script run.
TEST_F(LuaApiTest, ArgumentsOfTheWrongTypeRaiseAScriptError) {
    // Each call fails in its own way: a string where a number is expected, too few or too many
    // arguments, nil or a table for a typed parameter, or a name that is not a global at all.
    const char* const calls[] = {
        "Sound:SetSoundVolume('50')",
        "Sound:SetSoundVolume()",
        "Sound:PlayTrack('music', 1)",
        "Color('1', 2, 3)",
        "Point(1)",
        "Message(5)",
        "Message('A'):is(1)",
        "lerp('1', 2, 0.5)",
        "lerp(1, 2)",
        "ease(0.5, 0.1, {})",
        "getPeriod(1, 2, 3)",
        "WriteToLog(42)",
        "IsReceiver(nil)",
        "PermanentStorage.SetGlobalInt('script-test', '5')",
        "GetGlobalInt('script-test')",  // the store's functions live only in their namespace
        "GameplayConst.GetInt(3)",
        "kernel:addController(5)",
    };
    // The volume is kept so the test can show that the refused SetSoundVolume calls changed
    // nothing.
    const int volume = Sound::soundSystem.GetSoundVolume();
    for (const char* call : calls) {
        reports.Clear();
        RunLuaString(call);
        // Each failed call must give exactly one report and no other reports along the way.
        EXPECT_EQ(reports.Count(), 1u) << call;
    }
    EXPECT_EQ(Sound::soundSystem.GetSoundVolume(), volume);
    // The refused SetGlobalInt with a string value defined nothing in the store.
    EXPECT_FALSE(PermanentStorage::IsGlobalNameDefined("script-test"));
    reports.Clear();
    RunLuaString("afterErrors = 'running'");
    EXPECT_EQ(Eval("afterErrors"), "running");
    EXPECT_EQ(reports.Count(), 0u);
}

TEST_F(LuaApiTest, StorageNamespaceReachesTheStore) {
    // The store lives in the temporary folder, which is where Commit writes Storage.xml at the end
    // of the test.
    TempStore store(dir.Path());
    // Ann and Bob exist and Ann is active, so the local values set below belong to Ann.
    store.Load("<Storage><Globals/><Player name=\"Ann\"/><Player name=\"Bob\"/><ActivePlayer name=\"Ann\"/></Storage>");
    // SetGlobalInt cuts 3.9 to 3. The OrDef reads give their defaults for the unset Lives, Sound
    // and Zoom, but give the stored guppy for Fish instead of none.
    RunLuaString("PS = PermanentStorage "
                 "PS.SetGlobalInt('Level', 3.9) PS.SetGlobalBool('Seen', true) "
                 "PS.SetGlobalFloat('Speed', 1.5) PS.SetGlobalString('Title', 'Reef') "
                 "PS.SetLocalInt('Money', 120) PS.SetLocalString('Fish', 'guppy') "
                 "globals = PS.GetGlobalInt('Level') .. ' ' .. tostring(PS.GetGlobalBool('Seen')) .. ' ' .. "
                 "  PS.GetGlobalFloat('Speed') .. ' ' .. PS.GetGlobalString('Title') "
                 "defaults = PS.GetGlobalIntOrDef('Lives', 4) .. ' ' .. tostring(PS.GetLocalBoolOrDef('Sound', false)) "
                 ".. ' ' .. "
                 "  PS.GetLocalFloatOrDef('Zoom', 2) .. ' ' .. PS.GetLocalStringOrDef('Fish', 'none')");
    ASSERT_EQ(reports.Count(), 0u) << reports.Texts()[0];
    EXPECT_EQ(Eval("globals"), "3 true 1.5 Reef");
    EXPECT_EQ(Eval("defaults"), "4 false 2 guppy");
    EXPECT_EQ(PermanentStorage::GetGlobalInt("Lives"), 4) << "a default read is stored";
    EXPECT_EQ(PermanentStorage::GetLocalInt("Money"), 120);

    // Money is set again to 7.9 and cut to 7, so its OrDef read gives 7 and not the default 1.
    // BackupActivePlayer appends its text to the active player's name, which gives the player Ann
    // (copy).
    RunLuaString(
        "PS.SetLocalBool('Sound', true) PS.SetLocalFloat('Zoom', 0.5) PS.SetLocalInt('Money', 7.9) "
        "locals = PS.GetLocalInt('Money') .. ' ' .. tostring(PS.GetLocalBool('Sound')) .. ' ' .. "
        "  PS.GetLocalFloat('Zoom') .. ' ' .. PS.GetLocalString('Fish') .. ' ' .. PS.GetLocalIntOrDef('Money', 1) "
        "globalDefaults = tostring(PS.GetGlobalBoolOrDef('Seen', false)) .. ' ' .. "
        "  PS.GetGlobalFloatOrDef('Speed', 9) .. ' ' .. PS.GetGlobalStringOrDef('Title', 'x') "
        "PS.BackupActivePlayer(' (copy)') PS.UndefLocalName('Fish') "
        "fishGone = tostring(PS.IsLocalNameDefined('Fish'))");
    ASSERT_EQ(reports.Count(), 0u) << reports.Texts()[0];
    EXPECT_EQ(Eval("locals"), "7 true 0.5 guppy 7");
    EXPECT_EQ(Eval("globalDefaults"), "true 1.5 Reef");
    EXPECT_EQ(Eval("fishGone"), "false");
    ASSERT_TRUE(PermanentStorage::DoesPlayerExist("Ann (copy)"));
    // The copy is made active only so its Fish can be read, and then Ann is active again for the
    // rest of the test.
    PermanentStorage::SetActivePlayer("Ann (copy)");
    EXPECT_EQ(PermanentStorage::GetLocalString("Fish"), "guppy") << "the backup was taken before the undef";
    PermanentStorage::SetActivePlayer("Ann");

    // Cid is new, so Money, which was set for Ann, is not defined for Cid: local names belong to
    // each player. Bob still exists at this point and is removed by DeleteInactivePlayers, which
    // runs after Cid is renamed Dee.
    RunLuaString("PS.UndefGlobalName('Title') PS.CreatePlayer('Cid') PS.SetActivePlayer('Cid') "
                 "players = tostring(PS.IsGlobalNameDefined('Title')) .. ' ' .. PS.GetActivePlayerName() .. ' ' .. "
                 "  tostring(PS.IsLocalNameDefined('Money')) .. ' ' .. tostring(PS.DoesPlayerExist('Bob')) "
                 "PS.RenamePlayer('Cid', 'Dee') PS.DeleteInactivePlayers() PS.Commit()");
    ASSERT_EQ(reports.Count(), 0u) << reports.Texts()[0];
    EXPECT_EQ(Eval("players"), "false Cid false true");
    EXPECT_EQ(PermanentStorage::GetActivePlayerName(), "Dee");
    EXPECT_FALSE(PermanentStorage::DoesPlayerExist("Bob"));
    EXPECT_NE(dir.Read("Storage.xml").find("Dee"), std::string::npos) << "Commit writes the file";
}

TEST_F(LuaApiTest, GameplayConstantsAreReadByName) {
    // The constants are set on the program side and read by name from the script; the
    // concatenation joins 12, 0.25, true and Shark into one string.
    PermanentVariableSet& constants = GameplayConst::GetConstants();
    constants.SetInt("Fish Count", 12);
    constants.SetFloat("Swim Speed", 0.25f);
    constants.SetBool("Night", true);
    constants.SetString("Boss", "Shark");
    EXPECT_EQ(Eval("GameplayConst.GetInt('Fish Count') .. GameplayConst.GetFloat('Swim Speed') .. "
                   "tostring(GameplayConst.GetBool('Night')) .. GameplayConst.GetString('Boss')"),
        "120.25trueShark");
    EXPECT_EQ(reports.Count(), 0u);
}

TEST_F(LuaApiTest, SoundGlobalDrivesTheSoundSystem) {
    // The sound system is given a RecordingAudio, and the checks below count its calls by their
    // text.
    platform::RecordingAudio audio;
    Sound::SoundSystemImpl& sound = Sound::soundSystem;
    sound.SetAudio(&audio);
    sound.Init();
    sound.AddTrack("theme", "", "theme.ogg");
    reports.Clear();
    // The volume 40.8 is cut to 40, and PlayTrack starts the track added above, which gives one
    // Play call.
    RunLuaString("Sound:SetSoundVolume(40.8) Sound:SetMusicVolume(60) Sound:PlayTrack('theme', true)");
    EXPECT_EQ(reports.Count(), 0u);
    EXPECT_EQ(sound.GetSoundVolume(), 40);
    EXPECT_EQ(sound.GetMusicVolume(), 60);
    EXPECT_EQ(audio.CountCalls("Play "), 1);
    // The fade and delay calls only need to be accepted without a report.
    RunLuaString("Sound:FadeOutTrack('theme', 0.5) Sound:FadeInTrack('theme', 1, false) Sound:FadeOutAllTracks(0.5) "
                 "Sound:DelayPlayTrack('theme', 1, 0.5, true) Sound:SetLowVolumeTime(1, 0.5)");
    EXPECT_EQ(reports.Count(), 0u);
    RunLuaString("Sound:PlaySample('nothing-by-that-name')");
    EXPECT_EQ(reports.Count(), 1u) << "the sound system reports the unknown sample";
    // The system is freed and its audio cleared before audio, a local, goes out of scope.
    sound.Free();
    sound.SetAudio(nullptr);
}

namespace {

// Counts its updates in an int that the test owns and finishes after the second update, so the
// test can see how many updates the manager gave it.
class CountingController : public IController {
public:
    explicit CountingController(int* steps_) : steps(steps_) {}
    void Update(float) override { ++*steps; }
    bool IsFinished() override { return *steps >= 2; }
    int* steps;
};

}  // namespace

TEST_F(LuaApiTest, KernelTakesControllersFromScripts) {
    int steps = 0;
    // It is pushed as an IController pointer, so the script holds it by the base class that
    // addController takes.
    luabind::globals(GetLuaState())["made"] = static_cast<IController*>(new CountingController(&steps));
    // Dropping the script's reference and collecting garbage must not destroy the controller,
    // because the updates below still reach it.
    RunLuaString("kernel:addController(made) made = nil collectgarbage()");
    ASSERT_EQ(reports.Count(), 0u) << reports.Texts()[0];
    // Flushed before the updates so that the controller the script added takes part in them.
    Core::controllerManager.FlushPending();
    Core::controllerManager.Update(0.1f);
    Core::controllerManager.Update(0.1f);  // finished: deleted by the manager, not by the script
    EXPECT_EQ(steps, 2);
}

TEST_F(LuaApiTest, FreeFunctionsReachLogMessagesAndTemplates) {
    loadedTemplates.clear();
    // SendMessage to lua:Echo calls the script's own function Echo with the text. IsReceiver on an
    // unknown name gives false without a report, as the count check below shows.
    RunLuaString("function Echo(m) heard = m end "
                 "WriteToLog('plain line from a script') WriteToLogColor('green line from a script', 'Green') "
                 "SendMessage('lua:Echo', 'hello') LoadTemplate('gui/templates.xml') "
                 "receiver = tostring(IsReceiver('nobody-has-this-name'))");
    ASSERT_EQ(reports.Count(), 0u) << reports.Texts()[0];
    const std::string log = LogText();
    EXPECT_NE(log.find("plain line from a script"), std::string::npos);
    // WriteToLogColor writes the colour's name into the log as well as the line itself.
    EXPECT_NE(log.find("Green"), std::string::npos);
    EXPECT_NE(log.find("green line from a script"), std::string::npos);
    EXPECT_EQ(Eval("heard"), "hello");
    EXPECT_EQ(Eval("receiver"), "false");
    // LoadTemplate hands its path to the loader hook unchanged.
    EXPECT_EQ(loadedTemplates, std::vector<std::string>{"gui/templates.xml"});
    // A reply asked of a receiver that does not exist is an empty string, and the failure is
    // reported with the receiver's name.
    EXPECT_EQ(Eval("SendMessageReply('nobody-has-this-name', 'q')"), "");
    EXPECT_TRUE(reports.Contains("nobody-has-this-name"));
}

namespace {

// Each hook appends a tagged line, so one vector shows which hooks ran and in what order.
std::vector<std::string> hookCalls;
// The control tree builder gets the parsed root of the screen file, recorded here by its element
// name.
void RecordScreen(const ObjectWeakPointer<XmlElement>& root) { hookCalls.push_back("screen " + root->GetName()); }
void RecordClose() { hookCalls.push_back("close"); }
void RecordParticles(const std::string& path) { hookCalls.push_back("particles " + path); }
void RecordEffects(const std::string& path) { hookCalls.push_back("effects " + path); }

}  // namespace

TEST_F(LuaApiTest, LoadersAndCloseReachTheLayersThatDoTheWork) {
    hookCalls.clear();
    // Each hook is set before the script runs and cleared before the checks, so later tests never
    // reach these recorders.
    SetControlTreeBuilder(&RecordScreen);
    SetApplicationCloser(&RecordClose);
    SetEffectFileLoaders(&RecordParticles, &RecordEffects);
    dir.Write("menu.xml", "<ControlContainer/>");
    // WorkingFolder makes the temporary folder the game folder, which is where menu.xml lies. The
    // particle and effect paths reach their hooks as written.
    const WorkingFolder gameFolder(dir.Path());
    RunLuaString("LoadControlTree('menu.xml') LoadParticles('fx/particles.xml') "
                 "LoadEffects('fx/effects.xml') CloseApplication()");
    SetControlTreeBuilder(nullptr);
    SetApplicationCloser(nullptr);
    SetEffectFileLoaders(nullptr, nullptr);
    EXPECT_EQ(reports.Count(), 0u) << reports.Texts()[0];
    EXPECT_EQ(hookCalls, (std::vector<std::string>{"screen ControlContainer", "particles fx/particles.xml",
                             "effects fx/effects.xml", "close"}));
}

// A screen and its script may come from a download: what a script loads must lie inside the
// game's folder. Refused, the call is reported with the path and loads nothing: no hook is called,
// and the resource and text files outside, real and well formed, add no sample and no string.
TEST_F(LuaApiTest, FilesOutsideTheGameFolderAreRefused) {
    hookCalls.clear();
    loadedTemplates.clear();
    platform::RecordingAudio audio;
    Sound::soundSystem.SetAudio(&audio);
    Sound::soundSystem.Init();
    SetControlTreeBuilder(&RecordScreen);
    SetEffectFileLoaders(&RecordParticles, &RecordEffects);
    platform::RemoveGameFolder(dir.Path());
    // The files outside are real and well formed, so a refusal cannot be mistaken for a file that
    // failed to parse.
    const std::string outside = dir.Write("outside/menu.xml", "<ControlContainer/>");
    const std::string sounds = dir.Write(
        "outside/sounds.xml", "<Resources><Sounds><sample id='outside' path='outside.wav'/></Sounds></Resources>");
    const std::string texts = dir.Write("outside/texts.xml",
        "<Workbook><ss:Worksheet><Table>"
        "<Row><Cell><Data>ID</Data></Cell><Cell><Data>Attr</Data></Cell><Cell><Data>English</Data></Cell></Row>"
        "<Row><Cell><Data>outsider</Data></Cell><Cell><Data></Data></Cell><Cell><Data>Outside</Data></Cell></Row>"
        "</Table></ss:Worksheet></Workbook>");
    // keep.txt makes the game folder exist. The folder outside is its sibling and is reached with
    // one ".." from it.
    dir.Write("game/keep.txt", "");
    const WorkingFolder gameFolder(dir.Path() + "/game");
    // The calls cover each way out of the folder: an absolute path, a drive, and ".." with either
    // slash, including a path that first goes down into templates and then climbs out. Four
    // backslashes in the C++ text become two in the Lua source and one in the Lua string, which is
    // why the expected line shows one.
    const struct Case {
        std::string call;
        std::string line;
    } cases[] = {
        {"LoadControlTree('" + outside + "')", "The screen file \"" + outside + "\" is absolute and is not loaded"},
        {"LoadControlTree('../outside/menu.xml')",
            "The screen file \"../outside/menu.xml\" climbs out of the game's folder with \"..\" and is not loaded"},
        {"LoadDefinitions('../outside/menu.xml')",
            "The definitions file \"../outside/menu.xml\" climbs out of the game's folder with \"..\" and is not "
            "loaded"},
        {"LoadParticles('/etc/passwd')", "The particle file \"/etc/passwd\" is absolute and is not loaded"},
        {"LoadEffects('C:\\\\fx.xml')", "The effect file \"C:\\fx.xml\" names a drive and is not loaded"},
        {"RunScript('../outside/x.lua')",
            "The script file \"../outside/x.lua\" climbs out of the game's folder with \"..\" and is not loaded"},
        {"LoadTemplate('" + outside + "')", "The template file \"" + outside + "\" is absolute and is not loaded"},
        {"LoadTemplate('templates/../../outside/menu.xml')",
            "The template file \"templates/../../outside/menu.xml\" climbs out of the game's folder with \"..\" and "
            "is not loaded"},
        {"LoadResource('" + sounds + "')", "The resource file \"" + sounds + "\" is absolute and is not loaded"},
        {"LoadResource('../outside/sounds.xml')",
            "The resource file \"../outside/sounds.xml\" climbs out of the game's folder with \"..\" and is not "
            "loaded"},
        {"LoadText('" + texts + "')", "The text file \"" + texts + "\" is absolute and is not loaded"},
        {"LoadText('..\\\\outside\\\\texts.xml')",
            "The text file \"..\\outside\\texts.xml\" climbs out of the game's folder with \"..\" and is not loaded"},
    };
    for (const Case& c : cases) {
        reports.Clear();
        RunLuaString(c.call);
        // Each refusal gives exactly one report, which quotes the path as the script wrote it.
        ASSERT_EQ(reports.Count(), 1u) << c.call;
        EXPECT_NE(reports.Texts()[0].find(c.line), std::string::npos) << reports.Texts()[0];
    }
    SetControlTreeBuilder(nullptr);
    SetEffectFileLoaders(nullptr, nullptr);
    // No refused call reached a hook, the template loader or the audio.
    EXPECT_TRUE(hookCalls.empty()) << hookCalls[0];
    EXPECT_TRUE(loadedTemplates.empty()) << loadedTemplates[0];
    EXPECT_EQ(audio.CountCalls("LoadSample outside.wav"), 0);
    reports.Clear();
    // The text table outside was not read, so the string outsider is not known.
    EXPECT_EQ(Eval("GetResourceString('outsider')"), "") << "no string from outside";
    reports.Clear();
    {
        // The resource manager is emptied under a capture of its own, so whatever it reports while
        // doing so does not count against this test.
        CapturedReports quiet;
        resourceManager.Destroy();
    }
    Sound::soundSystem.Free();
    Sound::soundSystem.SetAudio(nullptr);
}

// A script runs from the file the folder check approved, not from its name as the data wrote it
// (another case, Windows slashes): looked up once more, the name could lead to another file than
// the one checked. The chunk is known by that file, so its errors say where it lies.
TEST_F(LuaApiTest, RunScriptRunsTheFileTheFolderCheckApproved) {
    // The file is written as Scripts/Part.lua and asked for below in lower case with a backslash.
    // Its pcall catches error('here'), and select(2, ...) keeps the message, which begins with the
    // chunk's name and line.
    dir.Write("Scripts/Part.lua", "ranAs = select(2, pcall(function() error('here') end))\n");
    const WorkingFolder gameFolder(dir.Path());
    // Four backslashes in the C++ text become two in the Lua source and one in the string that
    // RunScript gets.
    RunLuaString("RunScript('scripts\\\\part.LUA')");
    EXPECT_EQ(reports.Count(), 0u) << reports.Texts()[0];
    // The chunk name is the file as it lies on disk, not the scripts\part.LUA that the script
    // asked for.
    EXPECT_EQ(Eval("ranAs"), "Scripts/Part.lua:1: here");
}

TEST_F(LuaApiTest, ResourceFunctionsReachTheResourceManager) {
    platform::RecordingAudio audio;
    Sound::soundSystem.SetAudio(&audio);
    Sound::soundSystem.Init();
    // The provider answers English, and that is what replaces the [locale] part of the paths
    // below.
    SetCurrentLocaleProvider([] { return std::string("English"); });
    dir.Write("res/English/sounds.xml",
        "<Resources><Sounds><sample id='click' path='click.wav' mix='2'/></Sounds></Resources>");
    dir.Write("res/English/texts.xml",
        "<Workbook><ss:Worksheet><Table>"
        "<Row><Cell><Data>ID</Data></Cell><Cell><Data>Attr</Data></Cell><Cell><Data>English</Data></Cell></Row>"
        "<Row><Cell><Data>hello</Data></Cell><Cell><Data></Data></Cell><Cell><Data>Hi there</Data></Cell></Row>"
        "</Table></ss:Worksheet></Workbook>");
    const WorkingFolder gameFolder(dir.Path());
    RunLuaString("LoadResource('res/[locale]/sounds.xml') LoadText('res/[locale]/texts.xml') greeting = "
                 "GetResourceString('hello')");
    EXPECT_EQ(reports.Count(), 0u) << reports.Texts()[0];
    // The sample's mix value, 2, reaches the audio back end together with its path.
    EXPECT_EQ(audio.CountCalls("LoadSample click.wav 2"), 1);
    EXPECT_EQ(Eval("greeting"), "Hi there");
    // A group nothing belongs to is the resource manager's own failed checks, seen from the script.
    RunLuaString("UploadResourceGroup('no-such-group')");
    // The report holds the text of the check that failed inside the resource manager.
    EXPECT_TRUE(reports.Contains("_groupMembers.find(groupName) != _groupMembers.end()"));
    reports.Clear();
    RunLuaString("ReleaseResourceGroup('no-such-group')");
    EXPECT_TRUE(reports.Contains("_loadedGroups.find(groupName) != _loadedGroups.end()"));
    // Only the resource manager reported anything; the script call itself did not fail.
    EXPECT_FALSE(reports.Contains("ScriptMap")) << "no script error";
    {
        CapturedReports quiet;
        resourceManager.Destroy();
    }
    SetCurrentLocaleProvider(nullptr);
    Sound::soundSystem.Free();
    Sound::soundSystem.SetAudio(nullptr);
}

// The screensaver and the distributor's files, from a game folder inside a distributor folder.
TEST_F(LuaApiTest, ScreensaverAndDistributorFunctions) {
    // The working directory, CurrentDirectory and the system store folder are all changed for this
    // test and restored before the checks.
    const std::string previous = platform::GetWorkingDirectory();
    dir.Write("game/Corvala Dovra Screensaver.scr", "saver");
    ASSERT_EQ(chdir(dir.File("game").c_str()), 0);
    const std::string previousCurrentDirectory = CurrentDirectory;
    CurrentDirectory = dir.File("game");
    platform::SetSystemStoreFolder(dir.File("store"));
    std::vector<std::string> opened;
    // The opener records what it was asked to open and reports success, so nothing is opened on
    // the desktop.
    platform::SetDesktopOpener([&](const std::string& path) {
        opened.push_back(path);
        return true;
    });

    // Before the logos and website.url exist, KespLogoExist gives false and this KespClick opens
    // nothing, as the single path in opened shows.
    RunLuaString(
        "before = tostring(IsScreensaverEnabled()) InstallScreensaver() installed = tostring(IsScreensaverEnabled()) "
        "UninstallScreensaver() removed = tostring(IsScreensaverEnabled()) "
        "noLogo = tostring(KespLogoExist()) KespClick()");
    // The entry is read after UninstallScreensaver; its fourth argument is the answer the read
    // gives by default.
    const std::string entry = platform::ReadProfileString("system.ini", "boot", "SCRNSAVE.EXE", "<none>");
    // The logo files and website.url lie in the folder above the game folder.
    dir.Write("fsdata/logo_a.png", "png");
    dir.Write("fsdata/logo_na.png", "png");
    dir.Write("website.url", "[InternetShortcut]\n");
    RunLuaString("logo = tostring(KespLogoExist()) KespClick()");

    platform::SetDesktopOpener(nullptr);
    platform::SetSystemStoreFolder("");
    CurrentDirectory = previousCurrentDirectory;
    ASSERT_EQ(chdir(previous.c_str()), 0);
    EXPECT_EQ(reports.Count(), 0u) << reports.Texts()[0];
    EXPECT_EQ(Eval("before .. ' ' .. installed .. ' ' .. removed"), "false true false");
    EXPECT_EQ(entry, "") << "uninstalling empties the entry";
    EXPECT_EQ(Eval("noLogo .. ' ' .. logo"), "false true");
    // Only the second KespClick opened something: website.url, by a path relative to the game
    // folder with a backslash.
    EXPECT_EQ(opened, std::vector<std::string>{"..\\website.url"});
}

TEST_F(LuaApiTest, TimeCounterWritesItsNameToTheLog) {
    // The log line holds the name directly followed by a value that starts with 0., since the
    // counter has only just been made.
    RunLuaString("TimeCounter('boot timer '):WriteToLog()");
    EXPECT_EQ(reports.Count(), 0u);
    EXPECT_NE(LogText().find("boot timer 0."), std::string::npos) << LogText();
}

// Scripts call every entry by its fixed name; a name missing from the registration would only
// show when some screen's script first reaches it.
TEST_F(LuaApiTest, EveryNameOfTheInterfaceIsRegistered) {
    const char* const names[] = {
        "Color",
        "Point",
        "Spline",
        "TimeCounter",
        "Message",
        "IController",
        "ControllerManager",
        "SoundSystem",
        "LoadControlTree",
        "LoadDefinitions",
        "LoadResource",
        "LoadTemplate",
        "LoadText",
        "CloseApplication",
        "LoadParticles",
        "LoadEffects",
        "RunScript",
        "lerp",
        "ease",
        "getPeriod",
        "InstallScreensaver",
        "UninstallScreensaver",
        "IsScreensaverEnabled",
        "UploadResourceGroup",
        "ReleaseResourceGroup",
        "Pause",
        "SendMessage",
        "SendMessageReply",
        "IsReceiver",
        "WriteToLog",
        "WriteToLogColor",
        "KespClick",
        "KespLogoExist",
        "GetResourceString",
        "PermanentStorage.SetGlobalInt",
        "PermanentStorage.SetGlobalBool",
        "PermanentStorage.SetGlobalFloat",
        "PermanentStorage.SetGlobalString",
        "PermanentStorage.GetGlobalInt",
        "PermanentStorage.GetGlobalBool",
        "PermanentStorage.GetGlobalFloat",
        "PermanentStorage.GetGlobalString",
        "PermanentStorage.GetGlobalIntOrDef",
        "PermanentStorage.GetGlobalBoolOrDef",
        "PermanentStorage.GetGlobalFloatOrDef",
        "PermanentStorage.GetGlobalStringOrDef",
        "PermanentStorage.IsGlobalNameDefined",
        "PermanentStorage.UndefGlobalName",
        "PermanentStorage.SetLocalInt",
        "PermanentStorage.SetLocalBool",
        "PermanentStorage.SetLocalFloat",
        "PermanentStorage.SetLocalString",
        "PermanentStorage.GetLocalInt",
        "PermanentStorage.GetLocalBool",
        "PermanentStorage.GetLocalFloat",
        "PermanentStorage.GetLocalString",
        "PermanentStorage.GetLocalIntOrDef",
        "PermanentStorage.GetLocalBoolOrDef",
        "PermanentStorage.GetLocalFloatOrDef",
        "PermanentStorage.GetLocalStringOrDef",
        "PermanentStorage.IsLocalNameDefined",
        "PermanentStorage.UndefLocalName",
        "PermanentStorage.GetActivePlayerName",
        "PermanentStorage.DoesPlayerExist",
        "PermanentStorage.SetActivePlayer",
        "PermanentStorage.BackupActivePlayer",
        "PermanentStorage.Commit",
        "PermanentStorage.CreatePlayer",
        "PermanentStorage.RenamePlayer",
        "PermanentStorage.DeleteInactivePlayers",
        "PermanentStorage.CreatePlayerInMemory",
        "PermanentStorage.ForgetPlayersInMemory",
        "GameplayConst.GetInt",
        "GameplayConst.GetFloat",
        "GameplayConst.GetBool",
        "GameplayConst.GetString",
        "Sound.PlaySample",
        "Sound.FadeInTrack",
        "Sound.FadeOutTrack",
        "Sound.FadeOutAllTracks",
        "Sound.DelayPlayTrack",
        "Sound.PlayTrack",
        "Sound.SetSoundVolume",
        "Sound.SetMusicVolume",
        "Sound.SetLowVolumeTime",
        "kernel.addController",
    };
    // Calling type() on a dotted name also looks the member up, so the methods of Sound and kernel
    // and each namespace function are checked, not only their tables.
    for (const char* name : names) EXPECT_NE(Eval(std::string("type(") + name + ")"), "nil") << name;
    // The functions of the store and of the constants must be reachable only through their
    // namespaces.
    EXPECT_EQ(Eval("type(GetGlobalInt)"), "nil") << "the store's functions are not global";
    EXPECT_EQ(Eval("type(GetInt)"), "nil");
    EXPECT_EQ(reports.Count(), 0u);
}

namespace {

// Registers under the name ScriptShop when it is made. It records each message it accepts, answers
// price with 12 and answers anything else with an empty string.
class ShopReceiver : public MessageReceiver {
public:
    ShopReceiver() : MessageReceiver(std::string("ScriptShop")) {}
    void AcceptMessage(std::string message) override { got += message + ";"; }
    std::string AcceptMessageReply(std::string message) override { return message == "price" ? "12" : ""; }
    std::string got;
};

}  // namespace

TEST_F(LuaApiTest, ScriptsTalkToRegisteredReceivers) {
    // Held by a smart pointer for the whole test, so the receiver lives while the scripts send to
    // it.
    ObjectSmartPointer<ShopReceiver> shop(new ShopReceiver);
    // A post: prefix holds the message back: open arrives while the script runs, but later arrives
    // only when DeliverPostedMessages is called.
    RunLuaString("SendMessage('ScriptShop', 'open') SendMessage('post:ScriptShop', 'later') "
                 "answer = SendMessageReply('ScriptShop', 'price') known = IsReceiver('ScriptShop')");
    ASSERT_EQ(reports.Count(), 0u) << reports.Texts()[0];
    EXPECT_EQ(shop->got, "open;");
    MessageServer::DeliverPostedMessages();
    EXPECT_EQ(shop->got, "open;later;");
    EXPECT_EQ(Eval("answer .. ' ' .. tostring(known)"), "12 true");
}

// A failed check inside a bound function, while a catch scope is open, unwinds through the
// script to that scope with the check's own text; the script stops there and the state stays
// usable with its stack balanced (checked on tear-down).
TEST_F(LuaApiTest, AReportInsideABoundFunctionUnwindsToTheCatchScope) {
    std::string caught;
    try {
        // While the scope is open, the failed receiver lookup in SendMessage throws an
        // AssertionFailedException out through the Lua call, where otherwise it would only be
        // reported.
        AssertionCatchScope scope;
        RunLuaString("SendMessage('nobody-in-scope', 'x') reachedAfterReport = true");
    } catch (AssertionFailedException& e) {
        caught = e.text;
    }
    EXPECT_NE(caught.find("Message receiver 'nobody-in-scope' not found"), std::string::npos) << caught;
    EXPECT_EQ(reports.Count(), 1u) << "reported once, where it failed";
    // The statement after the failing call never ran.
    EXPECT_EQ(Eval("reachedAfterReport"), "nil");
    RunLuaString("afterUnwind = 'running'");
    EXPECT_EQ(Eval("afterUnwind"), "running");
}

namespace {

// A class with a property beside its method, registered by the test: its lookups stay the
// binding library's own.
struct Gauge {
    // A public field bound as a property beside a method, so this class keeps the binding
    // library's own property lookup.
    int level = 3;
    int Doubled() const { return level * 2; }
};

}  // namespace

// Member lookups of classes without properties are answered from the class's method table. Every
// way a script reads a member must give what the library's own lookup gives: methods, fields a
// script gave one instance (and no other), values the program pushed, the program's reading of
// the values back, and the properties of a class that has them.
TEST_F(LuaApiTest, MemberLookupsAnswerAsTheLibrarysOwn) {
    lua_State* L = GetLuaState();
    luabind::module(L)[luabind::class_<Gauge>("GaugeForTest")
                           .def(luabind::constructor<>())
                           .def("Doubled", &Gauge::Doubled)
                           .def_readwrite("level", &Gauge::level)];
    // The switch comes after GaugeForTest is registered and before a value is pushed from the
    // program, so a class with properties, plain classes and a pushed value are all read through
    // it.
    UseTableIndexForPlainClasses(L);
    luabind::globals(L)["fromProgram"] = Message("Pushed", "1");
    RunLuaString(
        "a = Message('A', '1') b = Message('B') "
        "before = a:is('A', '1') "
        "a.note = 'kept' "  // a field of this instance alone
        "after = tostring(a:is('A', '1')) .. ' ' .. a.note .. ' ' .. tostring(b.note) .. ' ' .. tostring(b:is('B')) "
        "again = a:is('A') "
        "pushed = fromProgram:is('Pushed', '1') "
        "g = GaugeForTest() g.level = 5 gauge = g.level .. ' ' .. g:Doubled() "
        "s = Spline() s:addKey(4) frame = s:getGlobalFrame(0)");
    ASSERT_EQ(reports.Count(), 0u) << reports.Texts()[0];
    EXPECT_EQ(Eval("before"), "true");
    // A field set on a leaves a's methods working, and b, of the same class, does not see that
    // field.
    EXPECT_EQ(Eval("after"), "true kept nil true");
    EXPECT_EQ(Eval("again"), "true");
    EXPECT_EQ(Eval("pushed"), "true");
    EXPECT_EQ(Eval("gauge"), "5 10");
    EXPECT_EQ(Eval("frame"), "4");
    EXPECT_EQ(Global<Message>("b").name, "B");
    EXPECT_EQ(Global<Message>("a").argument, "1");
    // A method called on a value of another class is refused as before.
    RunLuaString("refused = not pcall(function() return Message.is(Spline(), 'A') end)");
    EXPECT_EQ(Eval("refused"), "true");
}

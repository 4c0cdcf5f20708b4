/*
 * Implements the GuiTest fixture around the program's global GUI state. SetUp points the save
 * folder, locale, store, render device, sound system, window input and cursor hook at the test's
 * own recording objects. TearDown frees the screen and then undoes each of these. The input
 * helpers turn logical points into window pixels and feed the global windowInput as window
 * messages would, while Update and Draw run the game's own frame. Script creates the Lua state on
 * first use and snapshots its globals so TearDown can restore them; the other helpers write
 * resource files into the test folder and read back what the recording devices captured.
 */
#include "gui/support/GuiTest.h"

#include "core/messages/MessageServer.h"
#include "engine/files/SaveFolder.h"
#include "engine/lua/LuaApi.h"
#include "engine/lua/ScriptMap.h"
#include "engine/render/RenderDevice.h"
#include "engine/resources/Locale.h"
#include "engine/resources/ResourceManager.h"
#include "engine/sound/SoundSample.h"
#include "engine/sound/SoundSystemImpl.h"
#include "gui/framework/ControlContainer.h"
#include "gui/framework/factory/ControlFactory.h"
#include "gui/GuiRegistration.h"
#include "gui/framework/input/MouseMoveEvent.h"
#include "gui/framework/factory/ScriptDefinitions.h"
#include "gui/framework/factory/ScriptScreens.h"
#include "gui/framework/ScreenFrame.h"
#include "gui/framework/input/WindowInput.h"

namespace {

// Windowed, 800 x 600: a window pixel (x, y) is the logical point (x, 599 - y).
class WindowedScreen : public ScreenGeometry {
public:
    // A fixed non-wide geometry of 800 x 600 for the window input.
    bool IsWideScreen() override { return false; }
    Rect GetScreenRect() override { return Rect(0, 0, 800, 600); }
};

WindowedScreen windowedScreen;
CursorPicture cursorPicture = CursorPicture::Normal;

// Flips between logical and window rows: 0 becomes 599 and 599 becomes 0.
int WindowY(int y) { return 599 - y; }

// Control registration runs once per program through the static, but the probes are checked on
// every call because other fixtures remove them again.
void RegisterOnce() {
    static const bool registered = [] {
        RegisterGuiControls();
        return true;
    }();
    (void)registered;
    // Older fixtures of the program register and unregister the probe themselves.
    if (!ControlFactory::IsRegistered("Probe"))
        ControlFactory::RegisterControl("Probe", ControlFactory::Create<ProbeControl>);
    if (!ControlFactory::IsRegistered("ProbeSafe"))
        ControlFactory::RegisterControl("ProbeSafe", ControlFactory::Create<ProbeSafeControl>);
}

}  // namespace

void GuiTest::SetUp() {
    RegisterOnce();
    // Other fixtures of the program may have pointed the script's screen loader elsewhere.
    SetControlTreeBuilder(&BuildRootControlContainer);
    // Resets the journal before anything builds probes.
    ProbeControl::Reset();
    _previousSaveFolder = saveFolder;
    saveFolder = dir.Path() + "/";
    SetCurrentLocaleProvider([] { return std::string("English"); });
    _store = std::make_unique<TempStore>(dir.Path());
    // One player, "Tester", who is also the active player.
    _store->Load("<Storage><Globals/><Player name=\"Tester\"/><ActivePlayer name=\"Tester\"/></Storage>");
    Render::device.CreateDevice(nullptr, false);
    // The audio is set before Init, so the sound system starts on the recording device.
    Sound::soundSystem.SetAudio(&audio);
    Sound::soundSystem.Init();
    // A fresh input record, so no position or button state carries over from an earlier test.
    windowInput = WindowInput();
    WindowInput::SetScreenGeometry(&windowedScreen);
    cursorPicture = CursorPicture::Normal;
    // The hook keeps the last picture a move asked for; Cursor returns it.
    MouseMoveEvent::SetCursorHook([](CursorPicture picture) { cursorPicture = picture; });
    reports.Clear();
    lines.Clear();
}

void GuiTest::TearDown() {
    // The screen goes first, with its definitions' last messages; then whatever is still posted.
    rootControlContainer = nullptr;
    // Posted messages are delivered after the screen and its definitions go, while the receivers
    // still exist, since _receivers is cleared only afterwards.
    ReleaseScriptDefinitions();
    MessageServer::DeliverPostedMessages();
    if (_isScriptUsed) {
        // The state lives as long as the program: what this test defined must not reach the next.
        // A global the test overwrote gets its value back: a function redefined over one an
        // earlier start script left would otherwise outlive the globals it uses.
        RunLuaString("for name in pairs(_G) do if guiTestGlobals[name] == nil then _G[name] = nil end end\n"
                     "for name, value in pairs(guiTestGlobals) do _G[name] = value end\n"
                     "guiTestGlobals = nil");
        // Forwarding stops only after the globals are restored.
        lua.ForwardToScript(false);
    }
    _receivers.clear();
    MouseMoveEvent::SetCursorHook(nullptr);
    WindowInput::SetScreenGeometry(nullptr);
    windowInput = WindowInput();
    // Resources are destroyed before the render device is released, and the sound system is freed
    // before its audio is detached.
    resourceManager.Destroy();
    Sound::soundSystem.Free();
    Sound::soundSystem.SetAudio(nullptr);
    Render::device.Release();
    _store.reset();
    SetCurrentLocaleProvider(nullptr);
    saveFolder = _previousSaveFolder;
    ProbeControl::Reset();
}

void GuiTest::Script(const std::string& chunk) {
    // The state and its API are made only when no other fixture made them; an existing state is
    // reused.
    if (GetLuaState() == nullptr) {
        CreateLuaState();
        RegisterLuaApi();
    }
    if (!_isScriptUsed) {
        _isScriptUsed = true;
        // The first chunk of a test snapshots every global into guiTestGlobals; TearDown deletes
        // globals missing from it and restores the rest to the saved values.
        RunLuaString("local seen = {}\n"
                     "for name, value in pairs(_G) do seen[name] = value end\n"
                     "guiTestGlobals = seen");
        // Installing and forwarding happen once per test.
        lua.Install();
        lua.ForwardToScript(true);
    }
    RunLuaString(chunk);
}

void GuiTest::LoadScreen(const std::string& xml) {
    // Each call writes a new numbered file (screen1.xml, screen2.xml), so every loaded screen
    // keeps its own file.
    LoadScreenFile(dir.Write("screen" + std::to_string(++_screens) + ".xml", xml));
}

void GuiTest::LoadScreenFile(const std::string& path) { LoadControlTree(path); }

ControlContainer* GuiTest::Screen() const {
    return rootControlContainer != NULL ? rootControlContainer.operator->() : nullptr;
}

// Logical y is flipped for the window: MoveTo(10, 0) sends window point (10, 599).
void GuiTest::MoveTo(int x, int y) { windowInput.OnMouseMove(x, WindowY(y)); }

void GuiTest::Press(int x, int y) {
    MoveTo(x, y);
    windowInput.OnLeftButtonDown(x, WindowY(y));
}

void GuiTest::Release(int x, int y) {
    MoveTo(x, y);
    windowInput.OnLeftButtonUp(x, WindowY(y));
}

void GuiTest::Click(int x, int y) {
    Press(x, y);
    Release(x, y);
}

void GuiTest::DoubleClick(int x, int y) {
    Click(x, y);
    // Click has already sent down and up; the double message and a second up follow, in the
    // window's order.
    windowInput.OnLeftButtonDouble(x, WindowY(y));
    windowInput.OnLeftButtonUp(x, WindowY(y));
}

void GuiTest::RightPress(int x, int y) {
    MoveTo(x, y);
    windowInput.OnRightButtonDown(x, WindowY(y));
}

void GuiTest::RightRelease(int x, int y) {
    MoveTo(x, y);
    windowInput.OnRightButtonUp(x, WindowY(y));
}

void GuiTest::RightDouble(int x, int y) {
    MoveTo(x, y);
    windowInput.OnRightButtonDouble(x, WindowY(y));
}

// Key passes the code negated and Char passes it unchanged, so the same number reaches OnKeyPress
// with opposite signs: Key(13) sends -13, Char(13) sends 13.
void GuiTest::Key(int virtualKey) { windowInput.OnKeyPress(-virtualKey); }

void GuiTest::Char(int code) { windowInput.OnKeyPress(code); }

// Uses the last x and y held in windowInput, with y passed through WindowY.
void GuiTest::Wheel(int delta) { windowInput.OnMouseWheel(delta, windowInput.x, WindowY(windowInput.y)); }

// The game's own frame.
void GuiTest::Update(float dt) { UpdateScreenFrame(dt); }

void GuiTest::Draw() {
    // The record is cleared first so DrawnQuads holds only this frame's draws.
    if (drawing.gpu != nullptr) drawing.gpu->ClearRecord();
    DrawScreenFrame();
}

std::vector<DrawnQuad> GuiTest::DrawnQuads() const {
    return drawing.gpu != nullptr ? ReadDrawnQuads(*drawing.gpu) : std::vector<DrawnQuad>();
}

std::vector<std::string> GuiTest::PlayedSamples() const {
    std::vector<std::string> played;
    for (const std::string& call : audio.calls) {
        // Only "Play " calls count; the number after them is a channel handle, and an unknown
        // channel or one with sample 0 is skipped.
        if (call.compare(0, 5, "Play ") != 0) continue;
        const platform::AudioHandle channel = static_cast<platform::AudioHandle>(std::stoul(call.substr(5)));
        auto state = audio.channels.find(channel);
        if (state == audio.channels.end() || state->second.sample == 0) continue;
        // "sounds/<name>.wav", as AddSample names it.
        std::string path = state->second.path;
        // Strips the folder and the four-character extension: "sounds/click.wav" gives "click".
        if (path.compare(0, 7, "sounds/") == 0) path = path.substr(7);
        if (path.size() > 4) path.resize(path.size() - 4);
        played.push_back(path);
    }
    return played;
}

ProbeReceiver& GuiTest::Receiver(const std::string& name) {
    // The returned reference points at the heap object, so later calls that grow the vector leave
    // it valid until TearDown.
    _receivers.push_back(ObjectSmartPointer<ProbeReceiver>(new ProbeReceiver(name)));
    return *_receivers.back().operator->();
}

CursorPicture GuiTest::Cursor() const { return cursorPicture; }

std::vector<std::string> GuiTest::ReportLines() const {
    std::vector<std::string> first;
    // Everything up to the first newline; a text without one is kept whole.
    for (const std::string& text : reports.Texts()) first.push_back(text.substr(0, text.find('\n')));
    return first;
}

bool GuiTest::Said(const std::string& fragment) const {
    // Reports are checked first, then the captured location lines; any substring match counts.
    if (reports.Contains(fragment)) return true;
    for (const std::string& line : lines.Texts())
        if (line.find(fragment) != std::string::npos) return true;
    return false;
}

void GuiTest::AddSample(const std::string& name) {
    Sound::soundSystem.AddSample(
        name, "sounds/" + name + ".wav", 2, Sound::SoundSample::NO_VOLUME, Sound::SoundSample::NO_PAN, 1.0f);
}

void GuiTest::LoadResources(const std::string& body) {
    // Numbered like the screens, so every call writes a file of its own.
    const std::string file =
        dir.Write("resources" + std::to_string(++_resourceFiles) + ".xml", "<Resources>" + body + "</Resources>");
    resourceManager.LoadResourceFile(file);
}

void GuiTest::AddTexture(const std::string& name, int width, int height, const testpictures::Pixels& pixels) {
    const std::string path = dir.File("textures/" + name + ".png");
    dir.Write("textures/" + name + ".png", "");
    testpictures::WritePng(path, width, height, pixels);
    // The device's handles count up from 1: the new ones are this texture's.
    std::map<gpu::TextureHandle, bool> before;
    // Handles 1 to 4095 that exist before the load are remembered; any handle in that range that
    // appears afterwards is named after this texture. Without a drawing device nothing is named.
    for (gpu::TextureHandle h = 1; h < 4096; ++h)
        if (drawing.gpu != nullptr && drawing.gpu->Texture(h) != nullptr) before[h] = true;
    LoadResources("<Textures upload=\"always\" storage=\"disk-preload\"><texture id=\"" + name + "\" path=\"" + path +
                  "\"/></Textures>");
    for (gpu::TextureHandle h = 1; h < 4096; ++h)
        if (drawing.gpu != nullptr && drawing.gpu->Texture(h) != nullptr && before.count(h) == 0)
            _textureNames[h] = name;
}

void GuiTest::AddFont(const std::string& name, int glyphWidth, int track) {
    dir.Write("fonts/" + name + ".txt", "");
    testpictures::WriteBlockFont(dir.File("fonts"), name, glyphWidth);
    LoadResources("<Fonts path=\"" + dir.File("fonts") + "\"><font name=\"" + name + "\" track=\"" +
                  std::to_string(track) + "\"/></Fonts>");
}

std::string GuiTest::TextureName(gpu::TextureHandle texture) const {
    auto found = _textureNames.find(texture);
    // A handle AddTexture did not name gives "".
    return found != _textureNames.end() ? found->second : std::string();
}

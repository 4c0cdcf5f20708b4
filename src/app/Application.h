#pragma once
#include "core/object/Interface.h"
#include "core/object/ObjectSmartPointer.h"
#include "core/storage/PermanentGlobalLocalVariable.h"
#include "core/storage/PermanentVariable.h"
#include "core/storage/PermanentVariableOrDef.h"
#include "core/storage/StoreCommitReceiver.h"
#include "core/time/Timer.h"
#include "engine/window/ApplicationHooks.h"
#include "engine/window/FramePacer.h"
#include "engine/window/HeldInput.h"
#include "engine/window/StillScreen.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class Cursor;
class Window;

// The one object that owns the running game: its window, cursor and frame clock and the flags
// that steer the main loop. The constructor brings the services up and runs the splash screen
// and the start file; Run is the main loop (one message or one frame per Step); Finish takes
// the services down. The entry point holds it as a local object.
class Application : public Interface, public ApplicationHooks {
public:
    Application(int nCmdShow, bool fullScreen);
    ~Application() override;
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    void Run();
    // One window message or one frame. followWindowMode (the splash loop of a normal start):
    // the window follows the stored mode, the step never waits and draws no pause overlay, and
    // the system cursor shows in a window only.
    void Step(bool followWindowMode);
    void Finish();

    // One load-screen step while the start file runs: counted, then a message or a reduced frame.
    void UpdateLoadScreen();
    // The same step without counting, whether loading or not.
    void ProcessMessages();
    // One step while a level's textures upload for a script: window events and a frame, the
    // player's input held for the frame loop.
    void LevelUploadStep();

    // ApplicationHooks: the window procedure's view of the application.
    void Activate() override;
    void Deactivate() override;
    bool IsLoading() const override { return _loading; }
    void RequestRedraw() override { _redraw = true; }
    void StopRunning() override { _running = false; }

    Window* GetWindow() const { return _window.get(); }
    Cursor* GetCursor() const { return _cursor.get(); }
    bool IsRunning() const override { return _running; }
    bool IsSplash() const { return _splash; }
    bool IsPaused() const { return _paused; }
    // The splash screen's control calls it when its sequence is over.
    void EndSplash() { _splash = false; }

    // The frame's time step: the clock's seconds times the stored time scale.
    static float ScaleFrameTime(float seconds, float timeScale) { return seconds * timeScale; }
    // Whether game time comes from the real clock, which runs on while the loop waits.
    static bool ClockMovesByItself();
    // The count of frames the drawing device has shown, which tells the frame loop a still
    // screen (see StillScreen); the entry point gives the device's it makes. Without one every
    // frame counts as shown and the loop never waits.
    static void SetShownFrames(std::function<uint64_t()> shownFrames);
    // The window title of a locale.
    static std::string TitleForLocale(const std::string& locale);

private:
    void CreateGameWindow(int nCmdShow, bool fullScreen);
    void RunSplash();
    void RunStartFile();
    // The start file run from the splash loop once no film plays: its load-screen steps are the
    // splash's steps, and the screens it loads wait behind the splash until the splash is over.
    void LoadBehindSplash();
    // Whether the start file loads behind the splash still; the first call after the splash is
    // over shows the screen the start file left.
    bool IsSplashInFront();
    void EndLoadingBehindSplash();
    // A message, or the splash's next frame when one is due, between two pieces of loading.
    void SplashLoadStep();
    // A start file that stopped half-way leaves no loading screen up for the whole session.
    void LeaveBrokenLoadingScreen();
    // The stored start file (or the screensaver's); the standard one when the stored name
    // reaches outside the game's folder, which is reported.
    std::string ChooseStartFile();
    void DrawFrame(bool followWindowMode);
    void DrawCursor(bool followWindowMode);
    void DrawPauseOverlay();
    // A message or, when none waits, a frame without time scale, controllers, sound or cursor.
    void LoadScreenStep();
    bool IsScreensaverMode();

    std::unique_ptr<Window> _window;
    // Writes the store at the moments that matter while the game runs (the exit saves it too).
    ObjectSmartPointer<StoreCommitReceiver> _storeCommits;
    HeldInput _heldInput;
    bool _running = true;
    bool _redraw = false;
    ObjectSmartPointer<PermanentVariable<Global, bool>> _screensaverMode;
    std::unique_ptr<Cursor> _cursor;
    bool _loading = false;
    ObjectSmartPointer<PermanentVariableOrDef<Global, int>> _loadScreenCounter;
    int _updateLoadScreenCalls = 0;
    bool _splash = true;
    bool _startFileRun = false;
    bool _startFileFinished = true;
    bool _loadingBehindSplash = false;
    // The step in progress is one of the splash's while the start file loads.
    bool _stepBesideLoading = false;
    bool _paused = false;
    ObjectSmartPointer<PermanentGlobalLocalVariable<bool>> _isCursorCustom;
    bool _useSingleCore;
    Timer _timer;
    FramePacer _framePacer;
    StillScreen _stillScreen;
    ObjectSmartPointer<PermanentVariableOrDef<Global, float>> _timeScale;
    std::string _savedTank;
};

namespace Core {
// The one application, from its construction to the end of the entry point.
extern Application* appInstance;
}  // namespace Core

// What registers the script interface on the new Lua state (the script layer installs it);
// without one the scripts see only the bridge's own functions.
void SetLuaApiRegistration(void (*registration)());

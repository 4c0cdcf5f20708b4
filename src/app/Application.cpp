#include "app/Application.h"

#include "animation/effects/EffectObserver.h"
#include "animation/movies/resources/MovieEditorResMgr.h"
#include "aquarium/progress/PlayerProgress.h"
#include "core/report/AssertionCatchScope.h"
#include "core/report/AssertionFailedException.h"
#include "core/math/Color.h"
#include "core/messages/MessageServer.h"
#include "core/storage/PermanentStorage.h"
#include "core/report/ReportError.h"
#include "core/time/TimePauser.h"
#include "engine/window/ComingChanges.h"
#include "engine/window/ControllerManager.h"
#include "engine/window/Cursor.h"
#include "engine/images/ImageLoader.h"
#include "engine/files/Log.h"
#include "engine/resources/Locale.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderScopes.h"
#include "engine/resources/ResourceManager.h"
#include "engine/sound/SoundSystemImpl.h"
#include "engine/window/Window.h"
#include "engine/window/WindowProc.h"
#include "engine/lua/ScriptMap.h"
#include "gui/framework/ControlContainer.h"
#include "gui/framework/factory/ScriptDefinitions.h"
#include "gui/framework/factory/ScriptScreens.h"
#include "hiddenobject/levels/LevelResourceManager.h"
#include "gui/framework/input/MouseMoveEvent.h"
#include "gui/framework/ScreenFrame.h"
#include "gui/templates/TemplateLib.h"
#include "gui/framework/input/WindowInput.h"
#include "platform/clock/TimeSource.h"
#include "platform/files/GameFolderPath.h"
#include "platform/window/CloseRequest.h"
#include "platform/window/WindowSystem.h"
#include "progression/startup/SplashesControl.h"
#include "progression/startup/StartupProgressControl.h"

#include <algorithm>
#include <cstdio>

namespace Core {
Application* appInstance = nullptr;
}

namespace {

void (*luaApiRegistration)() = nullptr;
std::function<uint64_t()> shownFrames;

void CountedLoadScreenStep() {
    if (Core::appInstance) Core::appInstance->UpdateLoadScreen();
}

void SetCursorPicture(CursorPicture picture) {
    if (!Core::appInstance || !Core::appInstance->GetCursor()) return;
    CursorState state = CursorState::Normal;
    switch (picture) {
        case CursorPicture::Normal:
            state = CursorState::Normal;
            break;
        case CursorPicture::Active:
            state = CursorState::Active;
            break;
        case CursorPicture::Pressed:
            state = CursorState::Pressed;
            break;
        case CursorPicture::Text:
            state = CursorState::Text;
            break;
    }
    Core::appInstance->GetCursor()->SetState(state);
}

void EndSplashOfApplication() {
    if (Core::appInstance) Core::appInstance->EndSplash();
}

void SetUnlockedWhenCupWon(const std::string& tank, const std::string& next) {
    const std::string value = PlayerProgress::CupLastShow(tank).GetOrStore("None");
    if (value == "Silver" || value == "Gold") PlayerProgress::TankUnlocked(next).Set(true);
}

}  // namespace

void SetLuaApiRegistration(void (*registration)()) { luaApiRegistration = registration; }

void Application::SetShownFrames(std::function<uint64_t()> source) { shownFrames = std::move(source); }

bool Application::ClockMovesByItself() {
    return dynamic_cast<platform::MonotonicTimeSource*>(&platform::GetTimeSource()) != nullptr;
}

std::string Application::TitleForLocale(const std::string& locale) {
    if (locale == "French") return "Corvala Dovra : Tessaly";
    // The Russian title is kept in code page 1251, as the window's code page expects.
    if (locale == "Russian") return "Corvala Dovra: \xCE\xF0\xE2\xE5\xF1\xEA";
    // The sample game's German is "German"; the German edition's locale is "German_Velstra".
    if (locale == "German_Velstra" || locale == "German") return "Die Seemarelle Dovra: Brunnlicht";
    return "Corvala Dovra: Tessaly";
}

Application::Application(int nCmdShow, bool fullScreen)
    : _screensaverMode(new PermanentVariable<Global, bool>("temp:ScreensaverMode")),
      _isCursorCustom(new PermanentGlobalLocalVariable<bool>("isCursorCustom")),
      _useSingleCore(PermanentStorage::GetGlobalBoolOrDef("useSingleCore", false)), _timer(&_useSingleCore),
      _timeScale(new PermanentVariableOrDef<Global, float>("temp:Time scale", 1.0f)) {
    // The timer turns the switch off when the thread already was on one processor.
    if (PermanentStorage::GetGlobalBool("useSingleCore") != _useSingleCore)
        PermanentStorage::SetGlobalBool("useSingleCore", _useSingleCore);
    _loadScreenCounter = ObjectSmartPointer<PermanentVariableOrDef<Global, int>>(
        new PermanentVariableOrDef<Global, int>(IsScreensaverMode() ? "Number of UpdateLoadScreen calls in screensaver"
                                                                    : "Number of UpdateLoadScreen calls in game",
            1));
    _timer.SeedRandom();
    ImageLoader::ReadImageInfoCache();
    Log::WriteColor("Application start!", "Green");
    CreateLuaState();
    if (luaApiRegistration) luaApiRegistration();
    _storeCommits = ObjectSmartPointer<StoreCommitReceiver>(new StoreCommitReceiver());

    Core::appInstance = this;
    SetApplicationHooks(this);
    TimePauser::Attach(&_timer, &_loading);
    TemplateLib::SetLoadScreenStep(&CountedLoadScreenStep);
    ResourceManager::SetLoadScreenStep(&CountedLoadScreenStep);
    LevelResourceManager::SetUploadStep([] {
        if (Core::appInstance) Core::appInstance->LevelUploadStep();
    });
    SplashesControl::SetSplashEndHook(&EndSplashOfApplication);
    SetApplicationCloser([] {
        if (Core::appInstance) Core::appInstance->StopRunning();
    });
    _timer.Start();

    CreateGameWindow(nCmdShow, fullScreen);
    if (!_window) {
        _running = false;
        return;
    }

    RenderDevice& device = Render::device;
    device.BeginScene();
    device.Begin2D();
    device.End2D();
    device.EndScene();

    _cursor.reset(new Cursor());
    MouseMoveEvent::SetCursorHook(&SetCursorPicture);

    const bool soundWasOff = Sound::soundSystem.IsOff();
    Sound::soundSystem.Init();
    // The log says which devices failed; a player at a terminal learns at least why all is quiet.
    if (!soundWasOff && Sound::soundSystem.IsOff())
        std::fprintf(stderr, "No sound device could be opened: the game is silent (log.htm names the devices tried)\n");

    // Before the splash: the start file may run during it.
    _savedTank = PlayerProgress::CurrentTank().GetOrStore("1");
    if (IsScreensaverMode()) PlayerProgress::CurrentTank().Set(PlayerProgress::ScreensaverTank().GetOrStore("1"));

    RunSplash();
    if (!_running) return;
    if (!_startFileRun) RunStartFile();
    LeaveBrokenLoadingScreen();

    PlayerProgress::FirstMainMenuEnter().Set(true);
    SetUnlockedWhenCupWon("1", "2");
    SetUnlockedWhenCupWon("2", "3");
}

Application::~Application() {
    MouseMoveEvent::SetCursorHook(nullptr);
    SplashesControl::SetSplashEndHook(nullptr);
    TemplateLib::SetLoadScreenStep(nullptr);
    ResourceManager::SetLoadScreenStep(nullptr);
    LevelResourceManager::SetUploadStep(nullptr);
    TimePauser::Attach(nullptr, nullptr);
    SetApplicationCloser(nullptr);
    SetApplicationHooks(nullptr);
    if (Core::appInstance == this) Core::appInstance = nullptr;
    _cursor.reset();
    _window.reset();
}

bool Application::IsScreensaverMode() { return _screensaverMode->GetValue(); }

void Application::CreateGameWindow(int nCmdShow, bool fullScreen) {
    const std::string title = TitleForLocale(GetCurrentLocale());
    if (fullScreen) {
        try {
            AssertionCatchScope scope;
            _window.reset(new Window(nCmdShow, true, title));
            return;
        } catch (const AssertionFailedException&) {
            // A full screen that cannot be had is not asked for again: the stored mode follows.
            PermanentStorage::SetLocalBool("isFullScreen", false);
        }
    }
    // Without even a window the game cannot run: the failure is in the log and the program ends
    // through its normal shutdown.
    try {
        AssertionCatchScope scope;
        _window.reset(new Window(nCmdShow, false, title));
    } catch (const AssertionFailedException&) {
        Log::WriteError("Cannot create the game window");
        _window.reset();
    }
}

void Application::RunSplash() {
    if (IsScreensaverMode())
        _cursor->HideSystemCursor();
    else
        _cursor->ShowSystemCursor();
    RunLuaString("LoadControlTree(\"Splashes.xml\")");
    const bool followWindowMode = !IsScreensaverMode();
    while (_running && _splash) {
        // Only a splash control ends the loop; a splash screen that failed to load or holds none
        // (or was replaced) would otherwise leave the game waiting for ever.
        if (SplashesControl::GetLiveCount() == 0) {
            REPORT_ERROR("Splashes.xml built no SplashesControl: the splash screen is skipped");
            _splash = false;
            break;
        }
        // Once no film plays, the splash's frames change little and cost next to nothing: the
        // game loads between them instead of after the splash.
        if (!_startFileRun && !SplashesControl::IsPlayingFilm()) {
            LoadBehindSplash();
            continue;
        }
        Step(followWindowMode);
    }
    EndLoadingBehindSplash();
}

void Application::LoadBehindSplash() {
    _loadingBehindSplash = true;
    HoldNewScreens();
    RunStartFile();
}

bool Application::IsSplashInFront() {
    if (!_loadingBehindSplash) return false;
    if (_splash) return true;
    EndLoadingBehindSplash();
    return false;
}

void Application::EndLoadingBehindSplash() {
    if (!_loadingBehindSplash) return;
    _loadingBehindSplash = false;
    ShowHeldScreen();
}

void Application::SplashLoadStep() {
    // The streams are fed whether a frame comes or not.
    Sound::soundSystem.FeedStreams();
    const bool outer = _stepBesideLoading;
    _stepBesideLoading = true;
    Step(!IsScreensaverMode());
    _stepBesideLoading = outer;
}

std::string Application::ChooseStartFile() {
    const bool screensaver = IsScreensaverMode();
    const std::string variable = screensaver ? "StartScreensaverLuaFilename" : "StartLuaFilename";
    const std::string standard = screensaver ? "startscreensaver.lua" : "start.lua";
    const std::string named = PermanentStorage::GetGlobalStringOrDef(variable, standard);
    // The save file may come from anywhere: a start file it names would otherwise run any Lua
    // file on the disk.
    std::string resolved;
    std::string refusal;
    if (platform::ResolveInsideGameFolder(named, resolved, refusal)) return resolved;
    Log::WriteError("In " + PermanentStorage::GetStorageFilePath() + ", element Storage/Globals/Variable (name \"" +
                    variable + "\"), attribute \"value\": the start file \"" + named + "\" " + refusal +
                    " and is not run; the game runs " + standard);
    return standard;
}

void Application::RunStartFile() {
    ASSERT(!_loading);
    _startFileRun = true;
    _loading = true;
    const std::string startFile = ChooseStartFile();
    _startFileFinished = RunLuaFile(startFile);
    ASSERT(_loading);
    _loading = false;
    // The start file settles the language (the options' choice of the last session): the window
    // was made before, under the settings' locale, and its title follows now.
    if (_window && _window->GetNativeWindow()) _window->GetNativeWindow()->SetTitle(TitleForLocale(GetCurrentLocale()));
    if (_startFileFinished) {
        // The next start's loading bar measures its progress against this count.
        _loadScreenCounter->SetValue(_updateLoadScreenCalls);
        return;
    }
    // A start file that stopped half-way measures nothing for the next start's bar.
    Log::WriteError("The start file " + startFile + " stopped with an error: the game goes on with what it loaded");
}

void Application::LeaveBrokenLoadingScreen() {
    // The player gets an empty screen with the cursor instead (or the screen the file had
    // already shown).
    if (!_startFileFinished && StartupProgressControl::GetLiveCount() > 0)
        rootControlContainer = ObjectSmartPointer<ControlContainer>();
}

void Application::Run() {
    Core::controllerManager.FlushPending();
    Core::controllerManager.addController(&Core::effectObserver);
    while (_running) Step(false);
    // A close request stopped the scripts that ran until the loop saw it; the shutdown's own
    // script calls run again.
    windowing::ClearCloseRequest();
    _window.reset();
    if (_cursor) _cursor->ShowSystemCursor();
}

void Application::Step(bool followWindowMode) {
    if (!_window) {
        _running = false;
        return;
    }
    if (followWindowMode) {
        const bool wanted = PermanentStorage::GetLocalBoolOrDef("isFullScreen", true);
        if (wanted && !_window->IsFullscreen()) _window->SwitchToFullscreen();
        if (!wanted && _window->IsFullscreen()) _window->SwitchToWindowed();
    }
    if (_redraw) {
        _redraw = false;
        DrawFrame(followWindowMode);
        return;
    }
    WindowMessage message;
    // What a level upload held back comes before anything newer.
    if (_heldInput.TakeNext(&message)) {
        WindowProc(message);
        return;
    }
    bool fetched;
    bool stillWaits = false;
    if (_paused && !followWindowMode) {
        // The time spent waiting is no game time.
        TimePauser pauser;
        fetched = WaitWindowMessage(&message);
    } else {
        fetched = PeekWindowMessage(&message);
        // A screen that stands still waits for input instead of building frames like the last;
        // the frame clock runs on through the wait (see StillScreen). Under a stepped clock (a
        // test's) game time moves only with frames, and a wait would only slow the run down.
        stillWaits = !followWindowMode && !_stepBesideLoading && ClockMovesByItself();
        if (!fetched && stillWaits) {
            const double wait = _stillScreen.WaitSeconds();
            if (wait > 0) fetched = WaitWindowMessageFor(&message, wait);
        }
    }
    if (!fetched) {
        // Beside the loading a frame comes only when one is due, and the loading goes on in
        // between: the frame's step then holds the time the loading took. Under a stepped clock
        // time moves only with frames, so every step is one.
        if (_stepBesideLoading && ClockMovesByItself() && !_framePacer.IsFrameDue()) return;
        // A still screen woken for the streamed sound alone: nothing on it changed, so the
        // streams are fed and the wait goes on without a frame.
        if (stillWaits && _stillScreen.FeedDueAlone()) {
            Sound::soundSystem.FeedStreams();
            _stillScreen.Fed(Sound::soundSystem.SecondsUntilFeed());
            return;
        }
        DrawFrame(followWindowMode);
        return;
    }
    if (_cursor) _cursor->SetState(CursorState::Normal);
    if (IsQuitMessage(message))
        _running = false;
    else
        WindowProc(message);
}

void Application::DrawFrame(bool followWindowMode) {
    RenderDevice& device = Render::device;
    if (device.IsDeviceLost()) return;
    if (Core::controllerManager.HasPending()) Core::controllerManager.FlushPending();
    const float dt = ScaleFrameTime(_timer.Stop(), _timeScale->GetValue());
    _timer.Start();
    Core::controllerManager.Update(dt);
    Sound::soundSystem.Update(dt);
    UpdateScreenFrame(dt);
    if (Core::controllerManager.HasPending()) Core::controllerManager.FlushPending();

    FrameExtras extras;
    extras.drawOver = [this, followWindowMode] {
        DrawCursor(followWindowMode);
        if (_paused && !followWindowMode) DrawPauseOverlay();
    };
    extras.beforePresent = [this, &device] {
        _framePacer.SetRefreshRate(device.GetDisplayRefreshRate());
        _framePacer.SwapStarting();
    };
    extras.afterPresent = [this] { _framePacer.SwapEnded(); };
    const uint64_t shownBefore = shownFrames ? shownFrames() : 0;
    DrawScreenFrame(extras);
    const bool shown = !shownFrames || shownFrames() != shownBefore;
    _stillScreen.FrameDone(
        shown, Sound::soundSystem.IsChanging(), ComingChanges::TakeSoonest(), Sound::soundSystem.SecondsUntilFeed());
    if (Core::controllerManager.HasPending()) Core::controllerManager.FlushPending();
}

void Application::DrawCursor(bool followWindowMode) {
    if (!_cursor || !_window) return;
    if (IsScreensaverMode()) {
        _cursor->HideSystemCursor();
    } else if (followWindowMode) {
        if (_window->IsFullscreen())
            _cursor->HideSystemCursor();
        else
            _cursor->ShowSystemCursor();
    } else if (_isCursorCustom->GetValue() && (_window->IsFullscreen() || _window->IsCursorInClientArea())) {
        _cursor->DrawCustom(windowInput.x, windowInput.y);
    } else {
        _cursor->SetSystemCursor(_window->IsCursorInClientArea());
    }
}

void Application::DrawPauseOverlay() {
    RenderDevice& device = Render::device;
    {
        TextureOffScope flat(device);
        ColorScope black(device, Color(0, 0, 0, 255));
        AlphaScope half(device, 0.5f);
        device.DrawRect(0, 0, 800, 600);
    }
    device.SetCurrentFont("boom");
    device.PrintString(400, 300, resourceManager.GetString("Paused"), 1.0f, 2, true);
}

void Application::UpdateLoadScreen() {
    if (!_loading) return;
    // Behind the splash the loading screen is not seen: only the steps it shows measure the
    // next start's loading bar, which shows then.
    if (IsSplashInFront()) return SplashLoadStep();
    ASSERT(_updateLoadScreenCalls >= 0);
    ++_updateLoadScreenCalls;
    ASSERT(_updateLoadScreenCalls > 0);
    LoadScreenStep();
}

void Application::ProcessMessages() {
    if (IsSplashInFront())
        SplashLoadStep();
    else
        LoadScreenStep();
}

void Application::LevelUploadStep() {
    Sound::soundSystem.FeedStreams();
    switch (_heldInput.PumpWindowEvents()) {
        case HeldInput::Step::Quit:
            _running = false;
            return;
        case HeldInput::Step::Held:
        case HeldInput::Step::Handled:
            return;
        case HeldInput::Step::None:
            break;
    }
    if (!_window) return;
    const float dt = _timer.Stop();
    _timer.Start();
    UpdateScreenFrame(dt);
    DrawScreenFrame();
}

void Application::LoadScreenStep() {
    // Our sound device mixes only what the game queues, so loading work keeps the streams fed;
    // fades and delays still advance with game frames alone.
    Sound::soundSystem.FeedStreams();
    WindowMessage message;
    if (PeekWindowMessage(&message)) {
        if (IsQuitMessage(message))
            _running = false;
        else
            WindowProc(message);
        return;
    }
    if (!_window) return;
    const float dt = _timer.Stop();
    _timer.Start();
    UpdateScreenFrame(dt);
    DrawScreenFrame();
}

void Application::Deactivate() {
    // Losing the focus during the splash neither pauses nor silences the game.
    if (_paused || _splash) return;
    Sound::soundSystem.Pause();
    _paused = true;
    // From now on the loop waits for messages, and a desktop sends no paint message to a window
    // that nothing covered: without this frame the player would see the game frozen as it was,
    // not paused.
    _redraw = true;
}

void Application::Activate() {
    if (!_paused) return;
    Sound::soundSystem.Resume();
    _paused = false;
}

void Application::Finish() {
    if (IsScreensaverMode()) PlayerProgress::CurrentTank().Set(_savedTank);
    ImageLoader::WriteImageInfoCacheInDeveloperMode();
    PlayerProgress::NewUser().Set(false);
    rootControlContainer = ObjectSmartPointer<ControlContainer>();
    // The definitions the scripts loaded for the whole run hold textures and receivers: they go
    // after the last screen, before the resources and the device.
    ReleaseScriptDefinitions();
    // What the screen stopped as it went would wait for a step that never comes.
    Core::controllerManager.ReleaseFinished();
    // The movie registry is a global too: what it still holds frees its device textures while
    // the device is there, not when globals go in no fixed order at exit.
    movieEditorResMgr.Clear();
    resourceManager.Destroy();
    Render::device.Release();
    Sound::soundSystem.Free();
    _storeCommits = ObjectSmartPointer<StoreCommitReceiver>();
    MessageServer::CheckAllReceiversGone();
}

#pragma once

// What the window needs of the application that owns it: activation, the loading and running
// flags and the redraw request. The application implements it and installs itself while it
// lives; without one, activation and redraw requests are dropped and a close ends the process.
class ApplicationHooks {
public:
    virtual ~ApplicationHooks() = default;

    virtual void Activate() = 0;
    virtual void Deactivate() = 0;
    // True exactly while the start file runs.
    virtual bool IsLoading() const = 0;
    // The next step draws a frame instead of reading a message.
    virtual void RequestRedraw() = 0;
    // Ends the main loop after the current step; the window stays until then.
    virtual void StopRunning() = 0;
    // Until the main loop is told to end; false while the screen is torn down at shutdown.
    virtual bool IsRunning() const { return true; }

    // Ends the process at once: no shutdown step runs and nothing is saved. Buffered standard
    // streams are flushed first; the log writes each entry through to its file anyway.
    virtual void ExitProcess(int code);
};

// nullptr uninstalls; the caller keeps the hooks alive while they are installed.
void SetApplicationHooks(ApplicationHooks* hooks);
ApplicationHooks* GetApplicationHooks();

// ApplicationHooks::ExitProcess of the installed hooks, or the plain exit without any.
void ExitProcessNow(int code);

#pragma once
#include "platform/window/WindowSystem.h"

// One message of the game window, as the window device delivers it.
using WindowMessage = windowing::Event;

// The message pump of the frame loop: Peek takes the next message without waiting, Wait blocks
// until one arrives (false when there is no window device or waiting failed).
bool PeekWindowMessage(WindowMessage* message);
bool WaitWindowMessage(WindowMessage* message);
// Waits at most the given seconds; false when no message came by then.
bool WaitWindowMessageFor(WindowMessage* message, double seconds);
// The frame loop ends on it instead of dispatching it.
inline bool IsQuitMessage(const WindowMessage& message) { return message.kind == windowing::EventKind::Quit; }

// Turns one message into the game's input (through the installed screen driver), into pausing
// and resuming the application, into a close or a change of the stored window mode, and in
// screensaver mode into an immediate exit.
void WindowProc(const WindowMessage& message);

// Flips the active player's "isFullScreen" and asks for a commit of the store (the file has it once
// the message is done); the window follows it elsewhere, between frames.
void ToggleStoredWindowMode();

// Forgets the reference point of the screensaver's mouse-travel exit (a new run starts over).
void ResetScreensaverMouseTravel();

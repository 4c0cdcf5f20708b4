#pragma once

// The connection to the display server can break under a running game: the X server goes at a
// logout, with its session or in a crash. Xlib's own answer ends the program from inside the call
// that failed (exit, which runs every static destructor under the live game and tears its heap
// apart); the window device notes the loss instead and lets the call return. From then on nothing
// asks the server anything more: the window device hands the game one quit (its normal shutdown,
// which saves), the drawing device draws and shows no more frames, and neither lets its window or
// context go through the dead connection (the process ends soon after, taking them with it).
namespace windowing {

bool IsDisplayLost();
// Safe inside a signal or an X error handler: it only sets a flag.
void NoteDisplayLost();
// For tests only: a game never gets its connection back.
void ClearDisplayLoss();

}  // namespace windowing

#pragma once

namespace windowing {

// The Windows virtual-key code of an SDL key (its keycode and scancode); 0 for keys the game
// has no code for. Letters and digits are taken by position when the layout gives them no
// Latin keycode, so A..Z stay reachable on a Cyrillic layout, as they are on Windows.
int VirtualKeyFromSdl(int keycode, int scancode);

}  // namespace windowing

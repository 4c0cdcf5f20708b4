#pragma once
#include "TankArt.h"

namespace assetgen {

// The dialog characters' art at the paths CharacterResources.xml names (textures/characters/,
// sounds/characters/, fonts/): the two characters "custo" (a clownfish shopkeeper) and "jenni"
// (a seahorse), each with two faces ("usual", "wink"), three mouths, closed eyes and a brow; the
// speech panel, the picture behind a speaker, the dialog buttons, the sand arrow; the fonts
// "tutorial", "tutorial_italic" and "white_text_14"; the samples "hint_show" and "tip_show" and a
// short voice for each character.
void MakeCharacterArt(const GamePath& out);

}  // namespace assetgen

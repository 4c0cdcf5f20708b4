#pragma once
// Loads the sample game's own resources, as its start file does, for tests that build the game's
// screens: the fonts (unless an earlier test made them), the pictures and, when asked, the
// samples and the music. Reads Resources.xml of the working folder (see WorkingFolder).
enum GameResourceExtras : unsigned {
    kGamePicturesOnly = 0,
    kGameSounds = 1,
    kGameMusic = 2,
};

void LoadGameResources(unsigned extras);

#pragma once
#include <string>

// Loads the sample game's own resources, as its start file does, for tests that build the game's
// screens: the fonts (unless an earlier test made them), the pictures and, when asked, the
// samples and the music. Reads Resources.xml of the working folder (see WorkingFolder).
enum GameResourceExtras : unsigned {
    kGamePicturesOnly = 0,
    kGameSounds = 1,
    kGameMusic = 2,
};

void LoadGameResources(unsigned extras);

// Another resource file of the working folder, whole, for one test: the render device keeps its
// fonts from test to test, so a Fonts section whose first font is there already is passed over
// (a font made twice is an error); pictures, animations, samples and music are loaded each time.
void LoadGameResourceFile(const std::string& file);

#pragma once
#include <string>

// Hooks into the distributor's folder structure around the game folder: its logo, its web
// link, and the page and program opened at program end.

// Asks the desktop to open the file when it exists; a failure is logged, a missing file does
// nothing. (The application's OpenIfExists.)
void OpenIfExists(const std::string& path);
// Opens "..\website.url" when it exists.
void KespClick();
// Both "..\fsdata\logo_a.png" and "..\fsdata\logo_na.png" exist.
bool KespLogoExist();

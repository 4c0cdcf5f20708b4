#pragma once
#include <string>

// The installation's switches from settings.ini: exactly eleven "name = value" lines in a fixed
// order. A line that does not split, names the wrong key or holds a bad value is reported; the
// reading goes on with whatever value resulted.
struct Settings {
    std::string path;
    bool useAppData = false;
    bool recreateLog = false;
    bool dev = false;
    bool useCompressedData = false;
    std::string locale;
    int codepage = 0;
    bool ignoreSpaces = false;
    bool screensaverLogo = false;
    bool advertisement = false;
    bool adVisible = false;
};

// Reads the eleven lines from fileName (nothing after the eleventh is read). "path" becomes the
// working folder as soon as it is read, so later relative names resolve against it. False only
// when the file cannot be opened.
bool ReadSettings(const std::string& fileName, Settings& settings);

// The run-time variables of the settings: "dev" (stored) and the "temp:" ones (never stored).
void StoreSettings(const Settings& settings);

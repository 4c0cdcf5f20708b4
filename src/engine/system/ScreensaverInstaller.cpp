/*
 * Finds the screensaver program file and makes it the system's screensaver. It writes the path
 * into system.ini's boot section, turns screen saving on, sets a time-out when none is stored, and
 * selects the program in XScreenSaver when that is installed. The path comes from the first of
 * three sources that yields a short path: the registry install path, the running program's folder,
 * then the working directory read at start. Uninstalling clears the entry and turns screen saving
 * off, and IsScreensaverEnabled compares the entry with the path found now.
 */
#include "engine/system/ScreensaverInstaller.h"

#include "core/report/AssertionCatchScope.h"
#include "core/report/AssertionFailedException.h"
#include "core/report/ReportError.h"
#include "engine/resources/Locale.h"
#include "engine/files/Log.h"
#include "platform/system/Process.h"
#include "platform/system/ProfileString.h"
#include "platform/system/Registry.h"
#include "platform/system/ShortPath.h"
#include "platform/system/SystemParameters.h"
#include "platform/system/XScreenSaverSettings.h"

#include <vector>

// This is read once at static initialisation, so later changes of the working directory do not
// move the third source.
std::string CurrentDirectory = platform::GetWorkingDirectory();

namespace {

// This key under the current user holds the InstallPath value used as the first source.
const char* const kGameKey = "Software\\Quillon Entertainment\\Corvala Dovra";
const char* const kDesktopKey = "Control Panel\\Desktop";
const char* const kGreen = "Green";
// The name the installation gives the screensaver's program in bin, which a user's own line in
// XScreenSaver's list may use (README.md): such a line is the game's entry too.
const char* const kInstalledCommand = "corvala-dovra-screensaver";

// A failure gives an empty string, which every caller treats as no path, so GetScreensaverPath
// moves on to the next source.
std::string ShortPathOrEmpty(const std::string& path) {
    std::string shortPath;
    return platform::GetShortPath(path, shortPath) ? shortPath : std::string();
}

// XScreenSaver runs the program at path from now on.
void SelectInXScreenSaver(const std::string& path) {
    // Nothing changes when no path was found or XScreenSaver is absent.
    if (path.empty() || !platform::XScreenSaverSettings::IsInstalled()) return;
    std::string error;
    const std::string file = platform::XScreenSaverSettings::UserFile();
    // Success and failure are only logged; the installation goes on either way.
    if (platform::XScreenSaverSettings::SelectInUserFile("Corvala Dovra", path, {kInstalledCommand}, &error))
        Log::WriteColor("XScreenSaver runs " + path + " from now on (" + file + ")", kGreen);
    else
        Log::WriteError("The screensaver cannot be chosen in XScreenSaver's settings " + file + ": " + error);
}

}  // namespace

// Both names start with a backslash, so callers append them to a folder that has no trailing
// separator. The German_Velstra locale gets its own name.
std::string GetScreensaverFileName() {
    return GetCurrentLocale() == "German_Velstra" ? "\\Die Seemarelle Dovra Bildschirmschoner.scr"
                                                  : "\\Corvala Dovra Screensaver.scr";
}

std::string GetRegistryScreensaverPath() {
    platform::RegistryValue value;
    if (!platform::ReadRegistryValue(platform::RegistryRoot::CurrentUser, kGameKey, "InstallPath", value)) return "";
    // Only a string value is usable; a value of any other type counts as absent.
    if (value.type != platform::RegistryValue::String) return "";
    // No separator is added: a value ending in a backslash gives two in a row.
    const std::string answer = ShortPathOrEmpty(value.text + GetScreensaverFileName());
    if (answer.empty()) return "";
    Log::WriteColor("GetRegistryScreensaverPath: answer == " + answer, kGreen);
    return answer;
}

std::string GetScreensaverPath1() {
    const std::vector<std::string>& arguments = platform::GetProcessArguments();
    // Without argument zero there is no program path to take a folder from.
    if (arguments.empty()) return "";
    Log::WriteColor("GetScreensaverPath1: __argc >= 1", kGreen);
    Log::WriteColor("GetScreensaverPath1: __argv[0] != NULL", kGreen);
    std::string path = arguments[0];
    Log::WriteColor("GetScreensaverPath1: path == " + path, kGreen);
    // A quoted argument zero is skipped, not unquoted, so the next source is tried.
    if (path.empty() || path[0] == '"') return "";
    // The program's own path names its folder with either separator here.
    const size_t separator = path.find_last_of("\\/");
    if (separator == std::string::npos) return "";
    // For example, "dir\game.exe" becomes "dir" followed by the screensaver file name.
    path = path.substr(0, separator) + GetScreensaverFileName();
    const std::string answer = ShortPathOrEmpty(path);
    if (answer.empty()) return "";
    Log::WriteColor("GetScreensaverPath1: answer == " + answer, kGreen);
    return answer;
}

std::string GetScreensaverPath2() {
    // As in the registry case, a trailing separator in CurrentDirectory gives two in a row.
    const std::string path = CurrentDirectory + GetScreensaverFileName();
    Log::WriteColor("GetScreensaverPath2: path == " + path, kGreen);
    const std::string answer = ShortPathOrEmpty(path);
    if (answer.empty()) return "";
    Log::WriteColor("GetScreensaverPath2: answer == " + answer, kGreen);
    return answer;
}

// The order sets priority: the registry path wins, then the program's folder, then the starting
// directory. The result is empty when all three fail.
std::string GetScreensaverPath() {
    std::string path = GetRegistryScreensaverPath();
    if (path.empty()) path = GetScreensaverPath1();
    if (path.empty()) path = GetScreensaverPath2();
    return path;
}

// True only when XScreenSaver is installed and some source yields a path.
bool CanInstallScreensaver() { return platform::XScreenSaverSettings::IsInstalled() && !GetScreensaverPath().empty(); }

void InstallScreensaver() {
    try {
        // A failed check while finding or selecting the path ends the whole install silently.
        AssertionCatchScope scope;
        const std::string path = GetScreensaverPath();
        SelectInXScreenSaver(path);
        try {
            // Inside this scope a failed step skips the steps after it; the XScreenSaver choice
            // already made stays.
            AssertionCatchScope innerScope;
            ASSERT(platform::WriteProfileString("system.ini", "boot", "SCRNSAVE.EXE", path));
            ASSERT(platform::SetScreenSaveActive(true));
            // The time-out is only looked at when CreateRegistryKey succeeds.
            if (platform::CreateRegistryKey(platform::RegistryRoot::CurrentUser, kDesktopKey)) {
                platform::RegistryValue timeOut;
                // A user who chose a time-out keeps it.
                if (!platform::ReadRegistryValue(
                        platform::RegistryRoot::CurrentUser, kDesktopKey, "ScreenSaveTimeOut", timeOut)) {
                    if (!platform::SetScreenSaveTimeOut(60)) Log::Write("Can't set ScreenSaveTimeOut to 60");
                }
            }
        } catch (AssertionFailedException&) {
        }
    } catch (AssertionFailedException&) {
    }
}

void UninstallScreensaver() {
    try {
        AssertionCatchScope scope;
        // The entry is cleared without checking what it held.
        ASSERT(platform::WriteProfileString("system.ini", "boot", "SCRNSAVE.EXE", ""));
        ASSERT(platform::SetScreenSaveActive(false));
    } catch (AssertionFailedException&) {
    }
}

bool IsScreensaverEnabled() {
    bool active = false;
    ASSERT(platform::GetScreenSaveActive(active));
    if (!active) return false;
    try {
        AssertionCatchScope scope;
        const std::string path = GetScreensaverPath();
        // Enabled requires screen saving to be on and the boot entry to equal, exactly, the path
        // found now; a path that has changed since the install compares unequal.
        return platform::ReadProfileString("system.ini", "boot", "SCRNSAVE.EXE", "") == path;
    } catch (AssertionFailedException&) {
        return false;
    }
}

#pragma once
#include <string>

// The user's desktop as far as the game's screensaver meets it, in a test's folder, for as long
// as this lives: the home folder ($HOME, where XScreenSaver's settings lie) and a PATH of one
// folder that holds a stand-in for XScreenSaver's program, or not. Installing the screensaver in a
// test then never touches the user's own settings. The variables come back when it goes.
class TempDesktop {
public:
    TempDesktop(const std::string& folder, bool withXScreenSaver);
    ~TempDesktop();
    TempDesktop(const TempDesktop&) = delete;
    TempDesktop& operator=(const TempDesktop&) = delete;

    const std::string& Home() const { return _home; }
    // XScreenSaver's settings of the user as they are now ("" while there are none).
    std::string XScreenSaverSettings() const;

private:
    std::string _home;
    std::string _previousHome;
    std::string _previousPath;
    bool _hadHome = false;
    bool _hadPath = false;
};

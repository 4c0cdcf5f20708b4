/*
 * Sets HOME and PATH to folders under a test's folder while the object lives. The constructor
 * first notes whether each variable was set and what it held, then overrides both. The destructor
 * sets each one back, or unsets it when it had been absent.
 */
#include "support/TempDesktop.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

namespace {

bool Remember(const char* name, std::string* value) {
    const char* now = std::getenv(name);
    if (now != nullptr) *value = now;
    return now != nullptr;
}

void PutBack(const char* name, bool had, const std::string& value) {
    if (had)
        setenv(name, value.c_str(), 1);
    else
        unsetenv(name);
}

}  // namespace

TempDesktop::TempDesktop(const std::string& folder, bool withXScreenSaver) : _home(folder + "/home") {
    _hadHome = Remember("HOME", &_previousHome);
    _hadPath = Remember("PATH", &_previousPath);
    const std::string programs = folder + "/programs";
    mkdir(folder.c_str(), 0755);
    mkdir(_home.c_str(), 0755);
    mkdir(programs.c_str(), 0755);
    if (withXScreenSaver) {
        const std::string program = programs + "/xscreensaver";
        // A script of its shebang line alone, made executable, so a lookup on PATH finds the
        // program and running it does nothing.
        std::ofstream(program) << "#!/bin/sh\n";
        chmod(program.c_str(), 0755);
    }
    setenv("HOME", _home.c_str(), 1);
    // PATH now holds only this folder, so a lookup by name finds nothing else.
    setenv("PATH", programs.c_str(), 1);
}

TempDesktop::~TempDesktop() {
    PutBack("HOME", _hadHome, _previousHome);
    PutBack("PATH", _hadPath, _previousPath);
}

std::string TempDesktop::XScreenSaverSettings() const {
    std::ifstream file(_home + "/.xscreensaver");
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

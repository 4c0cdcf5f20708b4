#pragma once
// Makes a folder the working folder while it lives: for code that reads or writes paths relative
// to the game's folder ("not-fully-instantiated.xml", the files a screen includes).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <unistd.h>

class WorkingFolder {
public:
    explicit WorkingFolder(const std::string& path) : _previous(getcwd(nullptr, 0)) {
        EXPECT_EQ(chdir(path.c_str()), 0) << path;
    }
    ~WorkingFolder() {
        EXPECT_EQ(chdir(_previous), 0);
        std::free(_previous);
    }
    WorkingFolder(const WorkingFolder&) = delete;
    WorkingFolder& operator=(const WorkingFolder&) = delete;

private:
    char* _previous;
};

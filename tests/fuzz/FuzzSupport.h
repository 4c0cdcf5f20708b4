#pragma once
// What every fuzz target needs around its loader: reports silenced (most inputs are broken on
// purpose), a private folder for the files the loaders read by name, and the input written there.
#include "platform/files/GameFolderPath.h"

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

inline void IgnoreReport(const std::string&) {}

// A folder of this process, in memory where the machine has one (some targets save with a sync
// on every input), ending with "/". It is removed at exit, so a corpus replay leaves nothing behind;
// the name is never freed, so the exit handler can still read it after static destructors ran.
inline const std::string& FuzzFolder() {
    static const std::string& folder = *new std::string([] {
        std::string pattern = access("/dev/shm", W_OK) == 0 ? "/dev/shm/cdfuzz-XXXXXX" : "/tmp/cdfuzz-XXXXXX";
        if (!mkdtemp(&pattern[0])) std::abort();
        platform::AddGameFolder(pattern);  // the inputs name their files by absolute path
        std::atexit([] {
            std::error_code error;
            std::filesystem::remove_all(FuzzFolder(), error);
        });
        return pattern + "/";
    }());
    return folder;
}

inline void WriteFuzzInput(const std::string& path, const uint8_t* data, size_t size) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) std::abort();
    if (size > 0) std::fwrite(data, 1, size, file);  // an empty input may come without a buffer
    std::fclose(file);
}

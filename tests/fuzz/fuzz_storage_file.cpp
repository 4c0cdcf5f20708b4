#include "core/PermanentStorage.h"
#include "core/ReportError.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

int reportCount = 0;

void CountReport(const std::string&) { ++reportCount; }

void WriteFile(const std::string& path, const char* data, size_t size) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) std::abort();
    std::fwrite(data, 1, size, file);
    std::fclose(file);
}

// A private folder, in memory where the machine has one: every run saves with a sync. It is
// removed at exit, so replaying the seeds in every test run leaves nothing behind.
const std::string& Folder() {
    static std::string folder = [] {
        std::string pattern = access("/dev/shm", W_OK) == 0 ? "/dev/shm/cdfuzz-XXXXXX" : "/tmp/cdfuzz-XXXXXX";
        if (!mkdtemp(&pattern[0])) std::abort();
        return pattern;
    }();
    static const bool isRemovedAtExit = [] {
        std::atexit([] {
            std::error_code error;
            std::filesystem::remove_all(Folder(), error);
        });
        return true;
    }();
    (void)isRemovedAtExit;
    return folder;
}

}  // namespace

// Any bytes as Storage.xml: loading must end with a usable store whatever the file holds, and
// what the store then saves must load again without a single report.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SetErrorSink(&CountReport);
    const std::string storage = Folder() + "/Storage.xml";
    const std::string defaults = Folder() + "/StorageDefault.xml";
    const std::string template_ = "<Storage><Globals><Variable name=\"a\" type=\"int\" value=\"1\"/></Globals></Storage>";
    WriteFile(defaults, template_.data(), template_.size());
    WriteFile(storage, reinterpret_cast<const char*>(data), size);
    // Damaged inputs are moved aside; keep the folder from filling with them.
    std::remove((storage + ".bad").c_str());
    PermanentStorage::SetStorageFilePath(storage);
    PermanentStorage::SetDefaultFilePath(defaults);

    PermanentStorage::Load();
    if (!PermanentStorage::IsLoaded()) std::abort();
    PermanentStorage::SetLocalInt("touched", 1);
    PermanentStorage::Save();

    reportCount = 0;
    PermanentStorage::Load();
    if (reportCount != 0 || !PermanentStorage::IsLoaded()) std::abort();
    PermanentStorage::Save();
    std::remove((storage + ".bad").c_str());
    return 0;
}

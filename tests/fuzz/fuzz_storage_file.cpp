#include "FuzzSupport.h"
#include "core/storage/PermanentStorage.h"
#include "core/report/ReportError.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

int reportCount = 0;

void CountReport(const std::string&) { ++reportCount; }

}  // namespace

// Any bytes as Storage.xml: loading must end with a usable store whatever the file holds, and
// what the store then saves must load again without a single report.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SetErrorSink(&CountReport);
    const std::string storage = FuzzFolder() + "Storage.xml";
    const std::string defaults = FuzzFolder() + "StorageDefault.xml";
    const std::string template_ =
        "<Storage><Globals><Variable name=\"a\" type=\"int\" value=\"1\"/></Globals></Storage>";
    WriteFuzzInput(defaults, reinterpret_cast<const uint8_t*>(template_.data()), template_.size());
    WriteFuzzInput(storage, data, size);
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

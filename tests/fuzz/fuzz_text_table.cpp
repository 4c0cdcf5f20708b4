#include "core/ReportError.h"
#include "engine/Locale.h"
#include "engine/ResourceManager.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

void IgnoreReport(const std::string&) {}

const std::string& TablePath() {
    static std::string path = [] {
        std::string pattern = access("/dev/shm", W_OK) == 0 ? "/dev/shm/cdfuzz-XXXXXX" : "/tmp/cdfuzz-XXXXXX";
        if (!mkdtemp(&pattern[0])) std::abort();
        return pattern + "/table.xml";
    }();
    return path;
}

}  // namespace

// Any bytes as a text table: loading reports what is wrong and keeps whatever rows it could read;
// every string it kept can be asked for.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SetErrorSink(&IgnoreReport);
    SetCurrentLocaleProvider([] { return std::string("English"); });
    FILE* file = std::fopen(TablePath().c_str(), "wb");
    if (!file) std::abort();
    if (size > 0) std::fwrite(data, 1, size, file);  // an empty input may come without a buffer
    std::fclose(file);
    resourceManager.LoadTexts(TablePath());
    for (const auto& entry : resourceManager._strings) {
        if (resourceManager.GetString(entry.first) != entry.second) std::abort();
    }
    resourceManager.Destroy();
    return 0;
}

#include "core/ReportError.h"
#include "engine/LoadedVertexBuffer.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

void IgnoreReport(const std::string&) {}

const std::string& Folder() {
    static std::string path = [] {
        std::string pattern = access("/dev/shm", W_OK) == 0 ? "/dev/shm/cdfuzz-XXXXXX" : "/tmp/cdfuzz-XXXXXX";
        if (!mkdtemp(&pattern[0])) std::abort();
        return pattern + "/";
    }();
    return path;
}

void WriteFile(const std::string& path, const uint8_t* data, size_t size) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) std::abort();
    std::fwrite(data, 1, size, file);
    std::fclose(file);
}

}  // namespace

// Any bytes as a model: first as the text format (which leaves a cache beside it), then as a
// cache. Loading reports what it cannot use and never reads outside what it read; without a
// device nothing is drawn, but every vertex is still built.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SetErrorSink(&IgnoreReport);
    const std::string text = Folder() + "model.ase", cache = Folder() + "model.bin";
    std::remove(cache.c_str());
    WriteFile(text, data, size);
    LoadModel(text);
    LoadModel(cache);
    WriteFile(cache, data, size);
    LoadModel(cache);
    return 0;
}

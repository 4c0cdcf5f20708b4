#include "FuzzSupport.h"
#include "core/report/ReportError.h"
#include "engine/render/LoadedVertexBuffer.h"

#include <cstdint>
#include <cstdio>
#include <string>

// Any bytes as a model: first as the text format (which leaves a cache beside it), then as a
// cache. Loading reports what it cannot use and never reads outside what it read; without a
// device nothing is drawn, but every vertex is still built.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SetErrorSink(&IgnoreReport);
    const std::string text = FuzzFolder() + "model.ase", cache = FuzzFolder() + "model.bin";
    std::remove(cache.c_str());
    WriteFuzzInput(text, data, size);
    LoadModel(text);
    LoadModel(cache);
    WriteFuzzInput(cache, data, size);
    LoadModel(cache);
    return 0;
}

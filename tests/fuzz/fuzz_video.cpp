#include "core/ReportError.h"
#include "engine/VideoTexture.h"

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

// Any bytes named as a video: the loader reports or loads, and a loaded video plays to its end.
// No render device is created, so the texture work stops at the device and the decoding and
// conversion still run. Reports are expected for most inputs and go nowhere.
namespace {
void IgnoreReport(const std::string&) {}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string path = "/tmp/cd-fuzz-" + std::to_string(getpid()) + ".ogv";
    SetErrorSink(&IgnoreReport);
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    {
        VideoTexture video(path);
        video.Update(0);
        for (int i = 0; i < 8 && video._playing; ++i) video.Update(0.25f);
        video.ShowFrame(-1);
    }
    std::remove(path.c_str());
    return 0;
}

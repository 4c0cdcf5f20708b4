#include "FuzzSupport.h"
#include "core/report/ReportError.h"
#include "engine/video/VideoTexture.h"

#include <cstdint>
#include <cstdio>
#include <string>

// Any bytes named as a video: the loader reports or loads, and a loaded video plays to its end.
// No render device is created, so the texture work stops at the device and the decoding and
// conversion still run.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string path = FuzzFolder() + "input.ogv";
    SetErrorSink(&IgnoreReport);
    WriteFuzzInput(path, data, size);
    {
        VideoTexture video(path);
        video.Update(0);
        for (int i = 0; i < 8 && video._playing; ++i) video.Update(0.25f);
        video.ShowFrame(-1);
    }
    std::remove(path.c_str());
    return 0;
}

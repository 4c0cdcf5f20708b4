#pragma once
#include "core/ReportError.h"
#include "engine/Image.h"
#include "engine/ImageLoader.h"

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

// The image loaders read files by name: each input is written to one file of this process and
// loaded from there. Reports are expected for most inputs and go nowhere.
inline void IgnoreReport(const std::string&) {}

inline std::string FuzzFile(const char* extension) {
    return "/tmp/cd-fuzz-" + std::to_string(getpid()) + "." + extension;
}

inline void LoadFromFile(const std::string& path, const uint8_t* data, size_t size) {
    SetErrorSink(&IgnoreReport);
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        if (size > 0) std::fwrite(data, 1, size, f);  // an empty input may come without a buffer
        std::fclose(f);
    }
    Image image;
    ImageLoader::Load(image, path);
    Image info;
    ImageLoader::GetImageInfo(path, info);
    std::remove(path.c_str());
}

#pragma once
#include "core/report/ReportError.h"
#include "engine/images/Image.h"
#include "engine/images/ImageLoader.h"

#include "FuzzSupport.h"

#include <cstdint>
#include <cstdio>
#include <string>

// The image loaders read files by name: each input is written to one file of this process and
// loaded from there.
inline std::string FuzzFile(const char* extension) { return FuzzFolder() + "input." + extension; }

inline void LoadFromFile(const std::string& path, const uint8_t* data, size_t size) {
    SetErrorSink(&IgnoreReport);
    WriteFuzzInput(path, data, size);
    Image image;
    ImageLoader::Load(image, path);
    Image info;
    ImageLoader::GetImageInfo(path, info);
    std::remove(path.c_str());
}

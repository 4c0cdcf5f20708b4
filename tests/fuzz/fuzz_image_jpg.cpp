#include "FuzzImageInput.h"

// Any bytes named as a .jpg file: the loader reports or decodes, never more.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string path = FuzzFile("jpg");
    LoadFromFile(path, data, size);
    return 0;
}

#include "FuzzImageInput.h"
#include "engine/images/PackLoader.h"

#include <vector>

// Any bytes as textures.tar: the index walk stays inside the archive, and whatever it finds
// loads through the archive's readers.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string path = FuzzFile("tar");
    SetErrorSink(&IgnoreReport);
    WriteFuzzInput(path, data, size);
    PackLoader& pack = PackLoader::Instance();
    pack.Load(path);
    std::remove(path.c_str());
    if (!pack.IsLoaded()) return 0;
    std::vector<std::string> names;
    for (const auto& item : pack.Items()) names.push_back(item.first);
    for (const std::string& name : names) {
        if (name.size() <= 4) continue;
        Image image;
        ImageLoader::Load(image, name.substr(0, name.size() - 3) + "png");
        ImageLoader::Load(image, name.substr(0, name.size() - 3) + "jpg");
    }
    return 0;
}

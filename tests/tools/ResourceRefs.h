#pragma once
// Walks a resource file of the sample game the way the resource loader does (includes,
// "[locale]", ForEachFile templates, numbered frame files, the frames of texture-set animations)
// and collects every file it names.
#include <string>
#include <vector>

namespace gamefolder {

struct FontRef {
    std::string folder;  // ends with '/'
    std::string name;
};

struct FileRef {
    std::string section;  // "Textures", "Sounds", ...
    std::string id;
    std::string path;  // as the resource file names it, relative to the game folder
};

struct ResourceRefs {
    std::vector<FontRef> fonts;
    std::vector<FileRef> files;
    std::vector<std::string> errors;  // unreadable files, unknown sections
};

ResourceRefs CollectResourceRefs(
    const std::string& gameDir, const std::string& resourceFile, const std::string& locale);

// Whether the game's image loader finds a picture under this name: the file itself or the JPEG
// replacement form of its kind (x_pa.jpg + x_pb.jpg for x.png, x_b.jpg for x.jpg, x_ta.jpg +
// x_tb.jpg for x.tga). Other files just have to exist.
bool GameCanOpen(const std::string& gameDir, const std::string& path);

}  // namespace gamefolder

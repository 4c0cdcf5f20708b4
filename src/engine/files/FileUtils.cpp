#include "engine/files/FileUtils.h"

#include "platform/files/Files.h"

namespace utils {

bool FileExists(const std::string& path) {
    // Opening is the test (not a mere stat), so a file the game cannot read counts as absent.
    FILE* file = platform::OpenFile(path, "rb");
    if (!file) return false;
    std::fclose(file);
    return true;
}

}  // namespace utils

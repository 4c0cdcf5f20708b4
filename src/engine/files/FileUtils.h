#pragma once
#include <string>

namespace utils {

// True when the file can be opened for reading in binary mode; folders and unreadable files
// count as absent. Names are resolved like every other file name (either slash, any letter case).
bool FileExists(const std::string& path);

}  // namespace utils

#pragma once
#include <string>

namespace platform {

// The stand-in for the system's short (8.3) form of an existing file's path: the absolute path
// with its separators and letter case as they are on disk. False when no such file exists.
bool GetShortPath(const std::string& path, std::string& shortPath);

}  // namespace platform

#include "support/TempDir.h"

#include "platform/files/GameFolderPath.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace fs = std::filesystem;

TempDir::TempDir() {
    std::string pattern = (fs::temp_directory_path() / "cdtest-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    _path = pattern;
    // The data a test writes here is the game's own, named by absolute path; a test of a path
    // outside the game removes the folder again (platform::RemoveGameFolder).
    platform::AddGameFolder(_path);
}

TempDir::~TempDir() {
    platform::RemoveGameFolder(_path);
    std::error_code ignored;
    fs::remove_all(_path, ignored);
}

std::string TempDir::Write(const std::string& name, const std::string& bytes) const {
    fs::path path = fs::path(_path) / name;
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out << bytes;
    return path.string();
}

std::string TempDir::Read(const std::string& name) const {
    std::ifstream in(fs::path(_path) / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

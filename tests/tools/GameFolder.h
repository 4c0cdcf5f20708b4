#pragma once
// Where the build put the sample game, and small readers the asset tests share.
#include <cstdint>
#include <string>
#include <vector>

namespace gamefolder {

std::string GameDir();      // <build>/game: data/ plus the generated assets
std::string BrandingDir();  // <build>/screenbranding: the splash pictures and film
std::string DataDir();      // the source folder data/
std::string AssetgenPath();

// Files below a folder, as paths relative to it, sorted; with an extension filter when given
// (".png"; compared without regard to case).
std::vector<std::string> ListFiles(const std::string& root, const std::string& extension = "");
bool Exists(const std::string& path);
std::string ReadAll(const std::string& path);

// Code points of a UTF-8 text; a malformed sequence yields the code point 0xFFFD.
std::vector<uint32_t> DecodeUtf8(const std::string& text);

}  // namespace gamefolder

/*
 * Gives the asset tests the build's folder paths, which are fixed at compile time by macros, and
 * three helpers. The first lists the files under a folder, searching every subfolder and sorting
 * the result. The second reads a whole file as bytes. The third decodes UTF-8, turning each
 * malformed byte into U+FFFD.
 */
#include "GameFolder.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace gamefolder {

std::string GameDir() { return CD_GAME_DIR; }
std::string BrandingDir() { return CD_BRANDING_DIR; }
std::string DataDir() { return CD_DATA_DIR; }
std::string AssetgenPath() { return CD_ASSETGEN; }

namespace {
std::string Lower(std::string s) {
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}
}  // namespace

// A missing folder yields an empty list. Paths come back with forward slashes, and sorting keeps
// test order the same from run to run.
std::vector<std::string> ListFiles(const std::string& root, const std::string& extension) {
    std::vector<std::string> files;
    if (!fs::is_directory(root)) return files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file()) continue;
        if (!extension.empty() && Lower(entry.path().extension().string()) != Lower(extension)) continue;
        files.push_back(fs::relative(entry.path(), root).generic_string());
    }
    std::sort(files.begin(), files.end());
    return files;
}

bool Exists(const std::string& path) { return fs::is_regular_file(path); }

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<uint32_t> DecodeUtf8(const std::string& text) {
    std::vector<uint32_t> codes;
    for (size_t i = 0; i < text.size();) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        // extra: continuation bytes after the lead byte; a sequence cut off by the end is malformed.
        const int extra = lead < 0x80 ? 0 : (lead >> 5) == 6 ? 1 : (lead >> 4) == 14 ? 2 : (lead >> 3) == 30 ? 3 : -1;
        // For a one-byte character the added 1 keeps this test false. Otherwise the sequence must
        // end before the text does. For example, a lone 0xC3 at i = 0 of a one-byte text gives 1
        // >= 1, so it becomes U+FFFD.
        if (extra < 0 || i + size_t(extra) >= text.size() + (extra == 0 ? 1 : 0)) {
            codes.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The lead byte keeps 5, 4 or 3 payload bits. For example, 0xC3 0xA9 gives 0xC3 & 0x1F =
        // 3, then (3 << 6) | 0x29 = 0xE9.
        uint32_t code = extra == 0 ? lead : lead & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const unsigned char next = static_cast<unsigned char>(text[i + size_t(k)]);
            if ((next & 0xC0) != 0x80) ok = false;
            code = (code << 6) | (next & 0x3F);
        }
        codes.push_back(ok ? code : 0xFFFD);
        // A bad continuation byte advances only one byte, so the next byte is read again as a
        // lead.
        i += ok ? size_t(extra) + 1 : 1;
    }
    return codes;
}

}  // namespace gamefolder

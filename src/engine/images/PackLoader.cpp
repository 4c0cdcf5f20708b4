#include "engine/images/PackLoader.h"

#include "core/report/AssertionCatchScope.h"
#include "core/report/AssertionFailedException.h"
#include "core/convert/Int.h"
#include "core/report/ReportError.h"
#include "platform/files/Files.h"

#include <cstdio>
#include <cstring>

#include <jpeglib.h>
#include <jerror.h>
#include <png.h>

namespace {

constexpr size_t TAR_BLOCK = 512;
constexpr size_t TAR_NAME_WIDTH = 100;
constexpr size_t TAR_SIZE_OFFSET = 124;
constexpr size_t TAR_SIZE_WIDTH = 12;
const unsigned char PNG_SIGNATURE[8] = {137, 80, 78, 71, 13, 10, 26, 10};

std::string FieldText(const unsigned char* field, size_t width) {
    const char* text = reinterpret_cast<const char*>(field);
    return std::string(text, strnlen(text, width));
}

void LowerAscii(std::string& text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
}

// What a JPEG read past the end of an item sees: an end-of-image marker.
const JOCTET END_OF_IMAGE[2] = {0xFF, JPEG_EOI};

void JpegPointAtItem(j_decompress_ptr cinfo) {
    PackLoader& pack = PackLoader::Instance();
    if (!pack.IsLoaded()) return;
    cinfo->src->next_input_byte = pack.CurrentItemStart();
    cinfo->src->bytes_in_buffer = pack.CurrentItemSize();
}

boolean JpegFillInput(j_decompress_ptr cinfo) {
    WARNMS(cinfo, JWRN_JPEG_EOF);
    cinfo->src->next_input_byte = END_OF_IMAGE;
    cinfo->src->bytes_in_buffer = sizeof(END_OF_IMAGE);
    return TRUE;
}

void JpegSkipInput(j_decompress_ptr cinfo, long count) {
    if (count <= 0) return;
    jpeg_source_mgr* src = cinfo->src;
    size_t skip = size_t(count);
    if (skip > src->bytes_in_buffer) skip = src->bytes_in_buffer;
    src->next_input_byte += skip;
    src->bytes_in_buffer -= skip;
}

}  // namespace

std::unique_ptr<unsigned char[]> ReadWholeFile(const std::string& path, size_t* outSize) {
    if (outSize) *outSize = 0;
    FILE* f = platform::OpenFile(path, "rb");
    if (!f) return nullptr;
    std::unique_ptr<unsigned char[]> block;
    long size = -1;
    if (std::fseek(f, 0, SEEK_END) == 0) size = std::ftell(f);
    if (size > 0 && std::fseek(f, 0, SEEK_SET) == 0) {
        block.reset(new unsigned char[size_t(size)]);
        if (std::fread(block.get(), 1, size_t(size), f) == size_t(size)) {
            if (outSize) *outSize = size_t(size);
        } else {
            block.reset();
        }
    }
    std::fclose(f);
    return block;
}

PackLoader::PackLoader() { Load("textures.tar"); }

PackLoader& PackLoader::Instance() {
    static PackLoader instance;
    return instance;
}

void PackLoader::ResetCurrentItem() {
    _currentStart = nullptr;
    _currentPosition = nullptr;
    _currentSize = 0;
}

void PackLoader::Clear() {
    packItems.clear();
    _archive.reset();
    _archiveSize = 0;
    _loaded = false;
    ResetCurrentItem();
}

void PackLoader::Load(const std::string& archivePath) {
    Clear();
    _archive = ReadWholeFile(archivePath, &_archiveSize);
    if (!_archive) return;
    // The walk runs in its own scope: a broken header ends it wherever it is reported, even when
    // the first image load (which runs in a scope of its own) is what built the index.
    try {
        AssertionCatchScope scope;
        IndexArchive(archivePath);
    } catch (AssertionFailedException&) {
    }
    _loaded = !packItems.empty();
    if (!_loaded) {
        _archive.reset();
        _archiveSize = 0;
    }
}

void PackLoader::IndexArchive(const std::string& archivePath) {
    const unsigned char* archive = _archive.get();
    size_t position = 0;
    while (_archiveSize - position >= TAR_BLOCK) {
        const unsigned char* header = archive + position;
        std::string name = FieldText(header, TAR_NAME_WIDTH);
        if (name.empty()) return;
        int size = Int::ParseOctal(FieldText(header + TAR_SIZE_OFFSET, TAR_SIZE_WIDTH));
        size_t room = _archiveSize - position - TAR_BLOCK;
        if (size < 0 || size_t(size) > room) {
            REPORT_ERROR("Entry " + name + " of " + archivePath + " runs past the end of the archive");
            return;
        }
        LowerAscii(name);
        if (name.compare(0, 2, "./") == 0) name.erase(0, 2);
        if (!name.empty() && name.back() != '/') packItems[name] = PackItem{size_t(size), header + TAR_BLOCK};
        size_t blocks = (size_t(size) + TAR_BLOCK - 1) / TAR_BLOCK;
        position += TAR_BLOCK + blocks * TAR_BLOCK;
        if (position > _archiveSize) return;  // the last item's padding was cut off
    }
}

bool PackLoader::Find(const std::string& fileName) {
    ASSERT(packItems.size());
    std::string name = fileName;
    for (char& c : name)
        if (c == '\\') c = '/';
    LowerAscii(name);
    auto found = packItems.find(name);
    if (found == packItems.end() && name.size() >= 4) {
        std::string fallback = name.substr(0, name.size() - 4) + "_b." + name.substr(name.size() - 3);
        found = packItems.find(fallback);
    }
    if (found == packItems.end()) return false;
    _currentStart = found->second.data;
    _currentPosition = found->second.data;
    _currentSize = found->second.size;
    return true;
}

void PackLoader::PngReadCallback(png_struct_def* png, unsigned char* data, size_t length) {
    PackLoader& pack = Instance();
    if (!pack._loaded || !pack._currentStart) png_error(png, "Error in packed textures");
    const unsigned char* end = pack._currentStart + pack._currentSize;
    if (pack._currentPosition == pack._currentStart) {
        if (pack._currentSize < sizeof(PNG_SIGNATURE) ||
            std::memcmp(pack._currentStart, PNG_SIGNATURE, sizeof(PNG_SIGNATURE)) != 0)
            png_error(png, "invalid png signature");
        pack._currentPosition += sizeof(PNG_SIGNATURE);
    }
    if (length > size_t(end - pack._currentPosition)) png_error(png, "Error in packed textures");
    std::memcpy(data, pack._currentPosition, length);
    pack._currentPosition += length;
}

void PackLoader::InstallJpegSource(jpeg_decompress_struct* cinfo) {
    if (!cinfo->src) {
        cinfo->src = static_cast<jpeg_source_mgr*>((*cinfo->mem->alloc_small)(
            reinterpret_cast<j_common_ptr>(cinfo), JPOOL_PERMANENT, sizeof(jpeg_source_mgr)));
    }
    jpeg_source_mgr* src = cinfo->src;
    src->init_source = &JpegPointAtItem;
    src->fill_input_buffer = &JpegFillInput;
    src->skip_input_data = &JpegSkipInput;
    src->resync_to_restart = &jpeg_resync_to_restart;
    src->term_source = &JpegPointAtItem;
    src->next_input_byte = _loaded ? _currentStart : nullptr;
    src->bytes_in_buffer = _loaded ? _currentSize : 0;
}

#include "engine/images/PackLoader.h"

#include "core/report/AssertionCatchScope.h"
#include "core/report/AssertionFailedException.h"
#include "core/report/NoThrowAssert.h"
#include "core/convert/Int.h"
#include "core/report/ReportError.h"
#include "platform/files/Files.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <jpeglib.h>
#include <jerror.h>
#include <png.h>

namespace {

constexpr size_t TAR_BLOCK = 512;
constexpr size_t TAR_NAME_WIDTH = 100;
constexpr size_t TAR_SIZE_OFFSET = 124;
constexpr size_t TAR_SIZE_WIDTH = 12;
constexpr size_t TAR_TYPE_OFFSET = 156;
constexpr size_t TAR_LINK_OFFSET = 157;
constexpr size_t TAR_MAGIC_OFFSET = 257;
constexpr size_t TAR_PREFIX_OFFSET = 345;
constexpr size_t TAR_PREFIX_WIDTH = 155;
// The old GNU sparse header: whether extension blocks follow the header, and in each extension
// block whether another one follows.
constexpr size_t TAR_SPARSE_EXTENDED_OFFSET = 482;
constexpr size_t TAR_SPARSE_BLOCK_EXTENDED_OFFSET = 504;
const unsigned char PNG_SIGNATURE[8] = {137, 80, 78, 71, 13, 10, 26, 10};

std::string FieldText(const unsigned char* field, size_t width) {
    const char* text = reinterpret_cast<const char*>(field);
    return std::string(text, strnlen(text, width));
}

// A numeric field: octal digits, which some writers pad with spaces before them and end with a
// space (or a space and a NUL). The number ends at the first space or NUL after it; counting that
// space as one more digit 0 would read a 2-byte item as 16 bytes long.
int TarNumber(const unsigned char* field, size_t width) {
    size_t begin = 0;
    while (begin < width && field[begin] == ' ') ++begin;
    size_t end = begin;
    while (end < width && field[end] != ' ' && field[end] != 0) ++end;
    return Int::ParseOctal(std::string(reinterpret_cast<const char*>(field) + begin, end - begin));
}

// The walk runs in a catch scope, where a report ends it; an entry that is only left out must
// not cost the entries behind it.
void ReportAndGoOn(const std::string& text) { ReportErrorNoThrow("Error", text, __FILE__, __LINE__); }

// What the extended headers before an entry say about it.
struct Extended {
    std::string name;      // a GNU long name or a pax path; empty: the header's own
    std::string linkName;  // the same for the item a hard link names
    long long size = -1;   // a pax size; -1: the header's own
    bool sparse = false;   // pax records of a sparse file
};

// The records of a pax extended header, "<length> <key>=<value>\n" each, the length counting
// the whole record. False when a record does not keep to that form.
bool ReadPaxRecords(const unsigned char* data, size_t size, Extended& extended) {
    const char* text = reinterpret_cast<const char*>(data);
    size_t at = 0;
    while (at < size && text[at] != 0) {
        size_t length = 0, digits = at;
        while (digits < size && text[digits] >= '0' && text[digits] <= '9' && length <= size) {
            length = length * 10 + size_t(text[digits] - '0');
            ++digits;
        }
        if (digits == at || digits >= size || text[digits] != ' ' || length > size - at || at + length <= digits + 1 ||
            text[at + length - 1] != '\n')
            return false;
        const std::string record(text + digits + 1, at + length - 1 - (digits + 1));
        const size_t equals = record.find('=');
        if (equals == std::string::npos) return false;
        const std::string key = record.substr(0, equals), value = record.substr(equals + 1);
        if (key == "path") {
            extended.name = value;
        } else if (key == "linkpath") {
            extended.linkName = value;
        } else if (key == "size") {
            char* end = nullptr;
            const long long parsed = std::strtoll(value.c_str(), &end, 10);
            if (value.empty() || *end != 0 || parsed < 0) return false;
            extended.size = parsed;
        } else if (key.compare(0, 11, "GNU.sparse.") == 0) {
            extended.sparse = true;
        }
        at += length;
    }
    return true;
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
    _packItems.clear();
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
    _loaded = !_packItems.empty();
    if (!_loaded) {
        _archive.reset();
        _archiveSize = 0;
    }
}

void PackLoader::IndexArchive(const std::string& archivePath) {
    const unsigned char* archive = _archive.get();
    size_t position = 0;
    Extended extended;  // from the header entries since the last file entry
    while (_archiveSize - position >= TAR_BLOCK) {
        const unsigned char* header = archive + position;
        std::string name = FieldText(header, TAR_NAME_WIDTH);
        if (name.empty()) return;
        const char type = char(header[TAR_TYPE_OFFSET]);
        const bool isFile = type == '0' || type == 0 || type == '7';
        // A POSIX header keeps the front of a long path in its prefix field; a GNU header (magic
        // "ustar " with a space) uses that room for other fields.
        if (std::memcmp(header + TAR_MAGIC_OFFSET, "ustar", 6) == 0) {
            const std::string prefix = FieldText(header + TAR_PREFIX_OFFSET, TAR_PREFIX_WIDTH);
            if (!prefix.empty()) name = prefix + "/" + name;
        }
        if (!extended.name.empty()) name = extended.name;
        long long size = TarNumber(header + TAR_SIZE_OFFSET, TAR_SIZE_WIDTH);
        if (extended.size >= 0 && isFile) size = extended.size;

        // An old GNU sparse entry: its map may go on in extension blocks before the data.
        size_t dataStart = position + TAR_BLOCK;
        if (type == 'S' && header[TAR_SPARSE_EXTENDED_OFFSET] != 0) {
            bool more = true;
            while (more && _archiveSize - dataStart >= TAR_BLOCK) {
                more = archive[dataStart + TAR_SPARSE_BLOCK_EXTENDED_OFFSET] != 0;
                dataStart += TAR_BLOCK;
            }
            if (more) {
                REPORT_ERROR("Entry " + name + " of " + archivePath + " runs past the end of the archive");
                return;
            }
        }
        const size_t room = _archiveSize - dataStart;
        if (size < 0 || (unsigned long long)size > room) {
            REPORT_ERROR("Entry " + name + " of " + archivePath + " runs past the end of the archive");
            return;
        }
        const unsigned char* data = archive + dataStart;

        // Entries that only describe the next one (GNU long names, pax headers) are no items.
        const bool describesNext = type == 'L' || type == 'K' || type == 'x' || type == 'g';
        if (type == 'L') {
            extended.name = FieldText(data, size_t(size));
        } else if (type == 'K') {
            extended.linkName = FieldText(data, size_t(size));
        } else if (type == 'x') {
            if (!ReadPaxRecords(data, size_t(size), extended))
                ReportAndGoOn("Extended header " + name + " of " + archivePath + " is malformed");
        } else if (type == 'S' || (isFile && extended.sparse)) {
            // The stored data leaves out the holes: read as it is, it is no picture.
            ReportAndGoOn("Entry " + name + " of " + archivePath + " is a sparse file, which is not supported");
        } else if (isFile || type == '1') {
            LowerAscii(name);
            if (name.compare(0, 2, "./") == 0) name.erase(0, 2);
            if (type == '1') {
                // A hard link holds no data of its own: it names an item stored before it.
                std::string target =
                    extended.linkName.empty() ? FieldText(header + TAR_LINK_OFFSET, TAR_NAME_WIDTH) : extended.linkName;
                LowerAscii(target);
                if (target.compare(0, 2, "./") == 0) target.erase(0, 2);
                auto linked = _packItems.find(target);
                if (linked != _packItems.end()) _packItems[name] = linked->second;
            } else if (!name.empty() && name.back() != '/') {
                _packItems[name] = PackItem{size_t(size), data};
            }
        }
        if (!describesNext) extended = Extended();
        const size_t blocks = (size_t(size) + TAR_BLOCK - 1) / TAR_BLOCK;
        position = dataStart + blocks * TAR_BLOCK;
        if (position > _archiveSize) return;  // the last item's padding was cut off
    }
}

bool PackLoader::Find(const std::string& fileName) {
    CHECK_AS(_packItems.size() != 0, "packItems.size()");
    std::string name = fileName;
    for (char& c : name)
        if (c == '\\') c = '/';
    LowerAscii(name);
    auto found = _packItems.find(name);
    if (found == _packItems.end() && name.size() >= 4) {
        std::string fallback = name.substr(0, name.size() - 4) + "_b." + name.substr(name.size() - 3);
        found = _packItems.find(fallback);
    }
    if (found == _packItems.end()) return false;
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

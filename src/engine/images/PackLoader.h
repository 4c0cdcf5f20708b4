#pragma once
#include <cstddef>
#include <map>
#include <memory>
#include <string>

struct png_struct_def;
struct jpeg_decompress_struct;

// Reads a whole file into a new block; none (and *outSize = 0) when the file cannot be opened,
// is empty or cannot be read whole. No message either way.
std::unique_ptr<unsigned char[]> ReadWholeFile(const std::string& path, size_t* outSize = nullptr);

// The texture archive: an installation may ship its PNG and JPEG images in one plain tar file,
// "textures.tar" in the working folder. The file is read and indexed on first use; image reads
// ask the archive first and read from memory when it holds the name. Items are views into the
// one archive block: nothing is copied before decoding.
class PackLoader {
public:
    struct PackItem {
        size_t size = 0;
        const unsigned char* data = nullptr;
    };

    // The one instance, reading and indexing "textures.tar" on the first call.
    static PackLoader& Instance();

    // True when the index holds at least one file.
    bool IsLoaded() const { return _loaded; }

    // Looks the name up ('\' and '/' alike, letter case ignored), then the name's "_b." form
    // ('gfx/x.png' -> 'gfx/x_b.png'). A hit becomes the current item, read from its start.
    bool Find(const std::string& fileName);

    // libpng read callback over the current item (which must start with the PNG signature; the
    // signature is checked and skipped here). Reads never pass the item's end.
    static void PngReadCallback(png_struct_def* png, unsigned char* data, size_t length);

    // Makes libjpeg read the current item from memory. The end of the item reads as an
    // end-of-image marker (with libjpeg's premature-end warning), never as bytes beyond it.
    void InstallJpegSource(jpeg_decompress_struct* cinfo);

    // Empties the index and frees the archive.
    void Clear();

    // Reads and indexes the archive at path, replacing what was loaded before. The archive may be
    // written in the old, the POSIX (ustar, pax) or the GNU form: long names come from the ustar
    // prefix, GNU long-name entries and pax "path" records, pax "size" records replace the
    // header's size, and a hard link names an item stored before it. Folders, other links and
    // the describing entries themselves are not items; a sparse file is reported and left out.
    // Entries whose data would run past the end of the file end the walk with a report; the
    // entries before stay.
    void Load(const std::string& archivePath);

    const std::map<std::string, PackItem>& Items() const { return _packItems; }

    // The current item: where it starts, how big it is, how far it has been read.
    const unsigned char* CurrentItemStart() const { return _currentStart; }
    size_t CurrentItemSize() const { return _currentSize; }
    size_t CurrentItemOffset() const { return _currentPosition - _currentStart; }

private:
    PackLoader();
    void ResetCurrentItem();
    void IndexArchive(const std::string& archivePath);

    bool _loaded = false;
    std::unique_ptr<unsigned char[]> _archive;
    size_t _archiveSize = 0;
    std::map<std::string, PackItem> _packItems;
    const unsigned char* _currentStart = nullptr;
    const unsigned char* _currentPosition = nullptr;
    size_t _currentSize = 0;
};

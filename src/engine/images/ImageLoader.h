#pragma once
#include "engine/images/Image.h"
#include "engine/images/ImageFileInfo.h"

#include <cstdio>
#include <string>
#include <vector>

// Decodes PNG, JPEG and TGA files into the shared image buffer (SharedImageBuffer.h) and fills
// the asking texture's Image. A distribution may replace every picture by JPEG files (a colour
// file and a grey alpha file for PNG and TGA pictures, a second name for JPEG pictures); the
// loader tries the form that worked last first. Each attempt runs in its own catch scope; when
// both forms of a picture fail, one report holds both failures, and when one works nothing is
// reported.
class ImageLoader {
public:
    // How a JPEG decode lays out its pixels.
    enum class JpegOutput {
        Native,  // the library's default: 3 bytes (red, green, blue) or 1 grey byte a pixel
        Bgra,    // colour files as blue, green, red, 255; other files as Native
    };

    ImageLoader(Image& image, const std::string& filename) : _image(&image), _filename(filename) {}

    // Never throws on its own: failures are reported, and the image keeps what the failed
    // decoder left. Only one load may run at a time.
    static void Load(Image& image, const std::string& filename);

    // The decoders of one form each. Inside a catch scope (as Load runs them) a failure throws
    // its report text unlogged; outside one it is reported. They answer false when they fail.
    bool LoadPng();
    bool LoadJpeg();
    bool LoadJpegWithAlpha(const std::string& colourName, const std::string& alphaName);
    bool LoadTga();

    // Raw decode, bottom row first, rows width * components bytes apart; components is the
    // library's default output count (3 for colour, 1 for grey) whatever the layout asked for.
    static bool DecodeJpeg(
        const std::string& filename, unsigned char* dest, int& width, int& height, int& components, JpegOutput output);

    // Run-length TGA pixels as blue, green, red, alpha (alpha 255 for 24-bit data); runs may
    // cross rows and are cut at the picture's end. False when the stream ends first.
    static bool ReadTgaRle(unsigned char* dest, int width, int height, int bitsPerPixel, FILE* stream);

    // Pads the picture in the shared buffer to power-of-two sides: new columns on the right, new
    // rows at the top, all zero. A padded size the shared buffer cannot hold is reported and the
    // picture is left as it was.
    static void PadToPowerOfTwo(Image& image);

    // True when the JPEG replacement forms were the ones found last; set at start-up from the
    // setting "useCompressedData".
    static bool UseCompressedData();
    static void SetUseCompressedData(bool value);

    // The image information cache, "local/<locale>/GfxFileInfo.xml": picture sizes without
    // decoding. A missing or broken file gives an empty table; PNG headers measured during the
    // run are appended to it, and developer mode writes it back at exit.
    static std::string ImageInfoCacheFileName();
    static void ReadImageInfoCache();
    static void ReadImageInfoCache(const std::string& path);
    static void GetImageInfo(const std::string& filename, Image& image);
    static void WriteImageInfoCache();
    static bool WriteImageInfoCache(const std::string& path);
    // Writes the cache when the setting "dev" is on; the shutdown's one call.
    static void WriteImageInfoCacheInDeveloperMode();
    static const std::vector<ImageFileInfo>& ImageInfoRecords();

private:
    void Run();

    Image* _image;
    std::string _filename;
};

/*
 * Answers size queries for pictures from a per-locale XML cache, and measures a picture from its
 * file header when no record names it. ReadImageInfoCache fills a record list and a
 * name-to-position index, both held in function statics. GetImageInfo consults the index first;
 * after a miss it reads only a JPEG, PNG or TGA header, JPEG and PNG from the archive when the
 * archive holds the file. Only a PNG measured from its own header becomes a new record, and
 * WriteImageInfoCache writes every record back in one piece.
 */
#include "engine/files/DeveloperMode.h"
#include "engine/images/ImageLoader.h"
#include "engine/files/CurrentLocale.h"
#include "engine/files/Log.h"
#include "engine/images/PackLoader.h"
#include "core/convert/BracketScan.h"
#include "core/convert/Int.h"
#include "core/report/ReportError.h"
#include "core/xml/TinyXmlText.h"
#include "platform/files/AtomicWrite.h"
#include "platform/files/Files.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <unordered_map>

#include <jpeglib.h>
#include <png.h>
#include <tinyxml.h>

namespace {

std::vector<ImageFileInfo>& Records() {
    static std::vector<ImageFileInfo> records;
    return records;
}

// Where each file name sits in the records; the first record of a name answers.
std::unordered_map<std::string, size_t>& RecordIndex() {
    static std::unordered_map<std::string, size_t> index;
    return index;
}

void AppendRecord(const ImageFileInfo& record) {
    // emplace keeps an existing entry, so a duplicated name still answers with its first record,
    // while every duplicate stays in Records and is written back.
    RecordIndex().emplace(record.fileName, Records().size());
    Records().push_back(record);
}

// Replaces "[locale]" in every attribute of element, of its later siblings and of all their
// descendants, recursing once per nesting level.
void SubstituteLocaleInAttributes(TiXmlElement* element, const std::string& locale) {
    for (; element; element = element->NextSiblingElement()) {
        for (TiXmlAttribute* attribute = element->FirstAttribute(); attribute; attribute = attribute->Next()) {
            std::string value = attribute->ValueStr();
            bool changed = false;
            ReplaceBracketed(value, "[locale]", locale, changed);
            if (changed) attribute->SetValue(value);
        }
        SubstituteLocaleInAttributes(element->FirstChildElement(), locale);
    }
}

// --- header reads: errors leave the libraries by longjmp and end the query ---

struct JpegHeaderErrors {
    // Must stay the first member: cinfo->err points at it, and the handlers cast that pointer back
    // to the whole struct to reach jump.
    jpeg_error_mgr library;
    jmp_buf jump;
};

// Takes the place of libjpeg's error_exit, which would end the process; control returns to the
// setjmp in ReadJpegHeaderRows, which then gives false.
void JpegHeaderFailed(j_common_ptr cinfo) { longjmp(reinterpret_cast<JpegHeaderErrors*>(cinfo->err)->jump, 1); }

void JpegHeaderMessage(j_common_ptr cinfo, int level) {
    // Negative levels are libjpeg's warnings, such as corrupt data, and they end the query too;
    // trace messages are dropped unprinted.
    if (level < 0) longjmp(reinterpret_cast<JpegHeaderErrors*>(cinfo->err)->jump, 1);
}

bool ReadJpegHeaderRows(jpeg_decompress_struct* cinfo, JpegHeaderErrors* errors) {
    // setjmp sits in this small function, which changes no local after it, so a longjmp back here
    // leaves no local with an indeterminate value.
    if (setjmp(errors->jump)) return false;
    jpeg_read_header(cinfo, TRUE);
    // The output size without starting decompression, which would read a progressive file whole.
    jpeg_calc_output_dimensions(cinfo);
    return true;
}

// Size and output components of a JPEG: from the archive when it holds name, else from the disk
// file name, else from the disk file fallback. False when no source opens or the header is bad.
bool ReadJpegHeader(const std::string& name, const std::string& fallback, int& width, int& height, int& components) {
    FILE* f = nullptr;
    PackLoader& pack = PackLoader::Instance();
    // The fallback name is tried only on disk; the archive is asked for name alone.
    const bool packed = pack.IsLoaded() && pack.Find(name);
    if (!packed) {
        f = platform::OpenFile(name, "rb");
        if (!f) f = platform::OpenFile(fallback, "rb");
        // When neither disk file opens, CHECK reports it; width, height and components keep their
        // values, as they do on any failure.
        if (!CHECK(f != NULL)) return false;
    }
    JpegHeaderErrors errors;
    jpeg_decompress_struct cinfo;
    cinfo.err = jpeg_std_error(&errors.library);
    errors.library.error_exit = &JpegHeaderFailed;
    errors.library.emit_message = &JpegHeaderMessage;
    jpeg_create_decompress(&cinfo);
    if (packed)
        pack.InstallJpegSource(&cinfo);
    else
        jpeg_stdio_src(&cinfo, f);
    const bool ok = ReadJpegHeaderRows(&cinfo, &errors);
    if (ok) {
        width = int(cinfo.output_width);
        height = int(cinfo.output_height);
        components = cinfo.output_components;
    }
    jpeg_destroy_decompress(&cinfo);
    const bool closed = !f || std::fclose(f) == 0;
    ASSERT(closed);
    return ok;
}

void PngHeaderFailed(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void PngHeaderWarning(png_structp, png_const_charp) {}

bool ReadPngHeaderRows(png_structp png, png_infop info, int& width, int& height) {
    if (setjmp(png_jmpbuf(png))) return false;
    // Tells libpng that 8 signature bytes were read before it, which the disk branch does before
    // png_init_io.
    png_set_sig_bytes(png, 8);
    png_read_info(png, info);
    width = int(png_get_image_width(png, info));
    height = int(png_get_image_height(png, info));
    return true;
}

bool ReadPngHeader(const std::string& name, int& width, int& height) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, &PngHeaderFailed, &PngHeaderWarning);
    if (!png) {
        Log::WriteError("Can't load texture " + name + ". Error while allocating memory for reading data.");
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        Log::WriteError("Can't load texture " + name + ". Error while reading texture info.");
        return false;
    }
    FILE* f = nullptr;
    PackLoader& pack = PackLoader::Instance();
    bool ok = true;
    if (pack.IsLoaded() && pack.Find(name)) {
        png_set_read_fn(png, nullptr, &PackLoader::PngReadCallback);
    } else {
        f = platform::OpenFile(name, "rb");
        unsigned char signature[8];
        // A missing disk file gives false without a log line; only a short or wrong signature is
        // logged.
        if (!f) {
            ok = false;
        } else if (std::fread(signature, 1, 8, f) != 8 || png_sig_cmp(signature, 0, 8) != 0) {
            Log::WriteError("Can't load texture " + name + ". Error while opening file.");
            ok = false;
        } else {
            png_init_io(png, f);
        }
    }
    if (ok) ok = ReadPngHeaderRows(png, info, width, height);
    png_destroy_read_struct(&png, &info, nullptr);
    if (f) std::fclose(f);
    return ok;
}

// Whether a read of name would find something: the archive (which also answers for the name's
// "_b." form), else the disk file.
bool HasSource(const std::string& name) {
    PackLoader& pack = PackLoader::Instance();
    return (pack.IsLoaded() && pack.Find(name)) || platform::IsReadableFile(name);
}

// Only the all-lower and all-upper spellings match, so "Png" is neither.
bool IsExtension(const std::string& extension, const char* lower, const char* upper) {
    return extension == lower || extension == upper;
}

}  // namespace

std::string ImageLoader::ImageInfoCacheFileName() { return "local/" + GetCurrentLocale() + "/GfxFileInfo.xml"; }

const std::vector<ImageFileInfo>& ImageLoader::ImageInfoRecords() { return Records(); }

void ImageLoader::ReadImageInfoCache() { ReadImageInfoCache(ImageInfoCacheFileName()); }

void ImageLoader::ReadImageInfoCache(const std::string& path) {
    // Cleared first, so a missing or unparsable file leaves the cache empty rather than stale.
    Records().clear();
    RecordIndex().clear();
    Records().reserve(1200);
    size_t size = 0;
    std::unique_ptr<unsigned char[]> bytes = ReadWholeFile(path, &size);
    if (!bytes) return;
    TiXmlDocument document;
    if (!TinyXmlText(reinterpret_cast<const char*>(bytes.get()), size).ParseInto(document) || !document.RootElement())
        return;
    // Applied before the records are read, so file names carry the current locale, and
    // WriteImageInfoCache writes those substituted names back.
    SubstituteLocaleInAttributes(document.RootElement(), GetCurrentLocale());
    for (TiXmlElement* file = document.RootElement()->FirstChildElement(); file; file = file->NextSiblingElement()) {
        const char* values[7] = {file->Attribute("fileName"), file->Attribute("width"), file->Attribute("height"),
            file->Attribute("origWidth"), file->Attribute("origHeight"), file->Attribute("alphaChannel"),
            file->Attribute("components")};
        // A record without all seven attributes would answer with made-up sizes; it is left out.
        bool complete = true;
        for (const char* value : values) complete = complete && value;
        if (!complete) continue;
        ImageFileInfo record;
        record.fileName = values[0];
        record.width = Int::Parse(values[1]);
        record.height = Int::Parse(values[2]);
        record.origWidth = Int::Parse(values[3]);
        record.origHeight = Int::Parse(values[4]);
        // Only the exact text "true" gives an alpha channel; "True" or "1" give none.
        record.alphaChannel = std::strcmp(values[5], "true") == 0;
        record.components = Int::Parse(values[6]);
        AppendRecord(record);
    }
}

void ImageLoader::GetImageInfo(const std::string& filename, Image& image) {
    // A hit copies all six fields, origWidth and origHeight included, and reads no file.
    auto known = RecordIndex().find(filename);
    if (known != RecordIndex().end()) {
        const ImageFileInfo& record = Records()[known->second];
        image.width = record.width;
        image.height = record.height;
        image.origWidth = record.origWidth;
        image.origHeight = record.origHeight;
        image.components = record.components;
        image.alphaChannel = record.alphaChannel;
        return;
    }
    if (filename.size() < 4) return;
    // The last 3 characters are the extension and everything before the fourth from last is the
    // base: "ui/button.png" gives "png" and "ui/button".
    const std::string extension = filename.substr(filename.size() - 3);
    const std::string base = filename.substr(0, filename.size() - 4);
    const bool tga = IsExtension(extension, "tga", "TGA");
    const bool png = IsExtension(extension, "png", "PNG");
    const bool jpg = IsExtension(extension, "jpg", "JPG");
    int width = 0, height = 0, components = 0;

    // For "ui/button.png" the probe is "ui/button_pb.jpg" and the fallback "ui/button_b.png";
    // ".tga" uses "_tb.jpg", and any other extension "_b.jpg".
    const std::string probe = base + (tga ? "_tb.jpg" : png ? "_pb.jpg" : "_b.jpg");
    const std::string probeFallback = base + "_b." + extension;
    // The flag only says which form was found last, and decoding falls back to the other form; so
    // when just one form of this picture exists, that one is measured, instead of failing the size
    // query of a picture that loads. With both or neither present the flag decides, and a missing
    // file is reported as before. (A plain ".jpg" query already reads the "_b" form itself.)
    const bool jpegFormsApply = filename.find("fsdata") == std::string::npos;
    const auto hasJpegForm = [&] { return HasSource(probe) || platform::IsReadableFile(probeFallback); };
    // A TGA's plain form is looked for on disk only, as the TGA branch below never reads the
    // archive.
    const auto hasPlainForm = [&] { return tga ? platform::IsReadableFile(filename) : HasSource(filename); };
    bool measureJpegForm = jpegFormsApply && UseCompressedData();
    // Example: with the flag clear, "a.png" absent and "a_pb.jpg" present, the second test holds
    // and the flag flips, so the JPEG form is measured; each lambda runs only when the tests
    // before it hold.
    if (measureJpegForm ? (tga || png || jpg) && !hasJpegForm() && hasPlainForm()
                        : jpegFormsApply && (tga || png) && !hasPlainForm() && hasJpegForm())
        measureJpegForm = !measureJpegForm;
    if (measureJpegForm) {
        // The distribution ships the JPEG forms: measure the form that carries the size.
        if (!ReadJpegHeader(probe, probeFallback, width, height, components)) return;
        image.width = width;
        image.height = height;
        // The values follow the queried name, not the JPEG: a TGA or PNG is described as 4 bytes
        // with alpha whatever the JPEG holds, and nothing is added to the cache.
        image.components = (tga || png) ? 4 : 3;
        image.alphaChannel = tga || png;
        return;
    }
    if (jpg) {
        image.alphaChannel = false;
        if (filename.find('\0') != std::string::npos)
            ReportError("Assertion failed", "filename == filename.c_str()", __FILE__, __LINE__);
        // alphaChannel was set false before this read, so a failed read still leaves it false.
        if (!ReadJpegHeader(filename, base + "_b." + extension, width, height, components)) return;
        image.width = width;
        image.height = height;
        image.components = components;
    } else if (tga) {
        // Set before the file is opened, so it stays true when the read fails.
        image.alphaChannel = true;
        FILE* f = platform::OpenFile(filename, "rb");
        if (!f) return;
        unsigned char header[18];
        const bool read = std::fread(header, 1, sizeof(header), f) == sizeof(header);
        std::fclose(f);
        if (!read) return;
        // Bytes 12 to 15 of a TGA header hold width and height, low byte first: bytes 0x80 and
        // 0x02 give 128 + 512 = 640.
        image.width = int(header[12]) | int(header[13]) << 8;
        image.height = int(header[14]) | int(header[15]) << 8;
        // Always 4, the size every successful load yields, whatever depth the file stores.
        image.components = 4;
    } else if (png) {
        if (!ReadPngHeader(filename, width, height)) return;
        image.width = width;
        image.height = height;
        image.components = 4;
        image.alphaChannel = true;
        // Only PNG results are cached; origWidth and origHeight come from what the caller left in
        // image, since no header read sets them.
        AppendRecord(ImageFileInfo{filename, width, height, image.origWidth, image.origHeight, 4, true});
    }
}

void ImageLoader::WriteImageInfoCache() { WriteImageInfoCache(ImageInfoCacheFileName()); }

bool ImageLoader::WriteImageInfoCache(const std::string& path) {
    TiXmlDocument document;
    TiXmlElement* root = new TiXmlElement("root");
    document.LinkEndChild(root);
    // Every record is written in the order held, duplicates and PNGs measured this run included.
    for (const ImageFileInfo& record : Records()) {
        TiXmlElement* file = new TiXmlElement("File");
        file->SetAttribute("fileName", record.fileName);
        file->SetAttribute("width", record.width);
        file->SetAttribute("height", record.height);
        file->SetAttribute("origWidth", record.origWidth);
        file->SetAttribute("origHeight", record.origHeight);
        file->SetAttribute("alphaChannel", record.alphaChannel ? "true" : "false");
        file->SetAttribute("components", record.components);
        root->LinkEndChild(file);
    }
    TiXmlPrinter printer;
    document.Accept(&printer);
    // Written whole or not at all, so an interrupted exit never leaves the next run a cut file.
    return platform::WriteFileAtomically(path, printer.Str());
}

void ImageLoader::WriteImageInfoCacheInDeveloperMode() {
    if (IsDeveloperMode()) WriteImageInfoCache();
}

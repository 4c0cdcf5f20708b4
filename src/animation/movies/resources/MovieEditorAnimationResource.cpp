/*
 * Builds a movie animation's frames from its element while the movie loads. The constructor
 * chooses, by the element's name, between cells of one picture and numbered picture files. Each
 * path makes RectangleTextures and uploads them, and SetFrames hands the finished list to frames.
 * The destructor releases those frames from the device and deletes them. Faulty attributes are
 * reported and their read values are still used, so the later steps must cope with them.
 */
#include "animation/movies/resources/MovieEditorAnimationResource.h"

#include "animation/frames/FrameNumbers.h"
#include "animation/movies/resources/TextureCutter.h"
#include "core/report/ReportContext.h"
#include "core/report/ReportError.h"
#include "core/xml/ElementReader.h"
#include "core/xml/GameFilePath.h"
#include "core/xml/model/XmlElement.h"
#include "engine/images/Image.h"
#include "engine/images/ImageLoader.h"
#include "engine/images/SharedImageBuffer.h"
#include "engine/render/RenderDevice.h"
#include "engine/textures/RectangleTexture.h"

MovieEditorAnimationResource::MovieEditorAnimationResource(const ObjectWeakPointer<XmlElement>& element) {
    const ElementReader reader(element);
    const std::string name = reader.GetName();
    if (name == "Animation") {
        LoadCells(reader);
    } else if (name == "FrameAnimation") {
        LoadFiles(reader);
    } else {
        ReportContext where(
            [&reader] { return reader.DescribeLocation("an animation is an \"Animation\" or a \"FrameAnimation\""); });
        ASSERT(false);
    }
}

MovieEditorAnimationResource::~MovieEditorAnimationResource() {
    // Entries may be null when an owner filled frames itself, so each one is checked; the device
    // texture is released before the object is deleted.
    for (int i = 0; i < frames.size(); ++i) {
        RectangleTexture* frame = frames[i];
        if (frame == nullptr) continue;
        Render::device.ReleaseTexture(*frame);
        delete frame;
    }
}

// Padding counts the digits of start + count. With path "swim/", prefix "fish", start 8 and count
// 3, the width is that of 11, so number 8 gives "swim/fish08.png"; a number already that wide,
// such as 10, gets no zeros.
std::string MovieEditorAnimationResource::GetFrameFileName(const std::string& path, const std::string& prefix,
    const std::string& extension, int start, int count, int number) {
    const std::string base = path + prefix;
    const size_t length = base.length() + std::to_string(start + count).length();
    const std::string digits = std::to_string(number);
    std::string name = base;
    while (name.length() + digits.length() < length) name += '0';
    return name + digits + "." + extension;
}

void MovieEditorAnimationResource::LoadCells(const ElementReader& reader) {
    const std::string path = ReadGameFilePath(reader, "path");
    const int width = reader.GetSize("width");
    const int height = reader.GetSize("height");
    const int count = ReadFrameNumber(reader, "count");
    const int first = ReadFrameNumber(reader, "first");
    const int last = ReadFrameNumber(reader, "last");
    if (width < 1) reader.ReportFault("width", "width >= 1");
    if (height < 1) reader.ReportFault("height", "height >= 1");
    if (count < 1) reader.ReportFault("count", "count >= 1");
    if (!(0 <= first && first < count)) reader.ReportFault("first", "0 <= first && first < count");
    if (!(0 <= last && last < count && first <= last))
        reader.ReportFault("last", "0 <= last && last < count && first <= last");

    if (path.empty() && reader.Has("path")) return;  // outside the game's folder: reported

    // The picture is copied out of the shared buffer: every cut frame is staged there for its upload.
    Image picture;
    ImageLoader::Load(picture, path);
    // Only a picture with a positive size, four components a pixel and no more than MAX_SQUARE
    // pixels is cut.
    if (picture.width <= 0 || picture.height <= 0 || picture.components != 4 ||
        int64_t(picture.width) * picture.height > MAX_SQUARE)
        return;  // the loader has said why
    const std::vector<uint8_t> pixels(
        SharedImageBuffer(), SharedImageBuffer() + size_t(picture.width) * size_t(picture.height) * 4);
    // picture now reads from the local copy, which lives to the end of the function and so through
    // every cut below.
    picture.data = const_cast<unsigned char*>(pixels.data());

    std::vector<RectangleTexture*> made;
    ReportContext where([&reader] { return reader.DescribeLocation("the frames are cells of the picture"); });
    for (int number = first; number <= last; ++number) {
        const TextureCutter cutter(picture, width, height, number);
        RectangleTexture* frame = cutter.Cut();
        // Example: with first -2 the cell gives no frame, number becomes -1, and the loop goes on
        // at cell 0. A failing cell at 0 or above ends the walk.
        if (frame == nullptr) {
            // One report for the cells before the first and one for those past the last.
            if (number >= 0) break;
            number = -1;
            continue;
        }
        // Uploaded at once, before the next cut stages its pixels in the same buffer.
        frame->Upload();
        made.push_back(frame);
    }
    SetFrames(made);
}

void MovieEditorAnimationResource::LoadFiles(const ElementReader& reader) {
    const std::string path = ReadGameFilePath(reader, "path");
    const std::string prefix = reader.GetString("prefix");
    const std::string extension = reader.GetString("extension");
    const int count = ReadFrameNumber(reader, "count");
    const int start = ReadFrameNumber(reader, "start");
    const int step = ReadFrameNumber(reader, "step");
    // These faults are reported and loading goes on; a count below 1 then makes no frames.
    if (count < 1) reader.ReportFault("count", "num_keys >= 1");
    if (start < 0) reader.ReportFault("start", "startKey >= 0");
    if (step < 1) reader.ReportFault("step", "keyStep >= 1");

    if (path.empty() && reader.Has("path")) return;  // a folder outside the game's: reported

    std::vector<RectangleTexture*> made;
    for (int i = 0; i < count; ++i) {
        RectangleTexture* frame = new RectangleTexture();
        // Frame i is file number start + i x step: start 2, step 3 and count 4 read numbers 2, 5,
        // 8 and 11.
        frame->Load(GetFrameFileName(path, prefix, extension, start, count, start + i * step));
        // A picture that did not load (reported by the loader) stays an empty frame, so the
        // frames keep their numbers.
        if (frame->_width > 0 && frame->_height > 0) frame->Upload();
        made.push_back(frame);
    }
    SetFrames(made);
}

void MovieEditorAnimationResource::SetFrames(const std::vector<RectangleTexture*>& made) {
    // Ownership of the made frames passes here to frames, which the destructor frees.
    frames.Assign(int(made.size()), nullptr);
    for (size_t i = 0; i < made.size(); ++i) frames[int(i)] = made[i];
}

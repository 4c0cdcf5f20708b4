#include "engine/images/ImageLoader.h"

#include "core/report/AssertionCatchScope.h"
#include "core/report/AssertionFailedException.h"
#include "core/report/FileReportLimit.h"
#include "core/report/ReportError.h"
#include "core/time/TimePauser.h"
#include "engine/images/ImageLoadFailure.h"
#include "engine/images/PackLoader.h"
#include "engine/images/SharedImageBuffer.h"

#include <cstring>

namespace {

bool useCompressedData = false;

enum class Form { Png, Jpeg, JpegPair, Tga };

struct Attempt {
    Form form;
    std::string name;
    std::string alphaName;  // the pair's grey file
};

int RoundUpToPowerOfTwo(int size) {
    int answer = 1;
    while (answer < size) answer *= 2;
    return answer;
}

}  // namespace

void ImageLoadFailure(const std::string& kind, const std::string& expression, const char* file, int line) {
    // A decoder called outside any catch scope has nobody to hand its text to: it reports.
    if (AssertionCatchScope::Depth() <= 0) return ReportError(kind, expression, file, line);
    ThrowAssertionFailed(kind + ": " + expression + "\n\n" + (file ? file : "") + ", line " + std::to_string(line));
}

std::string& CurrentImageName() {
    static std::string name;
    return name;
}

bool ImageLoader::UseCompressedData() { return useCompressedData; }

void ImageLoader::SetUseCompressedData(bool value) { useCompressedData = value; }

void ImageLoader::Load(Image& image, const std::string& filename) {
    // Decoding is slow work: it must not reach the game as one long frame.
    TimePauser pauser;
    FileReportLimit limit(filename);
    ImageLoader loader(image, filename);
    loader.Run();
}

void ImageLoader::Run() {
    if (!CHECK(_filename.length() > 4)) return;
    if (!CHECK(_filename[_filename.length() - 4] == '.')) return;
    const std::string name = _filename;
    Image& image = *_image;
    const std::string extension = name.substr(name.length() - 3);
    const std::string base = name.substr(0, name.length() - 4);

    Attempt plain, replacement;
    if (extension == "jpg" || extension == "JPG") {
        image.alphaChannel = false;
        plain = {Form::Jpeg, name, ""};
        replacement = {Form::Jpeg, base + "_b.jpg", ""};
    } else if (extension == "png" || extension == "PNG") {
        plain = {Form::Png, name, ""};
        replacement = {Form::JpegPair, base + "_pa.jpg", base + "_pb.jpg"};
    } else if (extension == "tga" || extension == "TGA") {
        image.alphaChannel = true;
        plain = {Form::Tga, name, ""};
        replacement = {Form::JpegPair, base + "_ta.jpg", base + "_tb.jpg"};
    } else {
        ASSERT(false);
        return;
    }

    // Built outside the attempts' scopes, so a broken archive is reported once and not taken
    // for a failure of this picture.
    PackLoader::Instance();

    auto run = [this](const Attempt& attempt, std::string& failure) {
        try {
            AssertionCatchScope scope;
            _filename = attempt.name;
            bool ok = false;
            switch (attempt.form) {
                case Form::Png:
                    ok = LoadPng();
                    break;
                case Form::Jpeg:
                    ok = LoadJpeg();
                    break;
                case Form::JpegPair:
                    ok = LoadJpegWithAlpha(attempt.name, attempt.alphaName);
                    break;
                case Form::Tga:
                    ok = LoadTga();
                    break;
            }
            if (!ok) failure = attempt.name + " could not be loaded";
            return ok;
        } catch (AssertionFailedException& e) {
            failure = e.text;
            return false;
        }
    };

    const bool replacementFirst = useCompressedData;
    const Attempt& first = replacementFirst ? replacement : plain;
    const Attempt& second = replacementFirst ? plain : replacement;
    std::string firstFailure, secondFailure;
    if (run(first, firstFailure)) return;
    if (run(second, secondFailure)) {
        useCompressedData = !replacementFirst;
        return;
    }
    REPORT_ERROR("\n[\n" + firstFailure + "\n]\n[\n" + secondFailure + "\n]");
}

void ImageLoader::PadToPowerOfTwo(Image& image) {
    if (image.width <= 0 || image.height <= 0 || image.components <= 0) return;
    const int newWidth = RoundUpToPowerOfTwo(image.width);
    const int newHeight = RoundUpToPowerOfTwo(image.height);
    if (newWidth == image.width && newHeight == image.height) return;
    // A picture the buffer accepted can still outgrow it when padded (1100 x 1100 becomes
    // 2048 x 2048): such a picture stays unpadded.
    if (!CHECK(size_t(newWidth) * size_t(newHeight) * size_t(image.components) <= SHARED_IMAGE_BUFFER_BYTES)) return;

    unsigned char* pixels = SharedImageBuffer();
    const size_t oldStride = size_t(image.width) * size_t(image.components);
    const size_t newStride = size_t(newWidth) * size_t(image.components);
    // From the top row down, every row moves to an offset at or above its own and never onto a
    // row that is still to move.
    for (int row = image.height - 1; row >= 0; --row) {
        unsigned char* to = pixels + size_t(row) * newStride;
        std::memmove(to, pixels + size_t(row) * oldStride, oldStride);
        std::memset(to + oldStride, 0, newStride - oldStride);
    }
    std::memset(pixels + size_t(image.height) * newStride, 0, size_t(newHeight - image.height) * newStride);
    image.width = newWidth;
    image.height = newHeight;
}

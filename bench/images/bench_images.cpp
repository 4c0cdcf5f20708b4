// Decode time of a set of PNG and JPEG pictures through ImageLoader against libpng and
// libjpeg-turbo called directly into a plain buffer, in the same run.
#include "engine/images/Image.h"
#include "engine/images/ImageLoader.h"
#include "engine/images/SharedImageBuffer.h"

#include "common/BenchSupport.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <jpeglib.h>
#include <png.h>

#include <unistd.h>

#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

std::string folder;
std::vector<std::string> pictures;

void WriteJpeg(const std::string& path, int width, int height) {
    FILE* f = std::fopen(path.c_str(), "wb");
    jpeg_compress_struct cinfo;
    jpeg_error_mgr errors;
    cinfo.err = jpeg_std_error(&errors);
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, f);
    cinfo.image_width = width;
    cinfo.image_height = height;
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 90, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<uint8_t> row(size_t(width) * 3);
    while (cinfo.next_scanline < cinfo.image_height) {
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < 3; ++c)
                row[size_t(x) * 3 + c] = benchsupport::Sample(x, int(cinfo.next_scanline), c, width, height);
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    std::fclose(f);
}

void MakePictures() {
    char pattern[] = "/tmp/bench_images-XXXXXX";
    folder = mkdtemp(pattern);
    const struct {
        const char* name;
        int width, height, colourType;
    } pngs[] = {{"art.png", 1024, 1024, PNG_COLOR_TYPE_RGB_ALPHA}, {"sprite.png", 256, 256, PNG_COLOR_TYPE_RGB_ALPHA},
        {"back.png", 800, 600, PNG_COLOR_TYPE_RGB}};
    for (const auto& p : pngs) {
        benchsupport::WritePng(folder + "/" + p.name, p.width, p.height, p.colourType);
        pictures.push_back(folder + "/" + p.name);
    }
    const struct {
        const char* name;
        int width, height;
    } jpegs[] = {{"photo.jpg", 1024, 1024}, {"screen.jpg", 800, 600}, {"small.jpg", 256, 128}};
    for (const auto& j : jpegs) {
        WriteJpeg(folder + "/" + j.name, j.width, j.height);
        pictures.push_back(folder + "/" + j.name);
    }
}

std::vector<uint8_t> plainBuffer(size_t(2048) * 2048 * 4);

// What the last reference decode left in plainBuffer: top row first, channels bytes a pixel.
struct Decoded {
    int width = 0, height = 0, channels = 0;
} reference;

// The bare libraries, used the ordinary way: each picture in its natural layout.
bool ReferencePng(const std::string& path) {
    return benchsupport::DecodePngPlain(path, plainBuffer, reference.width, reference.height, reference.channels);
}

bool ReferenceJpeg(const std::string& path) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    jpeg_decompress_struct cinfo;
    jpeg_error_mgr errors;
    cinfo.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&cinfo);
    jpeg_stdio_src(&cinfo, f);
    jpeg_read_header(&cinfo, TRUE);
    jpeg_start_decompress(&cinfo);
    const size_t stride = size_t(cinfo.output_width) * cinfo.output_components;
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = plainBuffer.data() + cinfo.output_scanline * stride;
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    reference = Decoded{int(cinfo.output_width), int(cinfo.output_height), cinfo.output_components};
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    std::fclose(f);
    return true;
}

bool IsPng(const std::string& path) { return path.compare(path.size() - 3, 3, "png") == 0; }

// Both sides must decode every picture to the same pixels, or the times compare different work
// (a load that fails at once would look fast).
bool SameResults() {
    for (const std::string& path : pictures) {
        const bool decoded = IsPng(path) ? ReferencePng(path) : ReferenceJpeg(path);
        Image image;
        ImageLoader::Load(image, path);
        bool same = decoded && image.width == reference.width && image.height == reference.height &&
                    (reference.channels == 3 || reference.channels == 4);
        const unsigned char* ours = SharedImageBuffer();
        for (int y = 0; same && y < reference.height; ++y)
            for (int x = 0; same && x < reference.width; ++x) {
                const uint8_t* theirs = plainBuffer.data() + (size_t(y) * reference.width + x) * reference.channels;
                const unsigned char* pixel = ours + (size_t(reference.height - 1 - y) * reference.width + x) * 4;
                const uint8_t alpha = reference.channels == 4 ? theirs[3] : 255;
                same = pixel[0] == theirs[2] && pixel[1] == theirs[1] && pixel[2] == theirs[0] && pixel[3] == alpha;
            }
        if (!same) {
            std::fprintf(stderr, "%s: ImageLoader and the bare library disagree\n", path.c_str());
            return false;
        }
    }
    return true;
}

void BM_Reference(benchmark::State& state) {
    const std::string& path = pictures[size_t(state.range(0))];
    state.SetLabel(path.substr(folder.size() + 1));
    for (auto _ : state) benchmark::DoNotOptimize(IsPng(path) ? ReferencePng(path) : ReferenceJpeg(path));
}

void BM_ImageLoader(benchmark::State& state) {
    const std::string& path = pictures[size_t(state.range(0))];
    state.SetLabel(path.substr(folder.size() + 1));
    for (auto _ : state) {
        Image image;
        ImageLoader::Load(image, path);
        benchmark::DoNotOptimize(image.width);
    }
}

// Each picture alone on each side. The repetitions of all benchmarks run in a random interleaving
// (see main), so a change of machine load hits both sides alike, and the fastest repetition is
// the figure least disturbed by other work on the machine.
void RegisterAll() {
    for (size_t i = 0; i < pictures.size(); ++i) {
        benchmark::RegisterBenchmark("BM_Reference", BM_Reference)
            ->Arg(int64_t(i))
            ->Unit(benchmark::kMillisecond)
            ->MinTime(0.1)
            ->Repetitions(20)
            ->ComputeStatistics("min", benchsupport::Fastest);
        benchmark::RegisterBenchmark("BM_ImageLoader", BM_ImageLoader)
            ->Arg(int64_t(i))
            ->Unit(benchmark::kMillisecond)
            ->MinTime(0.1)
            ->Repetitions(20)
            ->ComputeStatistics("min", benchsupport::Fastest);
    }
}

}  // namespace

int main(int argc, char** argv) {
    MakePictures();
    const auto removePictures = [] {
        for (const std::string& path : pictures) std::remove(path.c_str());
        rmdir(folder.c_str());
    };
    if (!SameResults()) {
        removePictures();
        return 1;
    }
    RegisterAll();
    // The sum over the pictures of each side's fastest CPU time: decoding runs on one thread.
    benchsupport::RatioReporter reporter;
    benchsupport::RunInterleaved(argc, argv, reporter);
    removePictures();
    const double ratio = reporter.Ratio("BM_Reference", "BM_ImageLoader");
    if (ratio > 0) std::printf("ratio images: %.3f\n", ratio);
    return 0;
}

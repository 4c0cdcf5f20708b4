// Pictures, sounds and the film in the run folder open with the libraries the game uses.
#include "GameFolder.h"
#include "ImageFiles.h"

#include <gtest/gtest.h>
#include <ogg/ogg.h>
#include <sndfile.h>
#include <theora/theoradec.h>

#include <algorithm>
#include <cmath>

using namespace gamefolder;

namespace {

std::vector<std::string> WithFolder(const std::string& folder, const std::vector<std::string>& files) {
    std::vector<std::string> out;
    for (const std::string& f : files) out.push_back(folder + "/" + f);
    return out;
}

bool EndsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

// The game's PNG loader expands to four bytes a pixel only from RGB and RGBA; palette and grey
// pictures without alpha would fail it.
TEST(GeneratedAssets, EveryPngDecodesAsColourPicture) {
    auto files = WithFolder(GameDir(), ListFiles(GameDir(), ".png"));
    const auto branding = WithFolder(BrandingDir(), ListFiles(BrandingDir(), ".png"));
    files.insert(files.end(), branding.begin(), branding.end());
    ASSERT_GE(files.size(), 20u);
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        const DecodedImage image = ReadPng(file);
        EXPECT_EQ(image.error, "");
        EXPECT_TRUE(image.components == 3 || image.components == 4) << image.components << " channels";
        EXPECT_LE(image.height, 2048);
    }
}

// The cursor is drawn so that its hot spot lands on the mouse position; the art must be there.
TEST(GeneratedAssets, CursorHotSpotsLieOnTheCursorArt) {
    struct Case {
        const char* file;
        int hx, hy;
    } cases[] = {{"textures/cursor_normal.png", 4, 1}, {"textures/cursor_active.png", 7, 1},
        {"textures/cursor_pressed.png", 7, 1}, {"textures/cursor_forbidden.png", 15, 15}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const DecodedImage image = ReadPng(GameDir() + "/" + c.file);
        ASSERT_EQ(image.error, "");
        int inkNear = 0;  // the spot itself or a neighbour: antialiasing may leave the exact pixel faint
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) inkNear += image.Alpha(c.hx + dx, c.hy + dy) > 0;
        EXPECT_GT(inkNear, 0);
    }
}

// A full indicator bar shows its label in its middle while the percentage beside it says 100 %:
// the label is one mark (one patch of opaque pixels), not words or figures that say it again.
TEST(GeneratedAssets, TheFullBarsLabelIsOneMark) {
    const DecodedImage image = ReadPng(GameDir() + "/textures/cups/100percents.png");
    ASSERT_EQ(image.error, "");
    std::vector<int> patch(size_t(image.width * image.height), 0);
    int patches = 0;
    for (int start = 0; start < image.width * image.height; ++start) {
        if (patch[size_t(start)] != 0 || image.Alpha(start % image.width, start / image.width) < 128) continue;
        ++patches;
        std::vector<int> open{start};
        patch[size_t(start)] = patches;
        while (!open.empty()) {
            const int at = open.back();
            open.pop_back();
            const int x = at % image.width, y = at / image.width;
            for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                const int nx = x + dx, ny = y + dy;
                if (nx < 0 || ny < 0 || nx >= image.width || ny >= image.height) continue;
                const int next = ny * image.width + nx;
                if (patch[size_t(next)] != 0 || image.Alpha(nx, ny) < 128) continue;
                patch[size_t(next)] = patches;
                open.push_back(next);
            }
        }
    }
    EXPECT_EQ(patches, 1);
}

// The shop's icons show on the shop's cards and in the fish's round thought bubbles: an icon
// carries no square card of its own (its corners are clear), which sat inside the round bubble
// and under the card's count and buttons.
TEST(GeneratedAssets, TheShopsIconsHaveNoSquareCard) {
    int icons = 0;
    for (const char* folder : {"/textures/shop", "/textures/tank/plants"})
        for (const std::string& file : ListFiles(GameDir() + folder, ".png")) {
            if (file.compare(0, 5, "icon_") != 0) continue;
            const DecodedImage image = ReadPng(GameDir() + folder + "/" + file);
            ASSERT_EQ(image.error, "") << file;
            const int w = image.width - 1, h = image.height - 1;
            EXPECT_EQ(image.Alpha(0, 0) + image.Alpha(w, 0) + image.Alpha(0, h) + image.Alpha(w, h), 0) << file;
            ++icons;
        }
    EXPECT_GE(icons, 10);
}

TEST(GeneratedAssets, JpegFilesDecodeAndAlphaPairsMatch) {
    auto files = WithFolder(GameDir(), ListFiles(GameDir(), ".jpg"));
    const auto branding = WithFolder(BrandingDir(), ListFiles(BrandingDir(), ".jpg"));
    files.insert(files.end(), branding.begin(), branding.end());
    ASSERT_FALSE(files.empty());
    int pairs = 0;
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        const DecodedImage image = ReadJpeg(file);
        ASSERT_EQ(image.error, "");
        if (EndsWith(file, "_pb.jpg") || EndsWith(file, "_tb.jpg")) {
            EXPECT_EQ(image.components, 1) << "an alpha picture is grey";
            continue;
        }
        EXPECT_EQ(image.components, 3);
        if (EndsWith(file, "_pa.jpg") || EndsWith(file, "_ta.jpg")) {
            const DecodedImage alpha = ReadJpeg(file.substr(0, file.size() - 5) + "b.jpg");
            ASSERT_EQ(alpha.error, "");
            EXPECT_EQ(alpha.width, image.width);
            EXPECT_EQ(alpha.height, image.height);
            ++pairs;
        }
    }
    EXPECT_GE(pairs, 1);
}

TEST(GeneratedAssets, TgaFilesAre32BitAndFillTheirPictureExactly) {
    const auto files = ListFiles(GameDir(), ".tga");
    ASSERT_FALSE(files.empty());
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        const DecodedImage image = ReadTga(GameDir() + "/" + file);
        EXPECT_EQ(image.error, "");
        int opaque = 0, clear = 0;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x) {
                opaque += image.Alpha(x, y) == 255;
                clear += image.Alpha(x, y) == 0;
            }
        EXPECT_GT(opaque, 0);
        EXPECT_GT(clear, 0) << "a sprite keeps transparent corners";
    }
}

TEST(GeneratedAssets, SoundsAndMusicOpenWithLibsndfile) {
    std::vector<std::string> files;
    for (const char* folder : {"sounds", "music"})
        for (const char* ext : {".wav", ".ogg"})
            for (const std::string& f : ListFiles(GameDir() + "/" + folder, ext))
                files.push_back(std::string(folder) + "/" + f);
    ASSERT_GE(files.size(), 3u);
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        SF_INFO info{};
        SNDFILE* sound = sf_open((GameDir() + "/" + file).c_str(), SFM_READ, &info);
        ASSERT_NE(sound, nullptr) << sf_strerror(nullptr);
        EXPECT_GT(info.frames, 0);
        EXPECT_TRUE(info.channels == 1 || info.channels == 2);
        std::vector<float> samples(size_t(info.frames) * size_t(info.channels));
        EXPECT_EQ(sf_readf_float(sound, samples.data(), info.frames), info.frames);
        float peak = 0;
        for (float s : samples) peak = std::max(peak, std::fabs(s));
        EXPECT_GT(peak, 0.1f) << "silent";
        EXPECT_LE(peak, 1.0f) << "clipped";
        sf_close(sound);
    }
}

namespace {

// Reads the Theora stream of an Ogg file: its headers and how many frames decode.
struct FilmSummary {
    std::string error;
    th_info info{};
    int framesDecoded = 0;
};

FilmSummary DecodeFilm(const std::string& path) {
    FilmSummary film;
    const std::string bytes = ReadAll(path);
    ogg_sync_state sync;
    ogg_sync_init(&sync);
    char* buffer = ogg_sync_buffer(&sync, long(bytes.size()));
    std::copy(bytes.begin(), bytes.end(), buffer);
    ogg_sync_wrote(&sync, long(bytes.size()));
    th_info_init(&film.info);
    th_comment comment;
    th_comment_init(&comment);
    th_setup_info* setup = nullptr;
    th_dec_ctx* decoder = nullptr;
    ogg_stream_state stream;
    bool haveStream = false;
    int headers = 0;
    ogg_page page;
    while (ogg_sync_pageout(&sync, &page) == 1 && film.error.empty()) {
        if (!haveStream) {
            ogg_stream_init(&stream, ogg_page_serialno(&page));
            haveStream = true;
        }
        if (ogg_stream_pagein(&stream, &page) != 0) continue;  // a page of another stream
        ogg_packet packet;
        while (ogg_stream_packetout(&stream, &packet) == 1) {
            if (headers < 3) {
                if (th_decode_headerin(&film.info, &comment, &setup, &packet) <= 0) {
                    film.error = "header packet " + std::to_string(headers) + " does not decode";
                    break;
                }
                if (++headers == 3) decoder = th_decode_alloc(&film.info, setup);
                continue;
            }
            ogg_int64_t granule = 0;
            const int result = th_decode_packetin(decoder, &packet, &granule);
            if (result == 0 || result == TH_DUPFRAME)
                ++film.framesDecoded;
            else
                film.error = "frame packet refused";
        }
    }
    if (headers < 3 && film.error.empty()) film.error = "fewer than three Theora headers";
    if (decoder) th_decode_free(decoder);
    th_setup_free(setup);
    th_comment_clear(&comment);
    if (haveStream) ogg_stream_clear(&stream);
    ogg_sync_clear(&sync);
    return film;
}

}  // namespace

TEST(GeneratedAssets, SplashFilmDecodesWithLibtheoraAndHasItsLastFrame) {
    const auto films = ListFiles(BrandingDir(), ".ogg");
    ASSERT_FALSE(films.empty());
    for (const std::string& file : films) {
        SCOPED_TRACE(file);
        FilmSummary film = DecodeFilm(BrandingDir() + "/" + file);
        EXPECT_EQ(film.error, "");
        // Picture size equal to the coded size, so old and new decoder interfaces agree on it.
        EXPECT_EQ(film.info.pic_width, film.info.frame_width);
        EXPECT_EQ(film.info.pic_height, film.info.frame_height);
        ASSERT_GT(film.info.fps_denominator, 0u);
        const double fps = double(film.info.fps_numerator) / film.info.fps_denominator;
        EXPECT_GE(film.framesDecoded, int(fps));  // at least a second
        const DecodedImage last = ReadPng(BrandingDir() + "/" + file.substr(0, file.size() - 4) + "_lastframe.png");
        EXPECT_EQ(last.error, "");
        EXPECT_EQ(last.width, int(film.info.pic_width));
        EXPECT_EQ(last.height, int(film.info.pic_height));
        th_info_clear(&film.info);
    }
}

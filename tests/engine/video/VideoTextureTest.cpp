#include "support/RenderDeviceFixture.h"

#include "engine/video/VideoFixtures.h"
#include "engine/video/CAnimation.h"
#include "engine/textures/RectangleTexture.h"
#include "engine/video/VideoTexture.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

using videofixtures::MakeTheora;
using videofixtures::TheoraSpec;
using videofixtures::Yuv;

struct Bgr {
    int b, g, r;
};

// Videos play into the program's one render device, here on the recording drawing device.
class VideoTextureTest : public ProgramDeviceTest {
protected:
    void SetUp() override {
        ProgramDeviceTest::SetUp();
        ASSERT_NE(gpu, nullptr);
    }

    std::string Video(const TheoraSpec& spec, const std::string& name = "clip.ogv") {
        return dir.Write(name, MakeTheora(spec));
    }
    static TheoraSpec Ramp(int frames) {
        TheoraSpec spec;
        spec.frames = videofixtures::GreyRamp(frames);
        return spec;
    }

    // A short ramp whose header states the highest frame rate a header can hold.
    static TheoraSpec RampAtTheHighestRate() {
        TheoraSpec spec = Ramp(3);
        spec.editPacket = [](int index, std::vector<uint8_t>& packet) {
            if (index != 0) return;
            videofixtures::PutBigEndian32(packet, videofixtures::ID_HEADER_FPS_NUMERATOR, 0xFFFFFFFFu);
            videofixtures::PutBigEndian32(packet, videofixtures::ID_HEADER_FPS_DENOMINATOR, 1);
        };
        return spec;
    }

    const gpu::RecordingGpuDevice::TextureRecord* DeviceTexture(const VideoTexture& video) {
        return video._texture ? gpu->Texture(video._texture->_tex) : nullptr;
    }
    // The pixel at (x, y) of the device texture, row 0 the first row the video delivered.
    Bgr Pixel(const VideoTexture& video, int x, int y) {
        const auto* record = DeviceTexture(video);
        if (!record) return Bgr{-1, -1, -1};
        const uint8_t* p = record->pixels.data() + (size_t(y) * record->width + x) * 4;
        return Bgr{p[0], p[1], p[2]};
    }
    int Updates(const VideoTexture& video) {
        const auto* record = DeviceTexture(video);
        return record ? record->updates : -1;
    }
    static void ExpectNear(const Bgr& got, const Bgr& want, int tolerance, const std::string& what) {
        EXPECT_LE(std::abs(got.b - want.b), tolerance) << what << ": blue " << got.b << " for " << want.b;
        EXPECT_LE(std::abs(got.g - want.g), tolerance) << what << ": green " << got.g << " for " << want.g;
        EXPECT_LE(std::abs(got.r - want.r), tolerance) << what << ": red " << got.r << " for " << want.r;
    }
    // The ramp's frame i is grey 16 + 2i.
    static Bgr RampGrey(int frame) { return Bgr{16 + 2 * frame, 16 + 2 * frame, 16 + 2 * frame}; }
};

TEST(VideoConversion, IntegerTablesGiveTheExpectedColours) {
    struct Case {
        uint8_t y, u, v;
        int b, g, r;
    } cases[] = {
        {128, 128, 128, 128, 128, 128},  // grey stays grey
        {16, 128, 128, 16, 16, 16},      // luma is not rescaled
        {81, 90, 240, 15, 16, 255},
        {255, 255, 255, 255, 123, 255},  // table ends, clamped
        {0, 0, 0, 0, 132, 0},
    };
    for (const Case& c : cases) {
        uint8_t y[4] = {c.y, c.y, c.y, c.y}, u = c.u, v = c.v;
        yuv_buffer frame{};
        frame.y_width = frame.y_height = 2;
        frame.y_stride = 2;
        frame.uv_width = frame.uv_height = 1;
        frame.uv_stride = 1;
        frame.y = y;
        frame.u = &u;
        frame.v = &v;
        uint8_t out[16] = {};
        VideoTexture::ConvertFrame(frame, out, 2);
        for (int p = 0; p < 4; ++p) {
            EXPECT_EQ(out[p * 4 + 0], c.b) << int(c.y) << "," << int(c.u) << "," << int(c.v);
            EXPECT_EQ(out[p * 4 + 1], c.g) << int(c.y) << "," << int(c.u) << "," << int(c.v);
            EXPECT_EQ(out[p * 4 + 2], c.r) << int(c.y) << "," << int(c.u) << "," << int(c.v);
            EXPECT_EQ(out[p * 4 + 3], 255);
        }
    }
}

TEST(VideoConversion, RowsKeepTheirOrderChromaIsSharedAndPaddingIsKept) {
    // A 4 x 2 frame given top row last in memory (a negative stride, as the decoder hands out
    // its planes), into rows 6 pixels apart.
    uint8_t lumaMemory[8] = {50, 60, 70, 80, 10, 20, 30, 40};  // second row, then first
    uint8_t cb[2] = {128, 90}, cr[2] = {128, 240};
    yuv_buffer frame{};
    frame.y_width = 4;
    frame.y_height = 2;
    frame.y_stride = -4;
    frame.y = lumaMemory + 4;
    frame.uv_width = 2;
    frame.uv_height = 1;
    frame.uv_stride = 2;
    frame.u = cb;
    frame.v = cr;
    uint8_t out[6 * 2 * 4];
    std::fill(std::begin(out), std::end(out), uint8_t(7));
    VideoTexture::ConvertFrame(frame, out, 6);
    const int expectedLuma[2][4] = {{10, 20, 30, 40}, {50, 60, 70, 80}};
    for (int r = 0; r < 2; ++r) {
        for (int c = 0; c < 4; ++c) {
            const uint8_t* p = out + (r * 6 + c) * 4;
            if (c < 2) {
                EXPECT_EQ(p[0], expectedLuma[r][c]) << r << "," << c;  // neutral chroma
            } else {
                EXPECT_EQ(p[2], std::min(255, expectedLuma[r][c] + 194)) << r << "," << c;  // the second chroma sample
            }
        }
        for (int c = 4; c < 6; ++c)
            for (int k = 0; k < 4; ++k) EXPECT_EQ(out[(r * 6 + c) * 4 + k], 7) << "padding " << r << "," << c;
    }
}

TEST_F(VideoTextureTest, LoadSizesThePaddedTextureAndShowsTheFirstFrame) {
    TheoraSpec spec;
    spec.width = 300;
    spec.height = 200;
    spec.frames = {Yuv{81, 90, 240}, Yuv{128, 128, 128}};
    const size_t texturesBefore = gpu->LiveTextureCount();
    VideoTexture video(Video(spec));

    ASSERT_NE(video._texture, nullptr);
    EXPECT_EQ(video._width, 300);
    EXPECT_EQ(video._height, 200);
    EXPECT_EQ(video._texture->image.width, 512);
    EXPECT_EQ(video._texture->image.height, 256);
    EXPECT_EQ(video._texture->image.origWidth, 300);
    EXPECT_EQ(video._texture->image.origHeight, 200);
    EXPECT_EQ(video._texture->image.components, 4);
    EXPECT_TRUE(video._texture->image.alphaChannel);
    EXPECT_TRUE(video._texture->_dynamicTexture);
    EXPECT_EQ(video._u1, 0.0f);
    EXPECT_EQ(video._u2, 0.5859375f);
    EXPECT_EQ(video._v1, 0.78125f);
    EXPECT_EQ(video._v2, 0.0f);
    const Rect rect = video.GetRectangle();
    EXPECT_EQ(rect.x, 0);
    EXPECT_EQ(rect.y, 0);
    EXPECT_EQ(rect.width, 300);
    EXPECT_EQ(rect.height, 200);
    EXPECT_EQ(video._frameCount, 2);
    EXPECT_EQ(video._lastFrame, 1);
    EXPECT_EQ(video._currentFrame, 0);
    EXPECT_TRUE(video._playing);
    EXPECT_FLOAT_EQ(video._frameTime, 0.04f);
    EXPECT_FLOAT_EQ(video.GetDuration(), 0.08f);
    EXPECT_TRUE(Render::device.IsDefaultPoolTexture(video._texture));

    EXPECT_EQ(gpu->LiveTextureCount(), texturesBefore + 1);
    const auto* record = DeviceTexture(video);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->width, 512);
    EXPECT_EQ(record->height, 256);
    EXPECT_TRUE(record->dynamic);
    ExpectNear(Pixel(video, 0, 0), Bgr{15, 16, 255}, 3, "first frame, first row");
    ExpectNear(Pixel(video, 299, 199), Bgr{15, 16, 255}, 3, "first frame, last picture pixel");

    video.ShowFrame(1);
    ExpectNear(Pixel(video, 150, 100), Bgr{128, 128, 128}, 2, "second frame");
}

TEST_F(VideoTextureTest, FramesOfKnownColoursDecodeIntoTheTexture) {
    TheoraSpec spec;
    spec.frames = {Yuv{128, 128, 128}, Yuv{16, 128, 128}, Yuv{81, 90, 240}, Yuv{200, 40, 60}};
    VideoTexture video(Video(spec));
    ASSERT_NE(video._texture, nullptr);
    const Bgr expected[] = {{128, 128, 128}, {16, 16, 16}, {15, 16, 255}, {48, 255, 82}};
    for (int frame = 0; frame < 4; ++frame) {
        video.ShowFrame(frame);
        EXPECT_EQ(video._currentFrame, frame);
        for (int xy : {0, 7, 15})
            ExpectNear(Pixel(video, xy, xy), expected[frame], 3, "frame " + std::to_string(frame));
    }
}

// The picture may stand at an offset inside the encoded frame, which is whole blocks: the
// texture shows the picture from its offset, not the frame's top left corner. The picture is a
// checker of 8 x 8 squares, so a shift of a square or more shows in the squares' middles.
TEST_F(VideoTextureTest, APictureAtAnOffsetInsideItsFrameIsShownFromThere) {
    const struct {
        int x, y, frameWidth, frameHeight;
    } cases[] = {{8, 8, 32, 32}, {16, 0, 32, 16}, {0, 16, 16, 32}, {2, 4, 32, 32}};
    const auto checker = [](int x, int y) { return uint8_t((x / 8 + y / 8) % 2 == 0 ? 40 : 200); };
    for (const auto& c : cases) {
        SCOPED_TRACE("picture at " + std::to_string(c.x) + "," + std::to_string(c.y));
        TheoraSpec spec;
        spec.width = 16;
        spec.height = 16;
        spec.frameWidth = c.frameWidth;
        spec.frameHeight = c.frameHeight;
        spec.pictureX = c.x;
        spec.pictureY = c.y;
        spec.pictureLuma = checker;
        spec.frames = {Yuv{128, 128, 128}};
        CapturedReports reports;
        VideoTexture video(Video(spec));
        ASSERT_NE(video._texture, nullptr);
        EXPECT_EQ(reports.Count(), 0u) << reports.Texts()[0];
        EXPECT_EQ(video._width, 16);
        EXPECT_EQ(video._height, 16);
        for (const int x : {3, 4, 11, 12})
            for (const int y : {3, 4, 11, 12}) {
                const int luma = checker(x, y);
                ExpectNear(Pixel(video, x, y), Bgr{luma, luma, luma}, 24, std::to_string(x) + "," + std::to_string(y));
            }
    }
}

// In the older bitstream revision a fresh decoder's granule position already reads frame 0,
// before any packet was decoded. The first frame shown must still be a decoded picture, even
// when an earlier video's memory was freed just before (where an undecoded one would point).
TEST_F(VideoTextureTest, AnOlderRevisionStreamShowsItsDecodedFirstFrame) {
    TheoraSpec spec = Ramp(3);
    spec.editPacket = [](int index, std::vector<uint8_t>& packet) {
        if (index == 0) packet.at(videofixtures::ID_HEADER_REVISION) = 0;
    };
    CapturedReports reports;
    { VideoTexture earlier(Video(Ramp(3), "earlier.ogv")); }
    VideoTexture video(Video(spec));
    ASSERT_NE(video._texture, nullptr);
    EXPECT_EQ(reports.Count(), 0u) << reports.Texts()[0];
    ExpectNear(Pixel(video, 0, 0), RampGrey(0), 1, "frame 0");
    video.ShowFrame(1);
    ExpectNear(Pixel(video, 5, 5), RampGrey(1), 1, "frame 1");
}

TEST_F(VideoTextureTest, UpdatesFollowTheFrameClock) {
    VideoTexture video(Video(Ramp(100)));
    ASSERT_NE(video._texture, nullptr);
    EXPECT_FLOAT_EQ(video.GetDuration(), 4.0f);
    const int updatesAtLoad = Updates(video);

    // The first update only starts the clock.
    EXPECT_EQ(video.Update(0.1f), 0.0f);
    EXPECT_EQ(video._currentFrame, 0);
    EXPECT_EQ(video._timeAccumulator, 0.0f);
    EXPECT_FLOAT_EQ(video.GetPlayedTime(), 0.1f);
    EXPECT_EQ(Updates(video), updatesAtLoad);

    // Two frame times pass: frame 1 is decoded on the way but only frame 2 reaches the texture.
    EXPECT_EQ(video.Update(0.1f), 0.0f);
    EXPECT_EQ(video._currentFrame, 2);
    EXPECT_NEAR(video._timeAccumulator, 0.02f, 1e-6);
    EXPECT_FLOAT_EQ(video.GetPlayedTime(), 0.2f);
    EXPECT_EQ(Updates(video), updatesAtLoad + 1);
    ExpectNear(Pixel(video, 3, 3), RampGrey(2), 1, "frame 2");

    // Less than a frame time changes nothing on the texture.
    video.Update(0.01f);
    EXPECT_EQ(video._currentFrame, 2);
    EXPECT_EQ(Updates(video), updatesAtLoad + 1);
}

TEST_F(VideoTextureTest, PlaybackStopsAfterTheLastFrameAndKeepsItsPicture) {
    VideoTexture video(Video(Ramp(100)));
    ASSERT_NE(video._texture, nullptr);
    video.Update(0);
    video.Update(99 * 0.04f + 0.001f);
    EXPECT_EQ(video._currentFrame, 99);
    EXPECT_TRUE(video._playing);
    ExpectNear(Pixel(video, 0, 0), RampGrey(99), 1, "last frame");

    // One more frame time: playback stops, frame 100 wraps to frame 0 behind the decoder.
    video.Update(0.04f);
    EXPECT_FALSE(video._playing);
    EXPECT_EQ(video._currentFrame, 0);
    ExpectNear(Pixel(video, 0, 0), RampGrey(99), 1, "kept after the end");
    const float played = video.GetPlayedTime();
    EXPECT_EQ(video.Update(1.0f), 0.0f);
    EXPECT_EQ(video.GetPlayedTime(), played);

    // A long step past the end stops at once too.
    VideoTexture other(Video(Ramp(100), "other.ogv"));
    other.Update(0);
    other.Update(1000.0f);
    EXPECT_FALSE(other._playing);
}

TEST_F(VideoTextureTest, ShowFrameWrapsNegativeFramesAndNeverGoesBack) {
    VideoTexture video(Video(Ramp(100)));
    ASSERT_NE(video._texture, nullptr);
    video.ShowFrame(-1);
    EXPECT_EQ(video._currentFrame, 99);
    ExpectNear(Pixel(video, 0, 0), RampGrey(99), 1, "frame -1");
    const int updates = Updates(video);
    video.ShowFrame(10);  // behind the decoder: the texture keeps its picture
    EXPECT_EQ(video._currentFrame, 10);
    EXPECT_EQ(Updates(video), updates);
    ExpectNear(Pixel(video, 0, 0), RampGrey(99), 1, "after a frame behind");
}

TEST_F(VideoTextureTest, ReloadStartsOverFromTheKeptData) {
    const std::string path = Video(Ramp(5));
    VideoTexture video(path);
    ASSERT_NE(video._texture, nullptr);
    video.Update(0);
    video.ShowFrame(4);
    video.Update(0.05f);
    ASSERT_FALSE(video._playing);
    ExpectNear(Pixel(video, 0, 0), RampGrey(4), 1, "end");

    std::remove(path.c_str());  // a reload does not read the file again
    CapturedReports reports;
    video.Reload();
    EXPECT_EQ(reports.Count(), 0u);
    ASSERT_NE(video._texture, nullptr);
    EXPECT_TRUE(video._playing);
    EXPECT_EQ(video._currentFrame, 0);
    EXPECT_EQ(video._timeAccumulator, -1.0f);
    EXPECT_EQ(video.GetPlayedTime(), 0.0f);
    EXPECT_EQ(video._frameCount, 5);
    ExpectNear(Pixel(video, 0, 0), RampGrey(0), 1, "reloaded");
    video.Update(0);
    video.Update(0.041f);
    ExpectNear(Pixel(video, 0, 0), RampGrey(1), 1, "playing again");
    EXPECT_NE(LogText().find("Time to reload " + path + ": "), std::string::npos);
}

TEST_F(VideoTextureTest, ClearReleasesTheTextureAndLeavesASafeObject) {
    const size_t texturesBefore = gpu->LiveTextureCount();
    VideoTexture video(Video(Ramp(3)));
    ASSERT_NE(video._texture, nullptr);
    video.Clear();
    EXPECT_EQ(video._texture, nullptr);
    EXPECT_EQ(gpu->LiveTextureCount(), texturesBefore);
    EXPECT_EQ(Render::device.GetDefaultPoolTextureCount(), 0u);
    gpu->ClearRecord();
    video.ShowFrame(1);
    video.Update(0);
    video.Update(1);
    video.Draw(Point(0, 0));
    EXPECT_TRUE(gpu->Draws().empty());
    video.Reload();
    ASSERT_NE(video._texture, nullptr);
    ExpectNear(Pixel(video, 0, 0), RampGrey(0), 1, "after clear and reload");
}

TEST_F(VideoTextureTest, DrawsThePictureTopRowUpWithoutThePadding) {
    TheoraSpec spec;
    spec.width = 300;
    spec.height = 200;
    spec.frames = {Yuv{128, 128, 128}};
    VideoTexture video(Video(spec));
    ASSERT_NE(video._texture, nullptr);
    gpu->ClearRecord();
    video.Draw(Point(10, 20));
    ASSERT_EQ(gpu->Draws().size(), 1u);
    const auto& draw = gpu->Draws()[0];
    EXPECT_EQ(draw.state.texture, video._texture->_tex);
    const auto& v = draw.vertices;
    ASSERT_EQ(v.size(), 4u);
    EXPECT_EQ(v[0].x, 10);  // lower left: the picture's last row
    EXPECT_EQ(v[0].y, 20);
    EXPECT_EQ(v[0].u, 0.0f);
    EXPECT_EQ(v[0].v, 0.78125f);
    EXPECT_EQ(v[3].x, 310);  // upper right: the first row
    EXPECT_EQ(v[3].y, 220);
    EXPECT_EQ(v[3].u, 0.5859375f);
    EXPECT_EQ(v[3].v, 0.0f);
}

TEST_F(VideoTextureTest, ADeviceResetIsFollowedByANewUploadAtTheNextFrame) {
    VideoTexture video(Video(Ramp(3)));
    ASSERT_NE(video._texture, nullptr);
    Render::device.Reset();
    EXPECT_EQ(video._texture->_tex, 0u);
    video.ShowFrame(2);
    ASSERT_NE(video._texture->_tex, 0u);
    ExpectNear(Pixel(video, 0, 0), RampGrey(2), 1, "after the reset");
}

TEST_F(VideoTextureTest, ASoundStreamBeforeTheVideoIsPassedOver) {
    TheoraSpec spec = Ramp(100);
    spec.soundFirst = true;
    const std::string bytes = MakeTheora(spec);
    ASSERT_GT(bytes.size(), size_t(VideoTexture::FEED_BYTES)) << "the file must take more than one piece";
    VideoTexture video(dir.Write("with-sound.ogv", bytes));
    ASSERT_NE(video._texture, nullptr);
    EXPECT_EQ(video._frameCount, 100);
    for (int frame : {0, 1, 50, 99}) {
        video.ShowFrame(frame);
        ExpectNear(Pixel(video, 0, 0), RampGrey(frame), 1, "frame " + std::to_string(frame));
    }
}

// A video that will not load leaves an object whose operations do nothing.
void ExpectInert(VideoTexture& video) {
    EXPECT_EQ(video._texture, nullptr);
    video.ShowFrame(0);
    video.ShowFrame(-1);
    EXPECT_EQ(video.Update(0.5f), 0.0f);
    EXPECT_EQ(video.Update(0.5f), 0.0f);
    video.Draw(Point(1, 2));
    EXPECT_EQ(video.GetDuration(), 0.0f);
}

TEST_F(VideoTextureTest, FilesThatAreNoVideoAreReported) {
    const std::string good = MakeTheora(Ramp(3));
    TheoraSpec soundOnly = Ramp(3);
    soundOnly.withoutVideo = true;
    const std::string sound = MakeTheora(soundOnly);
    struct Case {
        const char* name;
        std::string bytes;  // empty with write false: the file is missing
        bool write;
        const char* report;
    } cases[] = {
        {"missing.ogv", "", false, "missing.ogv"},
        {"empty.ogv", "", true, ": fileSize > 0\n"},
        {"text.ogv", std::string(20000, 'x'), true, nullptr},
        {"headers-only.ogv", good.substr(0, 200), true, nullptr},
        {"no-end.ogv", good.substr(0, good.size() - 20), true, nullptr},
        {"sound-only.ogv", sound, true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = c.write ? dir.Write(c.name, c.bytes) : dir.File(c.name);
        CapturedReports reports;
        VideoTexture video(path);
        EXPECT_TRUE(reports.Contains("Error: Cannot upload \"" + path + "\"\n"));
        if (c.report) {
            EXPECT_TRUE(reports.Contains(c.report));
        }
        ExpectInert(video);
        reports.Clear();
        video.Reload();
        EXPECT_TRUE(reports.Contains("Assertion failed: Upload()\n"));
        ExpectInert(video);
    }
}

// The header's picture and frame sizes come from the file; what cannot fit the shared image
// buffer is refused before anything is decoded into it.
TEST_F(VideoTextureTest, PicturesThatDoNotFitTheImageBufferAreRefused) {
    struct Case {
        const char* name;
        int width, height, frameWidth, pictureX;
        std::function<void(int, std::vector<uint8_t>&)> edit;
    } cases[] = {
        // Planes of 4096 x 1024 for a picture of 16 x 16: the decoder's own planes would be twice
        // the buffer.
        {"planes larger than the buffer", 16, 16, 0, 0,
            [](int index, std::vector<uint8_t>& packet) {
                if (index != 0) return;
                packet[10] = 1, packet[11] = 0;   // 256 blocks across
                packet[12] = 0, packet[13] = 64;  // 64 blocks down
            }},
        // The header claims 4096 x 1024: padded, twice what the buffer holds.
        {"picture too large", 16, 16, 0, 0,
            [](int index, std::vector<uint8_t>& packet) {
                if (index != 0) return;
                packet[10] = 1, packet[11] = 0;                     // 256 blocks across
                packet[12] = 0, packet[13] = 64;                    // 64 blocks down
                packet[14] = 0, packet[15] = 0x10, packet[16] = 0;  // picture 4096
                packet[17] = 0, packet[18] = 0x04, packet[19] = 0;  // by 1024
            }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TheoraSpec spec = Ramp(2);
        spec.width = c.width;
        spec.height = c.height;
        spec.frameWidth = c.frameWidth;
        spec.pictureX = c.pictureX;
        spec.editPacket = c.edit;
        CapturedReports reports;
        VideoTexture video(Video(spec));
        EXPECT_TRUE(reports.Contains("does not fit the image buffer"));
        EXPECT_TRUE(reports.Contains("Cannot upload"));
        ExpectInert(video);
    }
}

// A frame rate of 0 (or a zero denominator) would leave no frame time, and the update loop would
// never end: such a stream does not load.
TEST_F(VideoTextureTest, StreamsWithoutAPositiveFrameRateAreRefused) {
    struct Case {
        uint32_t numerator, denominator;
    } cases[] = {{0, 1}, {25, 0}, {0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.numerator) + "/" + std::to_string(c.denominator));
        TheoraSpec spec = Ramp(2);
        spec.editPacket = [c](int index, std::vector<uint8_t>& packet) {
            if (index != 0) return;
            videofixtures::PutBigEndian32(packet, videofixtures::ID_HEADER_FPS_NUMERATOR, c.numerator);
            videofixtures::PutBigEndian32(packet, videofixtures::ID_HEADER_FPS_DENOMINATOR, c.denominator);
        };
        CapturedReports reports;
        VideoTexture video(Video(spec));
        EXPECT_TRUE(reports.Contains("Cannot upload"));
        ExpectInert(video);
    }
}

// At the highest frame rate a header can state, a frame time is too small to take anything off
// an accumulator of a tenth of a second; playback still runs to the end and stops.
TEST_F(VideoTextureTest, AnExtremeFrameRateStillEndsItsUpdate) {
    VideoTexture video(Video(RampAtTheHighestRate()));
    ASSERT_NE(video._texture, nullptr);
    video.Update(0);
    video.Update(0.1f);
    EXPECT_FALSE(video._playing);
}

// The same rate with an end position two billion frames away: a tenth of a second holds
// 0.1 * 2^32 frames, which are counted at once; playback goes on.
TEST_F(VideoTextureTest, FramesDueByTheMillionAreCountedNotStepped) {
    TheoraSpec spec = RampAtTheHighestRate();
    spec.endGranule = int64_t(0x7ffffff0) << 6;  // the encoder's keyframe shift is 6
    VideoTexture video(Video(spec));
    ASSERT_NE(video._texture, nullptr);
    ASSERT_GT(video._lastFrame, 2000000000);
    video.Update(0);
    video.Update(0.1f);
    EXPECT_TRUE(video._playing);
    EXPECT_EQ(video._currentFrame, 429496736);  // 0.1f is 13421773 / 2^27
    EXPECT_LT(video._timeAccumulator, video._frameTime);
    ExpectNear(Pixel(video, 0, 0), RampGrey(0), 1, "no such frame in the file: the picture stays");
}

// The last frame comes from the end page's granule position, which the file may spoil.
TEST_F(VideoTextureTest, AnEndPositionThatGivesNoFrameCountIsRefused) {
    for (int64_t granule : {int64_t(-1), int64_t(1) << 62}) {
        SCOPED_TRACE(granule);
        TheoraSpec spec = Ramp(2);
        spec.endGranule = granule;
        CapturedReports reports;
        VideoTexture video(Video(spec));
        EXPECT_TRUE(reports.Contains("gives no frame count"));
        ExpectInert(video);
    }
}

TEST(CAnimationTest, SetFrameSelectsGridCells) {
    RectangleTexture texture;
    texture._width = texture._hwWidth = 256;
    texture._height = texture._hwHeight = 128;
    struct Case {
        int first, last, frame;
        int expectedFrame;
        float u1, u2, v1, v2;
    } cases[] = {
        {0, 15, 5, 5, 0.25f, 0.5f, 0.5f, 0.75f},                                              // column 1 of row 1
        {0, 15, 0, 0, 0.0f, 0.25f, 0.75f, 1.0f},                                              // the top left cell
        {0, 15, 15, 15, 0.75f, 1.0f, 0.0f, 0.25f}, {0, 15, 21, 5, 0.25f, 0.5f, 0.5f, 0.75f},  // wraps forward
        {0, 15, -1, 15, 0.75f, 1.0f, 0.0f, 0.25f},                                            // wraps backward
        {2, 5, 7, 3, 0.75f, 1.0f, 0.75f, 1.0f},   // 7 mod 6 = 1, below the first frame: 1 + 2
        {2, 5, -1, 1, 0.25f, 0.5f, 0.75f, 1.0f},  // -1 + 2
        {2, 5, -4, 2, 0.5f, 0.75f, 0.75f, 1.0f},  // -4 + 2, then + 5 - 2 + 1
    };
    for (const Case& c : cases) {
        CAnimation strip;
        strip._texture = &texture;
        strip._width = 64;
        strip._height = 32;
        strip._firstFrame = c.first;
        strip._lastFrame = c.last;
        strip._frameU = 0.25f;
        strip._frameV = 0.25f;
        strip.SetFrame(c.frame);
        SCOPED_TRACE(std::to_string(c.first) + ".." + std::to_string(c.last) + " frame " + std::to_string(c.frame));
        EXPECT_EQ(strip._currentFrame, c.expectedFrame);
        EXPECT_FLOAT_EQ(strip._u1, c.u1);
        EXPECT_FLOAT_EQ(strip._u2, c.u2);
        EXPECT_FLOAT_EQ(strip._v1, c.v1);
        EXPECT_FLOAT_EQ(strip._v2, c.v2);
    }
}

TEST(CAnimationTest, SetFrameRefusesStripsThatFormNoGrid) {
    RectangleTexture texture;
    texture._width = texture._hwWidth = 256;
    texture._height = texture._hwHeight = 128;
    struct Case {
        const char* name;
        bool withTexture;
        int width, last;
    } cases[] = {
        {"no texture", false, 64, 15},
        {"no frame width", true, 0, 15},
        {"frame wider than the picture", true, 300, 15},
        {"no frames", true, 64, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CAnimation strip;
        strip._texture = c.withTexture ? &texture : nullptr;
        strip._width = c.width;
        strip._height = 32;
        strip._lastFrame = c.last;
        strip._currentFrame = 3;
        CapturedReports reports;
        strip.SetFrame(5);
        EXPECT_EQ(reports.Count(), 1u);
        EXPECT_EQ(strip._currentFrame, 3);
    }
}

TEST(CAnimationTest, SetFpsIgnoresRatesThatAreNotPositive) {
    CAnimation animation;
    EXPECT_TRUE(animation._playing);
    EXPECT_EQ(animation._timeAccumulator, -1.0f);
    EXPECT_EQ(animation._step, 1);
    animation.SetFps(25);
    EXPECT_FLOAT_EQ(animation._frameTime, 0.04f);
    animation.SetFps(0);
    animation.SetFps(-5);
    EXPECT_FLOAT_EQ(animation._frameTime, 0.04f);
}

}  // namespace

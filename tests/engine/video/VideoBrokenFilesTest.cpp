#include "support/RenderDeviceFixture.h"

#include "engine/video/VideoFixtures.h"
#include "engine/textures/RectangleTexture.h"
#include "engine/video/VideoTexture.h"

#include <cstdint>
#include <vector>

namespace {

using videofixtures::MakeTheora;
using videofixtures::TheoraSpec;
using videofixtures::Yuv;

// A small deterministic generator, so a failing variant can be made again.
class Lcg {
public:
    explicit Lcg(uint32_t seed) : _state(seed) {}
    uint32_t Next(uint32_t below) {
        _state = _state * 1664525u + 1013904223u;
        return (_state >> 8) % below;
    }

private:
    uint32_t _state;
};

TheoraSpec Sample() {
    TheoraSpec spec;
    spec.width = 40;
    spec.height = 24;
    spec.frames = {Yuv{128, 128, 128}, Yuv{81, 90, 240}, Yuv{200, 40, 60}};
    spec.soundFirst = true;
    return spec;
}

struct Variant {
    std::string name;
    std::string bytes;
};

std::vector<Variant> BrokenVariants() {
    const std::string good = MakeTheora(Sample());
    std::vector<Variant> variants;
    // Cut short anywhere, including inside every page header.
    const size_t stride = good.size() / 60 + 1;
    for (size_t length = 0; length < good.size(); length += stride)
        variants.push_back({"cut at " + std::to_string(length), good.substr(0, length)});
    // Bytes spoilt in the pages: the checksums no longer match.
    Lcg random(12345);
    for (int i = 0; i < 60; ++i) {
        std::string bytes = good;
        const int flips = 1 + int(random.Next(8));
        for (int k = 0; k < flips; ++k) bytes[random.Next(uint32_t(bytes.size()))] = char(random.Next(256));
        variants.push_back({"spoilt bytes " + std::to_string(i), bytes});
    }
    // Bytes spoilt in the packets before paging: the pages are sound, the codec data is not.
    for (int i = 0; i < 60; ++i) {
        TheoraSpec spec = Sample();
        const int target = int(random.Next(6));  // 0..2 the headers, then the first frames
        const uint32_t seed = random.Next(1u << 30);
        spec.editPacket = [target, seed](int index, std::vector<uint8_t>& packet) {
            if (index != target || packet.empty()) return;
            Lcg local(seed);
            const int flips = 1 + int(local.Next(6));
            for (int k = 0; k < flips; ++k) packet[local.Next(uint32_t(packet.size()))] = uint8_t(local.Next(256));
        };
        variants.push_back(
            {"spoilt packet " + std::to_string(target) + " seed " + std::to_string(seed), MakeTheora(spec)});
    }
    TheoraSpec zeroRate = Sample();
    zeroRate.editPacket = [](int index, std::vector<uint8_t>& packet) {
        if (index == 0) videofixtures::PutBigEndian32(packet, videofixtures::ID_HEADER_FPS_NUMERATOR, 0);
    };
    variants.push_back({"zero frame rate", MakeTheora(zeroRate)});
    return variants;
}

class VideoBrokenFilesTest : public ProgramDeviceTest {};

// Every broken file ends in a report or a playable video: no crash, no endless loop, nothing
// written outside the picture (the sanitizers watch the conversion).
TEST_F(VideoBrokenFilesTest, BrokenFilesAreReportedOrPlayed) {
    const std::string good = MakeTheora(Sample());
    {
        VideoTexture video(dir.Write("good.ogv", good));
        ASSERT_NE(video._texture, nullptr) << "the unspoilt sample must load";
    }
    int refused = 0;
    for (const Variant& variant : BrokenVariants()) {
        SCOPED_TRACE(variant.name);
        const std::string path = dir.Write("broken.ogv", variant.bytes);
        CapturedReports reports;
        VideoTexture video(path);
        const bool loaded = video._texture != nullptr;
        EXPECT_EQ(reports.Contains("Cannot upload \"" + path + "\""), !loaded);
        if (loaded) {
            EXPECT_GE(video._frameCount, 1);
            EXPECT_GT(video._frameTime, 0.0f);
        } else {
            ++refused;
        }
        video.ShowFrame(2);
        video.ShowFrame(-1);
        video.Update(0);
        video.Update(0.5f);
        video.Update(1000.0f);
        video.Draw(Point(0, 0));
        video.Reload();
        video.ShowFrame(1);
        if (variant.name == "zero frame rate") {
            EXPECT_FALSE(loaded);
        }
    }
    EXPECT_GT(refused, 60);
}

}  // namespace

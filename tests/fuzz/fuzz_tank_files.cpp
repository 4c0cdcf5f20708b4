#include "FuzzTank.h"

#include <cstdint>
#include <string>

namespace {

// A fish kind of the game's, with its followers (school 1), so every fish plays fish.s.
const char* const kKinds =
    "<Templates><Template templateName='NeonControlTemplate'><FishControl name='Neon' jump='true'>"
    "<animations side='neon_side' front='neon_front' back='neon_back' shadow='neon_shadow'/>"
    "<fishInfo acceleration='60' minPause='2' maxPause='5' minAction='1' minSpeed='60' emotionX='8' emotionY='10' "
    "mouthX='2' mouthY='8' mouseAction='look' school='1.0' race='0.8' curiosity='0.2' maxAngle='40' "
    "turnTime='0.6' distPerAnimation='25'/></FishControl></Template></Templates>";

const char* const kFish =
    "<ZOrderControlState><FishControl name='Neon'/><FishControl name='Neon'/></ZOrderControlState>";

// The part of the input before the n-th form feed (from 0), "" when there is none.
std::string Part(const std::string& input, int n) {
    size_t begin = 0;
    for (int i = 0; i < n; ++i) {
        begin = input.find('\f', begin);
        if (begin == std::string::npos) return std::string();
        ++begin;
    }
    const size_t end = input.find('\f', begin);
    return input.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
}

}  // namespace

// Any bytes as the tank's own files, parted by form feeds: its timers (ini.xml), a fish's line
// script (fish.s) and the tank's line script (all_fishes.s). A tank of two fish and their
// followers is built with them and run for six seconds, so the timers fire and the lines play;
// nothing may crash or hang.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzztank::Prepare();
    fuzztank::LoadTemplatesOnce(kKinds);
    const std::string input(reinterpret_cast<const char*>(data), size);
    fuzztank::WriteText(FuzzFolder() + "ini.xml", Part(input, 0));
    fuzztank::WriteText(FuzzFolder() + "fish.s", Part(input, 1));
    fuzztank::WriteText(FuzzFolder() + "all_fishes.s", Part(input, 2));
    fuzztank::RunTank(kFish, std::string(), 24);
    return 0;
}

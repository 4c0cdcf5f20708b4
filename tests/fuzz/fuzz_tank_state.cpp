#include "FuzzTank.h"

#include <cstdint>
#include <string>

namespace {

// Two fish kinds as the game's templates give them (their pictures are missing, which is
// reported), so stored fish of these names are built and swim.
const char* const kFishKinds =
    "<Templates><Template templateName='GoldfishControlTemplate'><FishControl name='Goldfish' jump='false'>"
    "<animations side='goldfish_side' front='goldfish_front' back='goldfish_back' shadow='goldfish_shadow'/>"
    "<fishInfo acceleration='40' accTime='1.5' minPause='3' maxPause='8' minAction='2' minSpeed='40' emotionX='20' "
    "emotionY='44' mouthX='6' mouthY='34' mouseAction='run_away_on_click' school='0' race='0.5' curiosity='0.6' "
    "study='true' maxAngle='30' turnTime='1.2' distPerAnimation='40'/></FishControl></Template>"
    "<Template templateName='NeonControlTemplate'><FishControl name='Neon' jump='true'>"
    "<animations side='neon_side' front='neon_front' back='neon_back' shadow='neon_shadow'/>"
    "<fishInfo acceleration='60' minPause='2' maxPause='5' minAction='1' minSpeed='60' emotionX='8' emotionY='10' "
    "mouthX='2' mouthY='8' mouseAction='run_away' school='1.0' race='0.8' curiosity='0.2' maxAngle='40' "
    "turnTime='0.6' distPerAnimation='25'/></FishControl></Template></Templates>";

}  // namespace

// Any bytes as the stored state of a player's tank (the variable "1 Aquarium bottom" of
// Storage.xml): the store reads it, the tank scene builds its clients from it, runs a few frames,
// stores it back and the store saves; the saved store reads again without a report, and nothing
// may crash or hang.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzztank::Prepare();
    fuzztank::LoadTemplatesOnce(kFishKinds);
    fuzztank::RunTank(std::string(reinterpret_cast<const char*>(data), size));
    return 0;
}

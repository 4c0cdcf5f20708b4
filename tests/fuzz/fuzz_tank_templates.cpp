#include "FuzzTank.h"

#include <cstdint>
#include <string>

namespace {

// A stored tank of two fish kinds ("A", "B"), a bought plant ("P") and the tank's comfort
// equipment, each installed (switched on at the load).
const char* const kState = "<ZOrderControlState><FishControl name='A'/><FishControl name='B'/>"
                           "<InsertWaterPlantControl item='P'><position x='300' y='100'/></InsertWaterPlantControl>"
                           "</ZOrderControlState>";

std::string Installed() {
    std::string variables;
    for (const char* item :
        {"Thermoregulator", "Compressor1", "Compressor2", "Medic", "Sunlight", "Feed", "AquaFilter"})
        variables += std::string("<Variable name=\"1 ") + item + "\" type=\"int\" value=\"1\"/>";
    return variables;
}

}  // namespace

// Any bytes as a templates file of the tank's kinds, as a modded shop could bring them: the fish
// kinds "AControlTemplate" and "BControlTemplate", the plant "PControlTemplate" and the comfort
// set "1 Comforts". A stored tank of those is built and run; nothing may crash or hang.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzztank::Prepare();
    fuzztank::LoadTemplates(std::string(reinterpret_cast<const char*>(data), size),
        {"AControlTemplate", "BControlTemplate", "PControlTemplate", "1 Comforts"});
    fuzztank::RunTank(kState, Installed(), 8);
    return 0;
}

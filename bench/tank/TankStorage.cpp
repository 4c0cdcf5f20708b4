/*
 * Builds the text of a Storage.xml for one player: a fish list, plants placed by a Mersenne
 * Twister seeded from the caller, an int variable set to 1 for each equipment item, and fixed
 * globals and player flags around them. The generated parts are built as strings first and then
 * spliced into the fixed text.
 */
#include "TankStorage.h"

#include <random>

namespace tankbench {

namespace {

// Two leaders: each brings three followers, so 22 fish of the other kinds make 30.
constexpr int kLeaders = 2;
// With two leaders, the leader branch needs at least 2 * (1 + 3) = 8 fish.
constexpr int kFollowersPerLeader = 3;

const char* const kOtherKinds[] = {"Goldfish", "Angelfish", "Guppy"};
const char* const kPlantKinds[] = {"Fern", "Coral", "Anemone"};
const char* const kEquipment[] = {
    "Sunlight", "Feed", "Thermoregulator", "Compressor1", "Compressor2", "AquaFilter", "Medic"};

}  // namespace

std::string SavedTankStorage(unsigned seed, int fish) {
    // 7 fish give no leaders and 7 others. Only the leaders get lines of their own, so 30 fish
    // write 2 Neon lines and 22 others.
    const int leaders = fish >= kLeaders * (1 + kFollowersPerLeader) ? kLeaders : 0;
    const int others = fish - leaders * (1 + kFollowersPerLeader);
    std::mt19937 random(seed);
    // Both bounds are inclusive.
    const auto between = [&random](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    std::string tank;
    for (int i = 0; i < leaders; ++i) tank += "\t\t\t\t<FishControl name=\"Neon\"/>\n";
    // The kinds cycle through Goldfish, Angelfish and Guppy.
    for (int i = 0; i < others; ++i)
        tank += std::string("\t\t\t\t<FishControl name=\"") + kOtherKinds[i % 3] + "\"/>\n";
    // On the floor, spread over its width; every other anemone mirrored.
    for (int i = 0; i < kPlants; ++i) {
        // Plant i sits near x = 120 + 70i, moved up to 15 either way, so plant 7 lands between 595
        // and 625. Its y falls between 70 and 130. Of i 0 to 7, only 2 meets i % 6 == 2, and it is
        // an Anemone.
        tank += std::string("\t\t\t\t<InsertWaterPlantControl item=\"") + kPlantKinds[i % 3] + "\" x=\"" +
                std::to_string(120 + i * 70 + between(-15, 15)) + "\" y=\"" + std::to_string(between(70, 130)) + "\"" +
                (i % 6 == 2 ? " mirror=\"true\"" : "") + "/>\n";
    }
    std::string variables;
    // Each item becomes a variable named "1 " followed by the item.
    for (const char* item : kEquipment)
        variables += std::string("\t\t<Variable name=\"1 ") + item + "\" type=\"int\" value=\"1\"/>\n";
    // The adjacent literals join at compile time. Adding tank makes the rest of the expression a
    // std::string.
    return "<Storage>\n"
           "\t<Globals>\n"
           "\t\t<Variable name=\"Music Volume\" type=\"float\" value=\"6.000000e-001/0x3F19999A\"/>\n"
           "\t\t<Variable name=\"Sound Volume\" type=\"float\" value=\"7.500000e-001/0x3F400000\"/>\n"
           "\t\t<Variable name=\"isCursorCustom\" type=\"bool\" value=\"true\"/>\n"
           "\t\t<Variable name=\"isFullScreen\" type=\"bool\" value=\"false\"/>\n"
           "\t</Globals>\n"
           "\t<Player name=\"Bench\">\n"
           "\t\t<Variable name=\"1 Aquarium bottom\" type=\"xml\">\n"
           "\t\t\t<ZOrderControlState>\n" +
           tank +
           "\t\t\t</ZOrderControlState>\n"
           "\t\t</Variable>\n" +
           variables +
           "\t\t<Variable name=\"Current Tank\" type=\"string\" value=\"1\"/>\n"
           "\t\t<Variable name=\"New User\" type=\"bool\" value=\"false\"/>\n"
           "\t\t<Variable name=\"inTutorial\" type=\"bool\" value=\"false\"/>\n"
           "\t\t<Variable name=\"inItemBuy\" type=\"bool\" value=\"false\"/>\n"
           "\t\t<Variable name=\"isFullScreen\" type=\"bool\" value=\"false\"/>\n"
           "\t</Player>\n"
           "\t<ActivePlayer name=\"Bench\"/>\n"
           "</Storage>\n";
}

}  // namespace tankbench

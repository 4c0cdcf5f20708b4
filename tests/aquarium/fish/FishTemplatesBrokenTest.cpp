// A broken fish template, as a modded game could bring one: each fault is reported with the file,
// the template, the element and the attribute, and the tank builds the fish and plays on.
#include "aquarium/fish/FishControlTest.h"

#include <cmath>

namespace {

using Lines = std::vector<std::string>;

class FishTemplatesBrokenTest : public FishControlTest {};

TEST_F(FishTemplatesBrokenTest, EachFaultIsReportedWhereItIsAndTheTankPlaysOn) {
    AddFishAnimation("Broken_side", 4, 40);
    const std::string animations = "side='Broken_side' front='Broken_side' back='Broken_side' shadow='Broken_side'";
    const auto changed = [](std::string text, const std::string& what, const std::string& by) {
        text.replace(text.find(what), what.size(), by);
        return text;
    };
    struct Case {
        const char* name;
        std::string animations;
        std::string fishInfo;
        Lines fragments;  // each in one report or its location line
    };
    const std::string info = "element fish/fishInfo, attribute ";
    const Case cases[] = {
        {"a missing speed", animations, changed(FishInfo(), "minSpeed='40'", ""), {info + "\"minSpeed\" is missing"}},
        {"a speed of no number", animations, FishInfo("acceleration='fast'"),
            {info + "\"acceleration\"", "not a number"}},
        {"an absurd turn", animations, FishInfo("turnTime='-1e30' maxAngle='1e30'"), {info + "\"turnTime\""}},
        {"no swim cycle", animations, FishInfo("distPerAnimation='0'"), {info + "\"distPerAnimation\""}},
        {"an unknown answer to the mouse", animations, FishInfo("mouseAction='dance'"), {info + "\"mouseAction\""}},
        {"a missing picture", changed(animations, "side='Broken_side'", "side='nothing'"), FishInfo(), {"nothing"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearReports();
        AddKind("Broken", c.animations, c.fishInfo);
        OpenTank("<FishControl name='Broken'/><FishControl name='Plain'/>");
        TankPlay(10.0f);
        for (const std::string& fragment : c.fragments)
            EXPECT_TRUE(Said(fragment)) << fragment << "\n"
                                        << testing::PrintToString(ReportLines()) << "\n"
                                        << testing::PrintToString(lines.Texts());
        EXPECT_TRUE(Said("kind_Broken.xml"));
        ASSERT_EQ(SceneControl().GetClients().size(), 2u);
        for (size_t i = 0; i < 2; ++i) {
            EXPECT_TRUE(std::isfinite(Fish(i).GetPosition().x)) << i;
            EXPECT_TRUE(std::isfinite(Fish(i).GetPosition().y)) << i;
        }
        LeaveScreen();
    }
}

// Every number of a kind's fishInfo has its finite range: nan, an infinity, 1e30 or a negative
// speed or time is reported at its attribute and held within the range, and the fish swim on
// (nan and -1e30 used to reach the swim phase's conversion to an int).
TEST_F(FishTemplatesBrokenTest, EveryNumberOfAKindIsHeldWithinItsRange) {
    AddFishAnimation("Broken_side", 4, 40);
    const std::string animations = "side='Broken_side' front='Broken_side' back='Broken_side' shadow='Broken_side'";
    const char* const numbers[] = {"acceleration", "accTime", "minPause", "maxPause", "minSpeed", "school", "race",
        "curiosity", "maxAngle", "turnTime", "distPerAnimation"};
    for (const char* value : {"nan", "inf", "-inf", "1e30", "-1e30", "-1"}) {
        SCOPED_TRACE(value);
        ClearReports();
        std::string changes;
        for (const char* name : numbers) changes += std::string(name) + "='" + value + "' ";
        AddKind("Broken", animations, FishInfo(changes));
        OpenTank("<FishControl name='Broken'/><FishControl name='Plain'/>");
        TankPlay(4.0f);
        for (const char* name : numbers)
            EXPECT_TRUE(Said("element fish/fishInfo, attribute \"" + std::string(name) + "\"")) << name;
        ASSERT_EQ(SceneControl().GetClients().size(), 2u);
        for (size_t i = 0; i < 2; ++i) {
            EXPECT_TRUE(std::isfinite(Fish(i).GetPosition().x)) << i;
            EXPECT_TRUE(std::isfinite(Fish(i).GetPosition().y)) << i;
        }
        LeaveScreen();
    }
}

}  // namespace

// The tank's frame: what it updates in which order (the timers, the equipment, the sunlight's
// switch, the clients, a fish's removal of itself), what it draws in which order (the background's
// layers, the rays, the equipment, the filter's place by tank, the clients by depth), and the
// background's cross-fade when the lamp is switched on.
#include "aquarium/scene/TankSceneTest.h"

#include <algorithm>
#include <cmath>

namespace {

using Lines = std::vector<std::string>;

class SceneFrameTest : public TankSceneTest {
protected:
    // Stub fish named by the letters, at x 10, 20, ... with the keys given.
    static std::string Stubs(const std::string& names, const std::vector<float>& keys) {
        std::string xml;
        for (size_t i = 0; i < names.size(); ++i)
            xml += "<StubClientControl name='" + names.substr(i, 1) + "' x='" + std::to_string(10 * (i + 1)) +
                   "' key='" + std::to_string(keys[i]) + "'/>";
        return xml;
    }
    // The names of the clients in the scene's order.
    Lines ClientOrder() {
        Lines names;
        for (const ZOrderControl::ClientPointer& client : SceneControl().GetClients())
            names.push_back(static_cast<StubClientControl*>(client.operator->())->GetName());
        return names;
    }
    // The clients as the last draw drew them.
    Lines DrawnClients() const {
        Lines drawn;
        for (const std::string& piece : DrawnPieces())
            if (piece.compare(0, 7, "client ") == 0) drawn.push_back(piece);
        return drawn;
    }
    // The stub's entries of the journal that end with the word.
    static Lines Journal(const std::string& word) {
        Lines entries;
        for (const std::string& entry : StubClientControl::journal)
            if (entry.size() > word.size() && entry.compare(entry.size() - word.size(), word.size(), word) == 0)
                entries.push_back(entry);
        return entries;
    }
    void InstallEverything(int value) {
        for (const char* variable : kComfortVariables) SetTankInt(variable, value);
    }
};

TEST_F(SceneFrameTest, AFrameUpdatesTheTimersTheEquipmentTheSunlightAndThenTheClients) {
    OpenTank(Stubs("AB", {0.5f, 0.5f}));
    ZOrderControl& scene = SceneControl();
    // Every receiver and client notes how many buy samples have sounded when it is reached.
    const auto buys = [this] {
        const Lines played = PlayedSamples();
        return std::to_string(std::count_if(
            played.begin(), played.end(), [](const std::string& s) { return s.compare(0, 4, "buy_") == 0; }));
    };
    for (const char* name : {"log", "shop"})
        Receiver(name).onMessage = [&, name](const std::string&) {
            StubClientControl::journal.push_back(std::string(name) + " after " + buys() + " buys");
        };
    StubClientControl::onUpdate = [&](StubClientControl& client) {
        StubClientControl::journal.push_back(client.GetName() + (scene.GetSunlightFlare() ? " sees" : " misses") +
                                             " the flare after " + buys() + " buys");
    };
    scene.GetLogTimers().Add("log", "m", 0, false);
    scene.GetShopTimers().Add("shop", "m", 0, false);
    InstallEverything(1);
    Update(0.05f);
    EXPECT_EQ(
        StubClientControl::journal, (Lines{"log after 0 buys", "shop after 7 buys", "A update",
                                        "A sees the flare after 7 buys", "B update", "B sees the flare after 7 buys"}));
    Lines bought;
    for (const std::string& sample : PlayedSamples())
        if (sample.compare(0, 4, "buy_") == 0) bought.push_back(sample);
    EXPECT_EQ(bought,
        (Lines{"buy_sunlight", "buy_feeder", "buy_thermo", "buy_comp1", "buy_comp2", "buy_filter", "buy_medic"}));
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

TEST_F(SceneFrameTest, AFishThatRemovesItselfIsUpdatedInThatFrameAndGoneFromTheNextDraw) {
    OpenTank(Stubs("ABC", {0.5f, 0.5f, 0.5f}));
    ZOrderControl& scene = SceneControl();
    StubClientControl::onUpdate = [&](StubClientControl& client) {
        if (client.GetName() == "A") scene.RemoveFish(&client);
    };
    Frame(0.05f);
    EXPECT_EQ(Journal("update"), (Lines{"A update", "B update", "C update"}));
    EXPECT_EQ(ClientOrder(), (Lines{"B", "C"}));
    EXPECT_EQ(DrawnClients(), (Lines{"client 30", "client 20"}));
    EXPECT_EQ(scene.GetClientCount(), 3) << "a removal leaves the count to the next load";
    EXPECT_EQ(scene.GetFishMap().at("Stub").size(), 3u) << "and the fish map";
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

TEST_F(SceneFrameTest, TheTankDrawsItsPiecesInItsOrderWithTheFilterBehindTheFrontLayerInTankThree) {
    struct Case {
        const char* tank;
        int filter;  // its install value
        Lines drawn;
    };
    const Lines front = {
        "back", "lit", "ray", "front", "comp1", "comp2", "filter", "client 10", "feeder", "thermo", "medic"};
    const Case cases[] = {
        {"1", 2, front},
        {"3", 2, {"back", "lit", "ray", "filter", "front", "comp1", "comp2", "client 10", "feeder", "thermo", "medic"}},
        // Not installed, the filter shows only its lit patch, in front in every tank.
        {"3", 0, front},
    };
    for (const Case& c : cases) {
        SetCurrentTank(c.tank);
        InstallEverything(2);  // installed without a show
        SetTankInt(".tankId. Filter", c.filter);
        OpenTank(Stubs("A", {0.5f}));
        Frame(0.05f);
        EXPECT_EQ(DrawnPieces(), c.drawn) << "tank " << c.tank << ", filter " << c.filter;
    }
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

TEST_F(SceneFrameTest, ClientsAreDrawnFarthestFirstAndEqualKeysKeepTheirOrderFromFrameToFrame) {
    OpenTank(Stubs("ABC", {0.9f, 0.1f, 0.5f}));
    Frame(0.05f);
    EXPECT_EQ(DrawnClients(), (Lines{"client 20", "client 30", "client 10"})) << "0.1, 0.5, then 0.9 on top";
    EXPECT_EQ(ClientOrder(), (Lines{"A", "C", "B"})) << "the sorted order is kept";
    // A falls behind B, then comes level with it again: it stays where the last sort put it.
    StubClientControl::Find("A")->key = 0.05f;
    Frame(0.05f);
    EXPECT_EQ(ClientOrder(), (Lines{"C", "B", "A"}));
    StubClientControl::Find("A")->key = 0.1f;
    for (int frame = 0; frame < 3; ++frame) {
        Frame(0.05f);
        EXPECT_EQ(ClientOrder(), (Lines{"C", "B", "A"})) << "frame " << frame;
        EXPECT_EQ(DrawnClients(), (Lines{"client 10", "client 20", "client 30"})) << "frame " << frame;
    }
}

// A crowded tank (more clients than a sort handles by plain insertion): clients of one depth
// stay in the tank's order, frame after frame.
TEST_F(SceneFrameTest, ACrowdOfEqualDepthsKeepsItsOrder) {
    const std::string names = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmn";
    std::vector<float> keys;
    Lines expected;
    for (size_t i = 0; i < names.size(); ++i) keys.push_back(i % 2 == 0 ? 0.5f : 0.3f);
    for (size_t i = 0; i < names.size(); i += 2) expected.push_back(names.substr(i, 1));
    for (size_t i = 1; i < names.size(); i += 2) expected.push_back(names.substr(i, 1));
    OpenTank(Stubs(names, keys));
    for (int frame = 0; frame < 3; ++frame) {
        Frame(0.05f);
        EXPECT_EQ(ClientOrder(), expected) << "frame " << frame;
    }
}

TEST_F(SceneFrameTest, TheActiveClientIsNotDrawnOverTheBasketOrWhileItIsSold) {
    OpenTank(Stubs("AB", {0.5f, 0.5f}));
    ZOrderControl& scene = SceneControl();
    scene.SetActiveControl(scene.GetClients().front());
    struct Case {
        bool inBasket, beingSold;
        Lines drawn;
    };
    const Case cases[] = {
        {false, false, {"client 20", "client 10"}},
        {true, false, {"client 20"}},
        {false, true, {"client 20"}},
    };
    for (const Case& c : cases) {
        scene.SetInBasket(c.inBasket);
        scene.SetBeingSold(c.beingSold);
        Frame(0.05f);
        EXPECT_EQ(DrawnClients(), c.drawn) << c.inBasket << c.beingSold;
    }
}

TEST_F(SceneFrameTest, MouseEventsReachTheClientsInClientOrder) {
    OpenTank(Stubs("AB", {0.5f, 0.5f}));
    Click(400, 300);
    Lines presses;
    for (const std::string& entry : StubClientControl::journal)
        if (entry != "A move" && entry != "B move") presses.push_back(entry);
    EXPECT_EQ(presses, (Lines{"A down", "B down", "A up", "B up"}));
    ASSERT_GE(StubClientControl::journal.size(), 2u);
    EXPECT_EQ(
        Lines(StubClientControl::journal.begin(), StubClientControl::journal.begin() + 2), (Lines{"A move", "B move"}));
    EXPECT_EQ(SceneControl().GetMousePos(), Point(400, 300));
}

// The lamp switched on: the lit groups of both layers wait 0.55 s, fade in over 0.3 s over the
// unlit ones fading out, and are then drawn lit without the fade.
TEST_F(SceneFrameTest, SwitchingTheLampOnKeepsTheBackgroundUnlitThenCrossFadesItToLit) {
    OpenScene(Scene());
    ZOrderControl& scene = SceneControl();
    Frame(0.05f);
    EXPECT_FALSE(scene.IsSunlightOn());
    SetTankInt(".tankId. Sunlight", 1);
    struct Step {
        float until;     // seconds since the switch
        int lit, unlit;  // alphas of the lit and unlit sprites of each layer, -1 for not drawn
        bool flare;
    };
    const Step steps[] = {
        {0.4f, -1, 255, true},
        {0.7f, 127, 127, true},
        {0.9f, 255, -1, false},
    };
    float elapsed = 0;
    for (const Step& step : steps) {
        TankPlay(step.until - elapsed, 0.05f);
        elapsed = step.until;
        const auto alphaOf = [this](const std::string& name) {
            for (const DrawnQuad& quad : DrawnQuads())
                if (TextureName(quad.texture) == name) return quad.alpha();
            return -1;
        };
        for (const auto& layer : {std::make_pair("lit", "unlit"), std::make_pair("front", "unlitFront")}) {
            EXPECT_NEAR(alphaOf(layer.first), step.lit, 1) << layer.first << " at " << step.until;
            EXPECT_NEAR(alphaOf(layer.second), step.unlit, 1) << layer.second << " at " << step.until;
        }
        EXPECT_EQ(scene.GetSunlightFlare() != nullptr, step.flare) << step.until;
        EXPECT_TRUE(scene.IsSunlightOn()) << "on between frames";
    }
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

}  // namespace

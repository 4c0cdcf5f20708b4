#pragma once
// The fish control's tests: the fish fixture with a line script "fish.s" in the working folder,
// the fish's effects in the effect library, kinds "Plain" (love), "Neon" (a school) and fish
// built by the test in the screen's scene (ProbeFish, its insides open) or by the scene from
// its layout.
//
//   LoadScreen(SceneWith(""));
//   ProbeFish& fish = AddFish("Plain");
//   EXPECT_TRUE(fish.TakeCommand("swim 3..3"));
#include "animation/particles/EffectLibrary.h"
#include "aquarium/fish/FishControl.h"
#include "aquarium/fish/FishTest.h"

#include <string>

// A fish with its insides open to the test.
class ProbeFish : public FishControl {
public:
    using FishControl::FishControl;

    using FishControl::_actionTimer;
    using FishControl::_bodyScale;
    using FishControl::_hearts;
    using FishControl::_idleTime;
    using FishControl::_joinNumber;
    using FishControl::_length;
    using FishControl::_mouthPoint;
    using FishControl::_orders;
    using FishControl::_pendingCount;
    using FishControl::_pillPending;
    using FishControl::_precise;
    using FishControl::_puffs;
    using FishControl::_queue;
    using FishControl::_returnPoint;
    using FishControl::_speed;
    using FishControl::_stateId;
    using FishControl::_studyStartDist;
    using FishControl::_studyStartSpeed;
    using FishControl::_swimFigure;
    using FishControl::_tintPhase;
    using FishControl::_travelled;
    using FishControl::_turnTimer;
    using FishControl::_wishDelay;
    using FishControl::_wobbleX;
    using FishControl::_wobbleY;
    using FishControl::PushState;
    FishPoint& Position() { return FishWay::_position; }
    FishPoint& PointA() { return FishWay::_pointA; }
    FishPoint& PointB() { return FishWay::_pointB; }
    // Puts the fish on a leg from a to b, as a restored fish is.
    void PutOnLeg(const FishPoint& a, const FishPoint& b) {
        FishWay::_position = FishWay::_pointA = a;
        FishWay::_pointB = b;
        BuildCurve(0.0f, 0.0f);
        FishWay::_pointB.z = b.z;
    }
};

class FishControlTest : public FishTest {
protected:
    void SetUp() override {
        FishTest::SetUp();
        dir.Write("fish.s", "- what a fish does when it has nothing else to do\n\nswim 3..3\nswim 4..4\n");
        AddPlainKind("Plain");
        AddPlainKind("Neon", FishInfo("school='1.0' mouseAction='run_away'"));
        AddTexture("bubble_blue", 4, 4, [](int, int) { return 0xFF8080FFu; });
        AddTexture("bubble", 4, 4, [](int, int) { return 0xFF8080FFu; });
        for (const char* net : {"sa4ok", "sa4ok_up", "net", "net_up"})
            AddTexture(net, 20, 10, [](int, int) { return 0xFF806040u; });
        for (const char* colour : {"purple", "red", "green", "blue"})
            for (const char* suffix : {"", "_1", "_2"})
                AddTexture(std::string("cloud_") + colour + suffix, 16, 16, [](int, int) { return 0xFFFFFFFFu; });
        for (const char* icon : {"wish_eat", "wish_medic", "emotion_what", "goldfish_icon"})
            AddTexture(icon, 8, 8, [](int, int) { return 0xFFFFFFFFu; });
        std::string effects = "<Effects>";
        for (const char* name : {"BubblesFishPath", "BreafBubbles", "FastHearts", "LoveIsEffect"})
            effects += std::string("<Effect name='") + name +
                       "'><ParticleSystem numOfParticles='2' lifeInitial='0.2'><Param name='size' initial='3'/>"
                       "</ParticleSystem></Effect>";
        effectLibrary.LoadEffects(dir.Write("fish_effects.xml", effects + "</Effects>"));
    }

    // A fish of the kind built by the test as a client of the screen's scene; restored from state
    // (the inside of "state") when one is given.
    ProbeFish& AddFish(const std::string& kind, const std::string& state = "") {
        const std::string xml = "<FishControl name='" + kind + "'>" +
                                (state.empty() ? "" : "<state " + state + "</state>") + "</FishControl>";
        const ObjectWeakPointer<XmlElement> element(ReadElement(xml).GetElement());
        ObjectSmartPointer<ProbeFish> fish(new ProbeFish(ObjectWeakPointer<Control>(&SceneControl()), element));
        SceneControl().AddClient(fish);
        return *fish.operator->();
    }
    // A state element of a fish swimming from a to b at the given state id.
    static std::string FishState(int stateId, const std::string& extra = "") {
        return "fishSize='0.9' isObject='false' stateId='" + std::to_string(stateId) + "' " + extra +
               "><position x='100' y='300' z='200'/><currentDest x='500' y='300' z='200' angle='0'/>"
               "<oldDest x='100' y='300' z='200' angle='0'/>";
    }
    FishControl& Fish(size_t i) const {
        return dynamic_cast<FishControl&>(*SceneControl().GetClients().at(i).operator->());
    }
};

#pragma once
// The fish's tests: the tank scene's fixture with the depth level table of a fresh run, fish
// kinds registered as templates the test writes, frame animations whose frames tell themselves
// apart by width, and fish whose way the test steers and reads (ProbeWay, ProbeSlave).
//
//   AddPlainKind("Plain");
//   LoadScreen(Scene());
//   ProbeWay fish(Tank(), Kind("Plain"));
//   fish.SetDestination(FishPoint(400, 300, 280), -1, 0, false);
#include "aquarium/scene/TankSceneTest.h"

#include "aquarium/fish/DepthLevelTable.h"
#include "aquarium/fish/FishSlave.h"
#include "aquarium/fish/FishWay.h"
#include "core/xml/model/XmlElement.h"
#include "engine/resources/ResourceManager.h"
#include "gui/support/TestPictures.h"
#include "gui/templates/TemplateLib.h"

#include <string>
#include <vector>

// A fish's way with its insides open to the test.
class ProbeWay : public FishWay {
public:
    ProbeWay(const ObjectWeakPointer<ZOrderControl>& scene, const ObjectWeakPointer<XmlElement>& kind)
        : FishWay(scene, ElementReader(kind)) {}

    using FishTrajectory::UnprojectY;
    float UnprojectY(float screenY) override { return FishTrajectory::UnprojectY(screenY, 1.0f); }
    bool CanChangeDepth() override { return mayChangeDepth; }
    bool IsFree() override { return true; }

    // Starts a leg from A to B as a fish made mid-leg does.
    void PutOnLeg(const FishPoint& a, const FishPoint& b, float endAngle = 0, float startAngle = 0) {
        _position = _pointA = a;
        _pointB = b;
        BuildCurve(endAngle, startAngle);
        _pointB.z = b.z;
    }

    using FishWay::_acceleration;
    using FishWay::_cycles;
    using FishWay::_groupValue;
    using FishWay::_joinNumber;
    using FishWay::_length;
    using FishWay::_maxAngle;
    using FishWay::_mouthPoint;
    using FishWay::_phase;
    using FishWay::_position;
    using FishWay::_queue;
    using FishWay::_speed;
    using FishWay::_stopFlare;
    using FishWay::_swimFigure;
    using FishWay::_travelled;
    using FishWay::_turnShift;
    using FishWay::_turnTimer;
    using FishWay::PlanLeg;

    bool mayChangeDepth = true;
};

// A follower with its insides open to the test.
class ProbeSlave : public FishSlave {
public:
    using FishSlave::FishSlave;

    using FishWay::_followWobble;
    using FishWay::_mouthPoint;
    using FishWay::_queue;
    using FishWay::_speed;
    using FishWay::_turnTimer;
    FishPoint& Position() { return FishWay::_position; }
    FishPoint& PointA() { return FishWay::_pointA; }
    FishPoint& PointB() { return FishWay::_pointB; }
};

class FishTest : public TankSceneTest {
protected:
    void SetUp() override {
        TankSceneTest::SetUp();
        DepthLevelTable::ResetForTests();
    }
    void TearDown() override {
        for (const std::string& name : _templates) TemplateLib::RemoveTemplate(name);
        TankSceneTest::TearDown();
        DepthLevelTable::ResetForTests();
    }

    // An animation "id" of count frames; frame k is width + k pixels wide, so a drawn quad or a
    // frame's rectangle says which frame it is.
    void AddFishAnimation(const std::string& id, int count, int width = 40, int height = 20) {
        for (int k = 0; k < count; ++k) {
            const std::string name = id + std::to_string(k) + ".png";
            dir.Write(name, "");
            testpictures::WritePng(dir.File(name), width + k, height, [](int, int) { return 0xFF808080u; });
        }
        const std::string file = dir.Write("animation_" + id + ".xml",
            "<Resources><Animations><TextureSetAnimation id='" + id + "' start='0' step='1' count='" +
                std::to_string(count) + "'><texture path='" + dir.File(id + "[frameId].png") +
                "' upload='always' storage='disk-preload'/></TextureSetAnimation></Animations></Resources>");
        resourceManager.LoadResourceFile(file);
    }

    // The fishInfo of a plain kind, with the attributes given ("school='1.0'") in place of its own.
    static std::string FishInfo(const std::string& changes = "") {
        std::string info = "<fishInfo " + changes;
        for (const char* pair : {"acceleration='40'", "minPause='1'", "maxPause='2'", "minAction='1'", "minSpeed='40'",
                 "emotionX='10'", "emotionY='5'", "mouthX='-20'", "mouthY='0'", "mouseAction='love'", "school='0'",
                 "race='0'", "curiosity='0'", "maxAngle='45'", "turnTime='1'", "distPerAnimation='30'"}) {
            const std::string name = std::string(pair).substr(0, std::string(pair).find('=') + 1);
            if (changes.find(name) == std::string::npos) info += " " + std::string(pair);
        }
        return info + "/>";
    }
    // The last draw that is no particle (a fish's body, say).
    static DrawnQuad LastBody(const std::vector<DrawnQuad>& quads) {
        for (auto quad = quads.rbegin(); quad != quads.rend(); ++quad)
            if (quad->top - quad->bottom > 8) return *quad;
        ADD_FAILURE() << "no body drawn";
        return DrawnQuad();
    }

    // Registers "<name>ControlTemplate" (in place of one an earlier test left, the sample data's
    // say): the animations element's attributes and a fishInfo.
    void AddKind(const std::string& name, const std::string& animations, const std::string& fishInfo) {
        if (TemplateLib::HasTemplate(name + "ControlTemplate")) TemplateLib::RemoveTemplate(name + "ControlTemplate");
        const std::string file = dir.Write("kind_" + name + ".xml",
            "<Templates><Template templateName='" + name + "ControlTemplate'><fish name='" + name + "'><animations " +
                animations + "/>" + fishInfo + "</fish></Template></Templates>");
        LoadTemplate(file);
        _templates.push_back(name + "ControlTemplate");
    }

    // A kind "name" with four side frames (40.. wide), front and back turns (60.., 80..) and a
    // shadow.
    void AddPlainKind(const std::string& name, const std::string& fishInfo = FishInfo()) {
        AddFishAnimation(name + "_side", 4, 40);
        AddFishAnimation(name + "_front", 4, 60);
        AddFishAnimation(name + "_back", 4, 80);
        AddTexture(name + "_shadow", 8, 4, [](int, int) { return 0x80000000u; });
        AddKind(name,
            "side='" + name + "_side' front='" + name + "_front' back='" + name + "_back' shadow='" + name + "_shadow'",
            fishInfo);
    }

    // A copy of the kind's template, as a fish takes it.
    static ObjectSmartPointer<XmlElement> Kind(const std::string& name) {
        return TemplateLib::CopyTemplate(name + "ControlTemplate", true);
    }
    ObjectWeakPointer<ZOrderControl> Tank() const { return ObjectWeakPointer<ZOrderControl>(&SceneControl()); }

    // A screen with the scene (the fixture's limits) holding the layout's clients, never stored.
    static std::string SceneWith(const std::string& clients, const std::string& attributes = "") {
        return Scene("useStorage='false' " + attributes, "<defaultLayout>" + clients + "<shopState/></defaultLayout>");
    }

private:
    std::vector<std::string> _templates;
};

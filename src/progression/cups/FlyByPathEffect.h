#pragma once
#include "core/math/FPoint.h"
#include "core/object/UsingPointer.h"
#include "engine/resources/Animation.h"
#include "engine/textures/Texture.h"
#include "progression/cups/AngleFollower.h"
#include "progression/cups/CupEffect.h"
#include "progression/cups/FlyByPathPiece.h"

#include <map>
#include <vector>

class ElementReader;
class XmlElement;

// Flies groups of small pictures (or frame animations) along chains of path pieces around a cup.
// Each group releases its items one after another; an item runs through the group's path keys
// (from the second one on) for the effect's time, then every item still flying takes the first
// key, the exit piece, and is done at its end. The effect never ends by itself: its owner drops
// it.
//
//   <cupEffect time="4">
//     <paths>
//       <path n="1" timeMul="1" type="circle" radius="60" xC="0" yC="0"/>
//       <path n="2" timeMul="0.5" type="line" xB="60" yB="0" xE="300" yE="200"/>
//     </paths>
//     <itemsGroup textureId="star" count="5" deltaTime="0.2" pause="0.5">
//       <pathKey n="2" startTime="0" finishTime="1"/>   the exit
//       <pathKey n="1" startTime="0" finishTime="1"/>
//     </itemsGroup>
//   </cupEffect>
class FlyByPathEffect : public CupEffect {
public:
    explicit FlyByPathEffect(const ElementReader& reader);
    explicit FlyByPathEffect(const ObjectWeakPointer<XmlElement>& xe);

    void Update(float dt) override;
    // In the owner's coordinates.
    void Draw() override;

    // What a test or an owner may look at.
    struct Item {
        FPoint position;
        FPoint previousPosition;
        float alpha = 0.0f;
        size_t keyIndex = 1;
        int frame = 0;
        float distance = 0.0f;
        float t = 0.0f;
        bool finished = false;
        float pieceStartTime = 0.0f;
        AngleFollower angle;
    };
    size_t GetGroupCount() const { return _groups.size(); }
    const std::vector<Item>& GetItems(size_t group) const { return _groups[group].items; }

private:
    struct PathKey {
        int n = 0;
        float startTime = 0.0f;
        float finishTime = 0.0f;
        bool notRecalc = false;
    };
    struct Group {
        UsingPointer<Texture> texture;
        UsingPointer<Animation> animation;
        std::vector<PathKey> keys;
        std::vector<Item> items;
    };

    void Read(const ElementReader& reader);
    void UpdateItem(Group& group, size_t index, float dt);
    FlyByPathPiece* FindPiece(int n);

    float _time = 0.0f;
    float _elapsed = 0.0f;
    std::map<int, FlyByPathPiece> _pieces;
    std::vector<Group> _groups;
};

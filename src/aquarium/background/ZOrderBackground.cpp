/*
 * Reads a background template into ordered sprite groups, records where the front layer starts,
 * and advances and draws the groups. LoadTemplate and Load clear everything and look up a
 * template. Read walks the root's children through ReadGroup, and ReadGroup passes each child to
 * ReadSprite. The split index chosen while reading is what Draw uses to separate layer 0 from
 * layer 1. Every shadow sprite gets pointers to the two cyclic values held here, and Update
 * advances those values.
 */
#include "aquarium/background/ZOrderBackground.h"

#include "animation/mesh/Contrajur.h"
#include "animation/mesh/Parus.h"
#include "animation/mesh/Shadow.h"
#include "animation/mesh/Sprite.h"
#include "animation/mesh/Tentenaki.h"
#include "animation/mesh/Waterplant.h"
#include "aquarium/background/SpriteRolShowVariable.h"
#include "aquarium/background/SpriteVariable.h"
#include "aquarium/comfort/TankVariableName.h"
#include "core/math/Math.h"
#include "core/report/ReportContext.h"
#include "core/report/ReportError.h"
#include "core/xml/ElementReader.h"
#include "core/xml/ReadCoordinate.h"
#include "engine/resources/ResourceManager.h"
#include "gui/templates/TemplateLib.h"

namespace {

// An empty id gives a null texture without asking the resource manager.
UsingPointer<Texture> TextureOf(const ElementReader& reader, const std::string& attribute) {
    const std::string id = reader.GetString(attribute);
    if (id.empty()) return UsingPointer<Texture>();
    return UsingPointer<Texture>(resourceManager.GetTexture(id));
}

// The check every name outside the table fails, reported where the element stands.
void ReportUnknown(const ElementReader& child, const std::string& what) {
    ReportContext where([&child, &what] { return child.DescribeLocation(what); });
    ASSERT(false);
}

}  // namespace

ZOrderBackground::ZOrderBackground(const SunlightSource& sunlight) : _sunlight(sunlight) {}

ZOrderBackground::~ZOrderBackground() = default;

void ZOrderBackground::Load() { LoadTemplate(TankVariableName::CurrentTank() + " Background"); }

void ZOrderBackground::LoadTemplate(const std::string& templateName) {
    // Cleared before the lookup, so a missing template leaves no groups and a split of -1, and
    // Draw treats -1 as everything in the back layer.
    _groups.clear();
    _splitIndex = -1;
    ObjectWeakPointer<XmlElement> root = TemplateLib::GetTemplate(templateName);
    if (root == NULL) return;  // reported by the template library
    Read(ElementReader(root));
}

void ZOrderBackground::Read(const ElementReader& root) {
    _groups.clear();
    _splitIndex = -1;
    for (const ElementReader& group : root.GetChildren()) ReadGroup(group);
    // With no "fishZone", every group is in layer 0 and layer 1 is empty.
    if (_splitIndex == -1) _splitIndex = int(_groups.size());
    _tankColor = root.GetColor("color");
}

void ZOrderBackground::ReadGroup(const ElementReader& reader) {
    // A group is bound to the sunlight only when it has a "name" attribute; the value itself is
    // not read here.
    auto group = std::make_unique<BackgroundGroup>(reader.Has("name") ? &_sunlight : nullptr);
    for (const ElementReader& child : reader.GetChildren()) {
        const std::string name = child.GetName();
        // Children of "else" go to the group's unlit list; a name there that no sprite has is
        // reported separately.
        if (name == "else") {
            for (const ElementReader& unlit : child.GetChildren())
                if (!ReadSprite(unlit, *group, true)) ReportUnknown(unlit, "no unlit sprite has this name");
        } else if (name == "fishZone") {
            // The count of groups pushed so far, so the group that holds the marker is itself the
            // first of layer 1. Example: a marker in the second group gives 1, so the first group
            // is the back layer and the rest are the front. If several groups hold a marker, the
            // last one wins.
            _splitIndex = int(_groups.size());
        } else if (!ReadSprite(child, *group, false)) {
            ReportUnknown(child, "no background sprite has this name");
        }
    }
    _groups.push_back(std::move(group));
}

bool ZOrderBackground::ReadSprite(const ElementReader& child, BackgroundGroup& group, bool unlit) {
    const std::string name = child.GetName();
    std::unique_ptr<BaseSprite> sprite;
    if (name == "sprite") {
        sprite = std::make_unique<Sprite>(TextureOf(child, "textureId"));
    } else if (name == "waterplant") {
        sprite = std::make_unique<Waterplant>(TextureOf(child, "textureId"), child.GetFloat("shift"));
    } else if (name == "tentenaki") {
        sprite = std::make_unique<Tentenaki>(TextureOf(child, "textureId"), child.GetFloat("shift"));
    } else if (name == "contrajur") {
        sprite = std::make_unique<Contrajur>(TextureOf(child, "textureId"), child.GetInt("cols"));
    } else if (name == "spriteVariable") {
        // Inside "else" the variable is named by "eName", so one element can follow two names.
        sprite =
            std::make_unique<SpriteVariable>(TextureOf(child, "textureId"), child.GetString(unlit ? "eName" : "name"));
    } else if (name == "SpriteRolShowVariable" && !unlit) {
        sprite = std::make_unique<SpriteRolShowVariable>(
            TextureOf(child, "textureId"), TextureOf(child, "maskId"), child.GetString("name"));
    } else if (name == "shadow") {
        // Every shadow gets the same two cycle addresses, so all shadows drift together.
        sprite = std::make_unique<Shadow>(TextureOf(child, "textureId"), &_shadowA, &_shadowB, child.GetFloat("shift"));
    } else if (name == "parus") {
        sprite = std::make_unique<Parus>(TextureOf(child, "textureId"), child.GetFloat("shift"));
    } else {
        return false;
    }
    // Position is read the same way for every kind, after the sprite is built.
    sprite->x = ReadCoordinate(child, "x");
    sprite->y = ReadCoordinate(child, "y");
    if (unlit)
        group.AddUnlit(std::move(sprite));
    else
        group.AddMain(std::move(sprite));
    return true;
}

void ZOrderBackground::Update(float dt) {
    // Two independent paces, so the shadows drift irregularly.
    _shadowA.Update(Math::random(2.0f) * dt);
    _shadowB.Update(Math::random(2.0f) * dt);
    // Each group decides which of its sprites advance.
    for (auto& group : _groups) group->Update(dt);
}

void ZOrderBackground::Draw(int layer) {
    // Before the first load everything would be the back layer.
    const size_t split = _splitIndex < 0 ? _groups.size() : size_t(_splitIndex);
    size_t from = 0, to = 0;
    if (layer == 0) {
        to = split;
    } else if (layer == 1) {
        from = split;
        to = _groups.size();
    } else {
        // A layer other than 0 or 1 is asserted and draws nothing.
        ASSERT(false);
        return;
    }
    // The bound on size also keeps a split that lies past the end from indexing out of range.
    for (size_t k = from; k < to && k < _groups.size(); ++k) _groups[k]->Draw();
}

/*
 * Turns one layer element of a plant into drawable state and runs it each frame. The constructor
 * picks the kind from the element name, loads the picture, and builds whatever that kind uses:
 * meshes, oscillators, flare, visibility or effect settings. Update moves that state, Draw applies
 * it around the meshes, and GetRight, GetTop and HitTest give the plant its size and hits.
 * meshes[0] exists for every kind but Effect; meshes[1] exists only for Mesh.
 */
#include "aquarium/plants/WaterPlantLayer.h"

#include "animation/effects/ParticleEffectHolder.h"
#include "core/math/FPoint.h"
#include "core/math/Math.h"
#include "core/math/Vector3.h"
#include "core/report/ReportContext.h"
#include "core/report/ReportError.h"
#include "core/xml/ElementReader.h"
#include "core/xml/ReadCoordinate.h"
#include "core/xml/model/XmlElement.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderScopes.h"
#include "gui/pictures/PictureLookup.h"

#include <algorithm>

namespace {

const EnumName<WaterPlantLayer::Kind> kKinds[] = {
    {"mesh", WaterPlantLayer::Kind::Mesh},
    {"rotation", WaterPlantLayer::Kind::Rotation},
    {"flare", WaterPlantLayer::Kind::Flare},
    {"static", WaterPlantLayer::Kind::Static},
    {"alpha", WaterPlantLayer::Kind::Alpha},
    {"onFishEffect", WaterPlantLayer::Kind::Effect},
};

// The ranges of a layer's numbers (a plant's template may come from a modded shop): times in
// seconds up to an hour; a sway of up to a screen; a grid of at most this many cells a side,
// each node of which sways on an oscillator of its own; a pace up to a hundred times.
constexpr float kLongestTime = 3600.0f;
constexpr float kMostShift = 800.0f;
constexpr int kMostMeshCells = 64;
constexpr float kMostTimeFactor = 100.0f;

// Fog on for one picture of the plant; off again after it.
class FogOn {
public:
    // Every picture kind but Flare draws inside one of these, so fog is on only for that draw.
    FogOn() { Render::device.SetFogEnable(true); }
    ~FogOn() { Render::device.SetFogEnable(false); }
    FogOn(const FogOn&) = delete;
    FogOn& operator=(const FogOn&) = delete;
};

}  // namespace

WaterPlantLayer::WaterPlantLayer(const ElementReader& reader) {
    const std::string name = reader.GetName();
    bool known = false;
    for (const auto& entry : kKinds)
        if (name == entry.name) {
            kind = entry.value;
            known = true;
        }
    if (!known) {
        ReportContext where([&reader] {
            return reader.DescribeLocation("a plant's layer is mesh, rotation, flare, static, alpha or onFishEffect");
        });
        ReportAssertionFailed("false", __FILE__, __LINE__);
    }
    textureId = reader.GetStringOrDef("textureId", "");
    std::string pictureAttribute = "textureId";
    // A layer without textureId may give maskId instead; it is then a mask, which the plant's hit
    // test uses but never draws.
    if (textureId.empty() && reader.Has("maskId")) {
        textureId = reader.GetString("maskId");
        pictureAttribute = "maskId";
        mask = true;
    }
    if (!textureId.empty()) texture = UsingPointer<Texture>(LookUpTexture(reader, pictureAttribute, textureId));
    // Scales the layer's time in the plant's Update: 0 stops it, 2 doubles its pace, and 1 applies
    // when the attribute is absent.
    timeFactor = reader.GetFloatInRangeOrDef("timeMult", 0.0f, kMostTimeFactor, 1.0f);
    switch (kind) {
        case Kind::Mesh:
            ReadMesh(reader);
            break;
        case Kind::Rotation:
            ReadRotation(reader);
            break;
        case Kind::Flare:
            AddWholeMesh();
            flare = std::make_unique<FlarePosition>(ObjectWeakPointer<XmlElement>(reader.GetElement()));
            break;
        case Kind::Static:
            AddWholeMesh();
            break;
        case Kind::Alpha:
            AddWholeMesh();
            visibility = std::make_unique<PlantVisibility>(reader);
            break;
        case Kind::Effect:
            effectName = reader.GetString("name");
            minPause = reader.GetFloatInRangeOrDef("minPause", 0.0f, kLongestTime, 3600.0f);
            maxPause = reader.GetFloatInRangeOrDef("maxPause", 0.0f, kLongestTime, 3600.0f);
            actionTime = reader.GetFloatInRangeOrDef("actionTime", 0.0f, kLongestTime, 0.0f);
            break;
    }
    x = ReadCoordinate(reader, "x");
    y = ReadCoordinate(reader, "y");
    mirror = reader.GetBoolOrDef("mirror", false);
    skipMirrorX = reader.GetIntOrDef("skipMirrorX", NO_SKIP_MIRROR_X);
}

int WaterPlantLayer::GetTextureWidth() const { return texture == NULL ? 0 : texture->GetRectangle().width; }

int WaterPlantLayer::GetTextureHeight() const { return texture == NULL ? 0 : texture->GetRectangle().height; }

void WaterPlantLayer::AddWholeMesh() { meshes.push_back(std::make_unique<TextureMesh>(texture, 1, 1, 1.0f, 1.0f)); }

// The grid above the static line sways; the strip below it stands. A node sways the more the
// higher it stands, and not at all in the grid's lower part as high as the static line itself.
void WaterPlantLayer::ReadMesh(const ElementReader& reader) {
    angle = reader.Has("angle") ? float(reader.GetIntInRange("angle", -360, 360)) : 0.0f;
    bottomStaticLine = reader.GetInt("bottomStaticLine");
    // The grid's cells: every node sways with an oscillator of its own.
    const int columns = reader.GetIntInRange("meshWidth", 1, kMostMeshCells);
    const int rows = reader.GetIntInRange("meshHeight", 1, kMostMeshCells);
    maxShift = reader.GetFloatInRange("maxShift", -kMostShift, kMostShift);
    const int h = GetTextureHeight();
    // A static line at or above the picture's top leaves no grid to sway (and would divide by 0).
    bool swaying = true;
    // A line outside the picture is reported, and every node then gets 0 sway.
    if (texture != NULL && (bottomStaticLine < 0 || bottomStaticLine >= h)) {
        reader.ReportFault("bottomStaticLine", "0 <= bottomStaticLine && bottomStaticLine < texture height");
        swaying = false;
    }
    // The static line is clamped to the picture (-10 becomes 0, and 250 on a picture 200 high
    // becomes 200); line is the same value as a fraction of the height.
    const float b = float(std::max(0, std::min(bottomStaticLine, h)));
    const float line = h > 0 ? b / float(h) : 0.0f;
    // meshes[0] is the swaying grid over the fraction from line to 1, and meshes[1] is a single
    // still cell over 0 to line; Update and Draw rely on this order.
    meshes.push_back(std::make_unique<TextureMesh>(texture, columns, rows, 0.0f, 1.0f, line, 1.0f));
    meshes.push_back(std::make_unique<TextureMesh>(texture, 1, 1, 0.0f, 1.0f, 0.0f, line));
    TextureMesh& grid = *meshes[0];
    // One oscillator per grid node, so (columns + 1) by (rows + 1).
    oscillators.assign(size_t(grid.GetColumns() + 1), std::vector<Oscillator>(size_t(grid.GetRows() + 1)));
    for (int i = 0; i <= grid.GetColumns(); ++i)
        for (int j = 0; j <= grid.GetRows(); ++j) {
            const FPoint p = grid.GetGridPoint(i, j);
            const float a = swaying && p.GetY() > b ? maxShift * Math::sqrt((p.GetY() - b) / (float(h) - b)) : 0.0f;
            Oscillator& o = oscillators[size_t(i)][size_t(j)];
            o.Init(a, a, 0.0f, Math::PI / 2);
            grid.GetPosition(i, j) = p + o.GetOffset();
        }
}

void WaterPlantLayer::ReadRotation(const ElementReader& reader) {
    pivot = Point(ReadCoordinate(reader, "pivotX"), ReadCoordinate(reader, "pivotY"));
    maxShift = reader.GetFloatInRange("maxShift", -kMostShift, kMostShift);
    cyclic = reader.GetBool("cyclic");
    AddWholeMesh();
    oscillators.assign(1, std::vector<Oscillator>(1));
    oscillators[0][0].Init(cyclic ? 0.0f : maxShift, 0.0f, Math::PI / 6, Math::PI / 2);
    angle = 0.0f;
}

void WaterPlantLayer::Update(float dt) {
    switch (kind) {
        case Kind::Mesh: {
            TextureMesh& grid = *meshes[0];
            for (size_t i = 0; i < oscillators.size(); ++i)
                for (size_t j = 0; j < oscillators[i].size(); ++j) {
                    Oscillator& o = oscillators[i][j];
                    o.Update(dt);
                    // Each node is set from its rest point every frame, so offsets never pile up;
                    // the vertical sway is 0.3 of the oscillator's.
                    grid.GetPosition(int(i), int(j)) =
                        grid.GetGridPoint(int(i), int(j)) + FPoint(o.offsetX, 0.3f * o.offsetY);
                }
            break;
        }
        case Kind::Rotation: {
            Oscillator& o = oscillators[0][0];
            o.Update(dt);
            // Cyclic: the angle grows by a random speed within the oscillator's range times
            // maxShift times dt, so the layer keeps turning; otherwise the angle follows the
            // oscillator's offset.
            if (cyclic)
                angle += Math::randomRange(o.speedMin, o.speedMax) * maxShift * dt;
            else
                angle = o.offsetX;
            break;
        }
        case Kind::Flare:
            flare->Update(dt);
            break;
        case Kind::Alpha:
            visibility->Update(dt);
            break;
        case Kind::Static:
        // Static and effect layers have nothing to advance; an effect runs in its holder.
        case Kind::Effect:
            break;
    }
}

void WaterPlantLayer::Draw(ParticleEffectHolder& triggered) {
    RenderDevice& device = Render::device;
    switch (kind) {
        case Kind::Flare: {
            // Additive blend; the alpha sin(pi * position) is 0 at positions 0 and 1, and 1 at
            // 0.5.
            BlendScope add(device, BlendMode::Add);
            AlphaScope flash(device, Math::sin(Math::PI * flare->GetPosition()));
            meshes[0]->Draw();
            break;
        }
        case Kind::Alpha: {
            FogOn fog;
            AlphaScope fade(device, visibility->GetAlpha());
            meshes[0]->Draw();
            break;
        }
        case Kind::Rotation: {
            FogOn fog;
            device.Rotate(Vector3(0, 0, 1), angle);
            // Rotates about the pivot: the plant has placed the layer at x, y, and this shift puts
            // the picture's pivot point there.
            device.Translate(float(-pivot.x), float(-pivot.y), 0);
            meshes[0]->Draw();
            break;
        }
        case Kind::Effect: {
            FogOn fog;
            // A layer holding a looping effect draws only that effect; any other effect layer
            // draws every triggered effect of the plant.
            if (ParticleEffect* effect = runningEffect.Get())
                effect->Draw();
            else
                triggered.DrawAll();
            break;
        }
        case Kind::Static: {
            FogOn fog;
            meshes[0]->Draw();
            break;
        }
        case Kind::Mesh: {
            FogOn fog;
            device.Rotate(Vector3(0, 0, 1), angle);
            // The still strip is drawn first, then the grid, shifted by bottomStaticLine.
            meshes[1]->Draw();
            device.Translate(0, float(bottomStaticLine), 0);
            meshes[0]->Draw();
            break;
        }
    }
}

bool WaterPlantLayer::GetRight(float& right) const {
    switch (kind) {
        case Kind::Mesh:
        case Kind::Static:
            right = float(GetTextureWidth() + x);
            return true;
        // Rotation counts from its pivot, which sits at x (width 80, pivot 40 and x 100 give 140);
        // flare, alpha and effect layers give no edge and return false.
        case Kind::Rotation:
            right = float(GetTextureWidth() - pivot.x + x);
            return true;
        default:
            return false;
    }
}

bool WaterPlantLayer::GetTop(float& top) const {
    switch (kind) {
        case Kind::Rotation:
            // A rotation layer counts half its picture height; every kind but effect reports a
            // top.
            top = float(GetTextureHeight()) / 2 + float(y);
            return true;
        case Kind::Effect:
            return false;
        default:
            top = float(GetTextureHeight() + y);
            return true;
    }
}

bool WaterPlantLayer::HitTest(int px, int py) const {
    if (texture == NULL) return false;
    if (kind == Kind::Rotation) {
        // The point is taken relative to the layer, turned back by the layer's angle and moved by
        // the pivot into picture coordinates; other kinds, a swaying mesh included, are tested
        // unmoved.
        const FPoint q = FPoint(float(px - x), float(py - y)).Rotated(-angle * Math::PI / 180);
        return texture->IsOpaque(int(q.GetX()) + pivot.x, int(q.GetY()) + pivot.y);
    }
    return texture->IsOpaque(px - x, py - y);
}

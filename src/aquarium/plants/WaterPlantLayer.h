#pragma once
#include "animation/effects/ParticleEffectHandle.h"
#include "aquarium/plants/PlantVisibility.h"
#include "core/math/Oscillator.h"
#include "core/math/Point.h"
#include "core/motion/FlarePosition.h"
#include "core/object/UsingPointer.h"
#include "engine/textures/Texture.h"
#include "engine/textures/TextureMesh.h"

#include <memory>
#include <string>
#include <vector>

class ElementReader;
class ParticleEffectHolder;

// One picture (or one particle effect) of a water plant with its own kind of motion, read from
// one child of the plant's "layers" or "mirrored":
// - mesh: a grid whose nodes sway, more the higher they stand above the static line at the foot;
// - rotation: the picture turns about its pivot, swinging or round and round (cyclic);
// - flare: the picture flashes now and then, added to what lies under it;
// - static: the picture as it is;
// - alpha: the picture fades in and out (PlantVisibility);
// - effect ("onFishEffect"): where the plant's particle effect plays.
// A layer with "maskId" in place of "textureId" is never drawn; its picture only takes part in
// the plant's hit test.
struct WaterPlantLayer {
    enum class Kind { Mesh, Rotation, Flare, Static, Alpha, Effect };

    // Reads the element (its name is the kind); an unknown name is reported and read as a static
    // picture.
    explicit WaterPlantLayer(const ElementReader& reader);

    // One step of the layer's own motion, dt already scaled by the time factor.
    void Update(float dt);
    // The picture in the layer's place (the caller has moved to the layer's offset and mirrored
    // it); an effect layer draws its running effect, or else the plant's triggered ones.
    void Draw(ParticleEffectHolder& triggered);
    // How far the layer reaches right of the plant's left edge and above its ground line, in
    // unscaled units; false for a layer that does not count (flare, alpha and effects for the
    // width, effects for the height).
    bool GetRight(float& right) const;
    bool GetTop(float& top) const;
    // The picture's opacity at (x, y) of the plant's unscaled picture space (the ground line
    // added), this layer's offset still to be taken off.
    bool HitTest(int x, int y) const;

    int GetTextureWidth() const;
    int GetTextureHeight() const;

    Kind kind = Kind::Static;
    std::vector<std::unique_ptr<TextureMesh>> meshes;  // mesh: the moving grid, then the static part
    std::vector<std::vector<Oscillator>> oscillators;  // mesh: [column][row]; rotation: one
    std::string textureId;
    UsingPointer<Texture> texture;
    bool mask = false;
    float timeFactor = 1.0f;
    int x = 0;
    int y = 0;
    bool mirror = false;
    int skipMirrorX = NO_SKIP_MIRROR_X;
    int bottomStaticLine = 0;
    float maxShift = 0.0f;
    float angle = 0.0f;  // degrees
    Point pivot;
    bool cyclic = false;
    std::unique_ptr<FlarePosition> flare;
    std::unique_ptr<PlantVisibility> visibility;
    // The effect layer's plant effect: its name, the delay of the "action" after a start.
    std::string effectName;
    float minPause = 3600.0f;
    float maxPause = 3600.0f;
    float actionTime = 0.0f;
    // The plant's looping effect, when this layer started one.
    ParticleEffectHandle runningEffect;

    static constexpr int NO_SKIP_MIRROR_X = -10000;

private:
    void ReadMesh(const ElementReader& reader);
    void ReadRotation(const ElementReader& reader);
    void AddWholeMesh();
};

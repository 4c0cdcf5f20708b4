#pragma once
// The floor the tank's frame is measured against: what a tank of the same size must compute and
// submit every frame, held in flat arrays and drawn through the game's render device. Each fish
// walks the legs of its way towards a point, wobbles, is projected into the tank's depth, fogged
// by it, sorted back to front and drawn (body and shadow) through an affine product of its own;
// the plants' layers sway about their pivots; the two caustic bands are meshes whose vertices
// move every frame; the bubbles are particles that rise and fade. Over the scene it draws what
// the tank screen draws around it (FlatTankScreen). Nothing is looked up, nothing allocated, no
// message is sent: the arithmetic and the device calls alone.
#include "FlatTankScreen.h"

#include "core/math/Color.h"
#include "engine/render/OldTexture.h"

#include <cstdint>
#include <vector>

namespace tankbench {

class FlatTank {
public:
    // Uploads its pictures through the render device, whose context must be current; the
    // screen's pictures are the game's, which the open tank screen has loaded.
    FlatTank(uint32_t seed, int swimmers, int plants, int particles);
    ~FlatTank();
    FlatTank(const FlatTank&) = delete;
    FlatTank& operator=(const FlatTank&) = delete;

    // One frame of dt seconds: the update, then the draw, shown as the game shows a frame.
    void Frame(float dt);

private:
    struct Fish {
        float x, y, z;              // tank coordinates: across, up, depth (0 front .. 1 back)
        float toX, toY, toZ;        // the end of the current leg
        float speed, phase, angle;  // units a second; swim cycle; heading in degrees
        int picture;
    };
    struct Layer {
        float x, y, pivotX, pivotY, phase, maxShift;
        int picture;
    };
    struct Particle {
        float x, y, vx, vy, life, size;
    };
    struct MeshVertex {
        float x, y, u, v;
        Color light;
    };

    float Random();
    void NextLeg(Fish& fish);
    void Update(float dt);
    void Draw();
    void DrawAffine(
        const OldTexture& picture, float a, float b, float c, float d, float tx, float ty, float w, float h);

    uint32_t _seed;
    float _time = 0;
    std::vector<Fish> _fish;
    std::vector<int> _order;
    std::vector<Layer> _layers;
    std::vector<Particle> _particles;
    std::vector<MeshVertex> _mesh;
    OldTexture _pictures[4];
    FlatTankScreen _screen;
};

}  // namespace tankbench

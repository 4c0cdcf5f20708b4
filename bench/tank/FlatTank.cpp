/*
 * Runs a benchmark tank scene held in flat arrays and drawn through the render device. The
 * constructor builds four soft disc pictures and seeds the fish, plant layers and bubbles from one
 * pseudo-random sequence. Frame runs Update, the screen's update, then Draw. Update moves every
 * object and refills two pieces of state that Draw reads: the back-to-front `_order` and the
 * caustic vertices in `_mesh`. Each Random call advances `_seed`, so the same seed and call order
 * always give the same scene.
 */
#include "FlatTank.h"

#include "core/math/Vector3.h"
#include "engine/images/SharedImageBuffer.h"
#include "engine/render/RenderDevice.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace tankbench {

namespace {

constexpr int kPictureSize = 64;
constexpr int kLayersPerPlant = 3;
// The caustic bands: two meshes of kColumns x kRows cells.
constexpr int kBands = 2;
constexpr int kColumns = 16;
constexpr int kRows = 4;
constexpr float kDegrees = 3.14159265f / 180.0f;
// The tank's box, as the sample tank's scene gives it.
constexpr float kMinX = 60, kMaxX = 740, kMinY = 40, kMaxY = 520;

// Takes alpha first and passes it to Color last; each channel is clamped to 0..1 and rounded, e.g.
// 0.35 gives 89.25 + 0.5, truncated to 89.
Color Shade(float a, float r, float g, float b) {
    const auto byte = [](float v) { return uint8_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return Color(byte(r), byte(g), byte(b), byte(a));
}

}  // namespace

FlatTank::FlatTank(uint32_t seed, int swimmers, int plants, int particles) : _seed(seed) {
    // Four soft discs, as small game pictures are.
    for (int p = 0; p < 4; ++p) {
        uint32_t* pixels = reinterpret_cast<uint32_t*>(SharedImageBuffer());
        for (int y = 0; y < kPictureSize; ++y)
            for (int x = 0; x < kPictureSize; ++x) {
                // Doubled offsets put the centre between pixels, so x = 0 gives -63 and x = 63
                // gives 63, a symmetric disc.
                const int dx = 2 * x - kPictureSize + 1, dy = 2 * y - kPictureSize + 1;
                const int d2 = dx * dx + dy * dy, r2 = kPictureSize * kPictureSize;
                // Alpha falls linearly with squared distance: at the centre d2 = 2 against r2 =
                // 4096, giving 254; at or past the rim it is 0.
                const uint32_t alpha = d2 >= r2 ? 0 : uint32_t(255 * (r2 - d2) / r2);
                // Alpha goes in the top byte and a colour that differs per picture goes in the low
                // 24 bits.
                pixels[y * kPictureSize + x] = alpha << 24 | (0x40302010u << (p * 2) & 0xFFFFFF);
            }
        OldTexture& picture = _pictures[p];
        picture.image.width = picture.image.height = kPictureSize;
        picture.image.components = 4;
        picture.image.alphaChannel = true;
        Render::device.UploadTexture(picture);
    }
    _fish.resize(size_t(swimmers));
    for (size_t i = 0; i < _fish.size(); ++i) {
        Fish& fish = _fish[i];
        fish.x = kMinX + Random() * (kMaxX - kMinX);
        fish.y = kMinY + Random() * (kMaxY - kMinY);
        fish.z = Random();
        fish.speed = 30 + Random() * 40;
        fish.phase = Random() * 6.28f;
        fish.angle = 0;
        // Bodies use pictures 0 to 2; picture 3 serves as the background and the shadow.
        fish.picture = int(i % 3);
        NextLeg(fish);
        _order.push_back(int(i));
    }
    for (int p = 0; p < plants; ++p) {
        const float x = 120 + p * 70.0f, y = 70 + Random() * 60;
        for (int l = 0; l < kLayersPerPlant; ++l)
            _layers.push_back({x, y + l * 20.0f, 20, 0, Random() * 6.28f, 4 + 8 * Random(), 3});
    }
    _particles.resize(size_t(particles));
    // Bubbles start with zero life, so the first Update respawns each one and Draw skips them
    // until then.
    for (Particle& particle : _particles) particle = {kMinX + Random() * (kMaxX - kMinX), kMinY, 0, 0, 0, 0};
    _mesh.resize(size_t(kBands) * (kColumns + 1) * (kRows + 1));
}

FlatTank::~FlatTank() {
    for (OldTexture& picture : _pictures) Render::device.ReleaseTexture(picture);
}

// Linear congruential step; the top 24 bits over 2^24 give a value in [0, 1) that a float holds
// exactly.
float FlatTank::Random() {
    _seed = _seed * 1664525u + 1013904223u;
    return float(_seed >> 8) / float(1u << 24);
}

void FlatTank::NextLeg(Fish& fish) {
    fish.toX = kMinX + Random() * (kMaxX - kMinX);
    fish.toY = kMinY + Random() * (kMaxY - kMinY);
    fish.toZ = Random();
}

void FlatTank::Update(float dt) {
    _time += dt;
    for (Fish& fish : _fish) {
        // The leg: straight on to its end at the fish's speed, turning the heading towards it.
        const float dx = fish.toX - fish.x, dy = fish.toY - fish.y, dz = fish.toZ - fish.z;
        // Depth is weighted by 100, so 0.01 of depth counts like one unit across.
        const float distance = std::sqrt(dx * dx + dy * dy + dz * dz * 10000.0f);
        // Within 2 units the fish takes a new leg and does not move this frame.
        if (distance < 2.0f) {
            NextLeg(fish);
            continue;
        }
        // The step is capped at 1 so the fish never overshoots its end: speed 50, dt 0.1 and
        // distance 20 give 0.25.
        const float step = std::min(1.0f, fish.speed * dt / distance);
        fish.x += dx * step;
        fish.y += dy * step;
        fish.z += dz * step;
        // fabs makes the heading ignore left or right; Draw mirrors the body by the leg's
        // direction instead.
        const float heading = std::atan2(dy, std::fabs(dx)) / kDegrees;
        // Eases the heading towards its clamped target; dt * 2 is capped at 1, so a long frame
        // reaches the target at once.
        fish.angle += (std::clamp(heading, -35.0f, 35.0f) - fish.angle) * std::min(1.0f, dt * 2.0f);
        fish.phase += dt * fish.speed / 30.0f;
    }
    // Back to front: the deepest first.
    std::sort(_order.begin(), _order.end(), [this](int a, int b) { return _fish[a].z > _fish[b].z; });
    for (Layer& layer : _layers) layer.phase += dt * 1.3f;
    for (Particle& particle : _particles) {
        particle.life -= dt;
        if (particle.life <= 0) {
            // Respawns near the bottom with a sideways drift of ±5, a rise of 30 to 70, a life of
            // 2 to 4 s and a size of 4 to 10.
            particle = {kMinX + Random() * (kMaxX - kMinX), kMinY + Random() * 40, (Random() - 0.5f) * 10,
                30 + Random() * 40, 2 + Random() * 2, 4 + Random() * 6};
            continue;
        }
        particle.vx += (Random() - 0.5f) * 20 * dt;
        particle.x += particle.vx * dt;
        particle.y += particle.vy * dt;
    }
    // The caustic bands' vertices scroll and ripple.
    for (int band = 0; band < kBands; ++band) {
        const float top = band == 0 ? 560.0f : 220.0f, height = band == 0 ? 220.0f : 180.0f;
        const float scroll = (band == 0 ? -0.05f : 0.04f) * _time;
        for (int row = 0; row <= kRows; ++row)
            for (int column = 0; column <= kColumns; ++column) {
                // Vertex index within the band's 17 x 5 grid: band 1, row 0, column 0 is (5) * 17
                // = 85.
                MeshVertex& v = _mesh[(size_t(band) * (kRows + 1) + row) * (kColumns + 1) + column];
                const float across = float(column) / kColumns, down = float(row) / kRows;
                v.x = 100 + across * 600 + 6 * std::sin(_time * 1.7f + row + column * 0.5f);
                v.y = top - down * height;
                v.u = across + scroll;
                v.v = down;
                // Alpha is sin(down·π) · 0.35: zero on the top and bottom rows and 89 on the
                // middle row.
                v.light = Shade(0.35f * std::sin(down * 3.14159265f), 1, 1, 1);
            }
    }
}

void FlatTank::DrawAffine(
    const OldTexture& picture, float a, float b, float c, float d, float tx, float ty, float w, float h) {
    Render::device.BindTexture(picture);
    const float hw = w / 2, hh = h / 2;
    // Applies the 2x2 matrix [a b; c d] to the quad's corner offsets about its centre, then
    // translates by (tx, ty).
    const auto corner = [&](float x, float y) { return Vector3(a * x + b * y + tx, c * x + d * y + ty, 0); };
    Render::device.DrawTexturedQuad(corner(-hw, -hh), corner(hw, -hh), corner(hw, hh), corner(-hw, hh), 0, 1, 0, 1);
}

void FlatTank::Draw() {
    RenderDevice& device = Render::device;
    device.BeginScene();
    device.Begin2D();
    device.SetAlphaBlend(true);
    device.SetBlendMode(BlendMode::Alpha);
    device.BindTexture(_pictures[3]);
    device.DrawTexturedRect(Rect(0, 0, 800, 600), 0, 1, 0, 1);
    // The caustics: a quad per cell with the light of its corners, added to the background.
    device.SetBlendMode(BlendMode::Add);
    device.BindTexture(_pictures[2]);
    for (int band = 0; band < kBands; ++band)
        for (int row = 0; row < kRows; ++row)
            for (int column = 0; column < kColumns; ++column) {
                // The cell's corners are v[0], its right neighbour v[1], the vertex below
                // v[kColumns + 1] and the one below right v[kColumns + 2]; row < kRows keeps them
                // inside the band.
                const MeshVertex* v = &_mesh[(size_t(band) * (kRows + 1) + row) * (kColumns + 1) + column];
                const MeshVertex& a = v[0];
                const MeshVertex& b = v[1];
                const MeshVertex& c = v[kColumns + 2];
                const MeshVertex& d = v[kColumns + 1];
                device.DrawQuad(Vector3(a.x, a.y, 0), Vector3(b.x, b.y, 0), Vector3(c.x, c.y, 0), Vector3(d.x, d.y, 0),
                    a.light, b.light, c.light, d.light, a.u, b.u, a.v, d.v);
            }
    device.SetBlendMode(BlendMode::Alpha);
    for (const Layer& layer : _layers) {
        const float turn = std::sin(layer.phase) * layer.maxShift * kDegrees;
        const float cs = std::cos(turn), sn = std::sin(turn);
        DrawAffine(_pictures[layer.picture], cs, -sn, sn, cs, layer.x + layer.pivotX, layer.y + 32, 40, 64);
    }
    // The device's fog colour is saved here because each fish sets its own; it is restored after
    // the fish.
    const Color tankFog = device.GetFogColor();
    for (int index : _order) {
        const Fish& fish = _fish[size_t(index)];
        // Depth: deeper fish are smaller, higher on the screen and more fogged.
        const float scale = 1.0f - 0.45f * fish.z;
        // Deeper fish are compressed and lifted: at z = 1, y maps to 40 + (y - 40) · 0.7 + 80.
        const float screenY = kMinY + (fish.y - kMinY) * (1.0f - 0.3f * fish.z) + 80.0f * fish.z;
        const float fog = 0.15f + 0.6f * fish.z;
        // Blends white towards (0.19, 0.31, 0.44) by fog, from 0.15 at the front to 0.75 at the
        // back.
        device.SetFogColor(Shade(1, 0.19f * fog + (1 - fog), 0.31f * fog + (1 - fog), 0.44f * fog + (1 - fog)));
        device.SetFogEnable(true);
        const float floorY = kMinY + 80.0f * fish.z;
        // The shadow is picture 3 squashed to 48 x 10 times the scale, placed at the depth's floor
        // line.
        DrawAffine(_pictures[3], 48 * scale / 64, 0, 0, 10 * scale / 64, fish.x, floorY, 64, 64);
        // The body: turned by its heading, with the swim cycle's wobble, and its side flipped.
        const float wobble = 4.0f * std::sin(fish.phase * 6.28f);
        const float turn = (fish.angle + wobble) * kDegrees;
        const float flip = fish.toX < fish.x ? -1.0f : 1.0f;
        const float cs = std::cos(turn) * scale, sn = std::sin(turn) * scale;
        DrawAffine(_pictures[fish.picture], flip * cs, -sn, flip * sn, cs, fish.x, screenY, 64, 32);
        device.SetFogEnable(false);
    }
    device.SetFogColor(tankFog);
    for (const Particle& particle : _particles) {
        if (particle.life <= 0) continue;
        // Bubbles fade only over the last second of their life.
        device.PushAlpha(std::min(1.0f, particle.life));
        DrawAffine(_pictures[2], particle.size / 64, 0, 0, particle.size / 64, particle.x, particle.y, 64, 64);
        device.PopAlpha();
    }
    _screen.Draw();
    device.End2D();
    device.RequestPresent();
    device.EndScene();
}

// Update must run before Draw, because it fills `_mesh` and sorts `_order`, which Draw reads.
void FlatTank::Frame(float dt) {
    Update(dt);
    _screen.Update(dt);
    Draw();
}

}  // namespace tankbench

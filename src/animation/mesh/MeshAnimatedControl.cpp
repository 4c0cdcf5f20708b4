#include "animation/mesh/MeshAnimatedControl.h"

#include "core/math/Math.h"
#include "core/xml/ElementReader.h"
#include "engine/render/RenderScopes.h"
#include "engine/resources/ResourceManager.h"

namespace {

MeshAnimatedControl::RandomRange& RandomSource() {
    static MeshAnimatedControl::RandomRange random;
    return random;
}

float Random(float min, float max) {
    const MeshAnimatedControl::RandomRange& random = RandomSource();
    return random ? random(min, max) : Math::randomRange(min, max);
}

// The chance draw at the end of an interval must reach this for a new interval to be drawn.
constexpr float NEW_INTERVAL_ORDINARY = 0.6f;
constexpr float NEW_INTERVAL_SYNCHRONIZED = 0.8f;
// The fraction of each knot's line an interval moves along.
constexpr float FACTOR_MIN = 0.3f;
constexpr float FACTOR_MAX = 1.0f;

MeshLayer BuildLayer(const MeshLayerData& data) {
    MeshLayer layer;
    // Without a "texture" child (reported) the layer has no picture and draws nothing.
    if (!data.textureId.empty()) layer.texture = resourceManager.GetTexture(data.textureId);
    layer.isStatic = data.isStatic;
    layer.synchronized = data.synchronized;
    layer.blendMode = data.blendMode;
    layer.position = FPoint(data.position.x, data.position.y);
    if (layer.isStatic) return layer;
    layer.mesh = ObjectSmartPointer<TextureMesh>(new TextureMesh(layer.texture, data.columns, data.rows, 1.0f, 1.0f));
    layer.knots = data.knots;
    layer.curves.resize(layer.knots.size());
    layer.time = data.time;
    return layer;
}

}  // namespace

void MeshAnimatedControl::SetRandomRange(RandomRange random) { RandomSource() = std::move(random); }

MeshAnimatedControl::MeshAnimatedControl(
    const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
    : Control(parent, xe) {
    _constructing = true;
    const ElementReader reader(xe);
    for (const ElementReader& layerElement : reader.GetChildren("layer")) {
        _layers.push_back(BuildLayer(MeshLayerData::Read(layerElement)));
        MeshLayer& layer = _layers.back();
        // The vertices rest on their grid points until the first update places them.
        if (!layer.isStatic) NewInterval(layer);
    }
    _constructing = false;
}

void MeshAnimatedControl::NewInterval(MeshLayer& layer) {
    const bool shared = layer.synchronized && _sharedChosen;
    const float factor = shared ? _sharedFactor : Random(FACTOR_MIN, FACTOR_MAX);
    const float t = layer.Fraction();
    for (size_t k = 0; k < layer.curves.size(); ++k) {
        SplinePath<FPoint>& curve = layer.curves[k];
        const MeshKnot& knot = layer.knots[k];
        FPoint start = knot.max;
        FPoint gradient;
        if (!_constructing && !curve.keys.empty()) {
            start = curve.getGlobalFrame(t);
            // At or past its end a curve answers its last key's value where its gradient is
            // asked; the gradient there is the last key's own.
            gradient = t >= 1.0f ? curve.keys.back().gradient : curve.getGlobalGradient(t);
        }
        curve.Clear();
        curve.addKey(start);
        curve.addKey(knot.max + (knot.min - knot.max) * factor);
        // Both ends of a closed curve through two keys have gradient 0; the interval itself
        // ends at its target (the closing key is not kept), and the first key takes the
        // gradient the vertex had, so a restarted interval leaves without a kink.
        curve.keys[0].gradient = gradient;
        curve.keys[1].gradient = FPoint();
    }
    layer.elapsed = 0.0f;
    layer.duration = factor * layer.time;
    if (layer.synchronized && !_sharedChosen) {
        _sharedElapsed = 0.0f;
        _sharedDuration = layer.duration;
        _sharedFactor = factor;
        _sharedChosen = true;
    }
}

void MeshAnimatedControl::Update(float dt) {
    _sharedElapsed += dt;
    _sharedChosen = false;
    for (MeshLayer& layer : _layers) {
        if (layer.isStatic) continue;
        layer.elapsed += dt;
        if (layer.synchronized) {
            if (_sharedChosen) NewInterval(layer);
            layer.elapsed = _sharedElapsed;
            layer.duration = _sharedDuration;
        }
        if (layer.elapsed >= layer.duration) {
            layer.elapsed = 0.0f;
            if (layer.synchronized) _sharedElapsed = 0.0f;
            const float r = Random(0.0f, 1.0f);
            if (r >= (layer.synchronized ? NEW_INTERVAL_SYNCHRONIZED : NEW_INTERVAL_ORDINARY)) NewInterval(layer);
        }
        if (!CHECK_AS(layer.elapsed >= 0.0f, "il->timeLeft>=0")) layer.elapsed = 0.0f;
        PlaceVertices(layer);
    }
}

void MeshAnimatedControl::PlaceVertices(MeshLayer& layer) {
    TextureMesh& mesh = *layer.mesh.operator->();
    const float t = layer.Fraction();
    for (int i = 0; i <= mesh.GetColumns(); ++i)
        for (int j = 0; j <= mesh.GetRows(); ++j) {
            const size_t k = size_t(layer.KnotIndex(i, j));
            const FPoint offset = k < layer.curves.size() ? layer.curves[k].getGlobalFrame(t) : FPoint();
            mesh.GetPosition(i, j) = mesh.GetGridPoint(i, j) + offset;
        }
}

void MeshAnimatedControl::Draw() {
    RenderDevice& device = Render::device;
    const Point screen = GetScreenPos();
    for (MeshLayer& layer : _layers) {
        BlendScope blend(device, layer.blendMode);
        const FPoint at = FPoint(screen.x, screen.y) + layer.position;
        if (layer.texture != NULL) {
            if (layer.isStatic) {
                layer.texture->DrawAt(at);
            } else {
                MatrixScope matrix(device);
                device.Translate(at.GetX(), at.GetY(), 0.0f);
                layer.mesh->Draw();
            }
        }
    }
}

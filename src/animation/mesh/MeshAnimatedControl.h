#pragma once
#include "animation/mesh/MeshLayer.h"
#include "gui/framework/Control.h"

#include <functional>
#include <vector>

// A stack of picture layers drawn in file order, each a plain picture ("static") or a grid
// whose vertices are pulled about by knots. In every interval each vertex eases from its knot's
// max offset towards a random point of the knot's line (the same fraction of the line for the
// whole grid, and proportionally less time for a shorter move); when the interval ends the
// vertex is back at its max offset at once and either the same interval runs again or a new
// one is drawn. Synchronised layers share one timing and one fraction.
//
//   <MeshAnimatedControl>
//     <position x="100" y="50"/>
//     <layer synchronized="true">
//       <blend blendMode="ADD"/>                       (ALPHA, MUL or ADD; ALPHA when absent)
//       <texture textureId="mesh_light"/>
//       <position x="0" y="0"/>
//       <distortion columns="2" rows="1" time="4">     (cells; the longest interval, seconds)
//         <knot maxX="10" maxY="0" minX="0" minY="0"/> (column by column, each bottom up)
//         ...
//       </distortion>
//     </layer>
//     <layer static="true"><texture textureId="mesh_water"/></layer>
//   </MeshAnimatedControl>
class MeshAnimatedControl : public Control {
public:
    MeshAnimatedControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe);

    void MouseDown(ObjectWeakPointer<MouseDownEvent>) override {}
    void MouseUp(ObjectWeakPointer<MouseUpEvent>) override {}
    void MouseMove(ObjectWeakPointer<MouseMoveEvent>) override {}
    void Draw() override;
    void Update(float dt) override;

    const std::vector<MeshLayer>& GetLayers() const { return _layers; }

    // Where every control draws its interval fractions and restart chances: Math::randomRange
    // unless a test sets another source; an empty function restores it.
    using RandomRange = std::function<float(float min, float max)>;
    static void SetRandomRange(RandomRange random);

private:
    void NewInterval(MeshLayer& layer);
    // Every vertex at its rest point plus its knot's curve at the layer's fraction.
    static void PlaceVertices(MeshLayer& layer);

    std::vector<MeshLayer> _layers;
    // The timing the synchronised layers share.
    float _sharedElapsed = 0.0f;
    float _sharedDuration = 0.0f;
    float _sharedFactor = 0.0f;
    bool _sharedChosen = false;  // in this frame (or while constructing)
    bool _constructing = false;
};

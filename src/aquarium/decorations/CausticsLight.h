#pragma once
#include "aquarium/decorations/DecorationAnimation.h"
#include "aquarium/decorations/FrameStepper.h"
#include "core/math/CyclicFloat.h"
#include "core/object/ObjectSmartPointer.h"
#include "engine/textures/TextureMesh.h"

class ElementReader;

// What the tank's "caustica" element says: the animation both bands show, the bottom band
// (rising from the bottom edge, its lit edge centred) and the top band (hanging from the water
// surface at y 600). Lights are peak alphas, 0 to 255.
struct CausticsData {
    int bottomWidth = 0;
    float bottomHeight = 0;
    unsigned char bottomLight = 0;
    int topOffset = 0;
    int topWidthTop = 0;
    int topWidthBottom = 0;
    float topHeight = 0;
    unsigned char topLight = 0;

    static CausticsData Read(const ElementReader& caustica);
};

// The moving light patterns of a tank, drawn additively in two bands. Each band cross-fades from
// one frame of the animation to the next over its frame time (0.15 s below, 0.225 s above) while
// its texture scrolls, the top band's one way every 10 s, the bottom band's the other every 25 s.
// Only the edge at the light's source is lit; the far edge fades to nothing.
class CausticsLight {
public:
    explicit CausticsLight(const ElementReader& caustica);

    void Update(float dt);
    // The top band: after the sunlight's rays, before the front background.
    void DrawFirstPass();
    // The bottom band: after the front background.
    void DrawSecondPass();

    const FrameStepper& GetTopFrames() const { return _top; }
    const FrameStepper& GetBottomFrames() const { return _bottom; }
    // Null when the animation has no frames.
    TextureMesh* GetTopMesh() const { return _topMesh.operator->(); }
    TextureMesh* GetBottomMesh() const { return _bottomMesh.operator->(); }

private:
    // One band: its current frame at light × (1 − t), the next at light × t, the texture
    // matrix shifted by scroll (the scroll cycle's phase, signed by the band's direction).
    void DrawBand(
        TextureMesh& mesh, const FrameStepper& frames, unsigned char light, float scroll, int i0, int i1, int row);

    FrameStepper _bottom{0.15f};
    FrameStepper _top{0.225f};
    CyclicFloat _topScroll{10.0f};
    CyclicFloat _bottomScroll{25.0f};
    ObjectSmartPointer<TextureMesh> _bottomMesh;
    ObjectSmartPointer<TextureMesh> _topMesh;
    DecorationAnimation _animation;
    CausticsData _data;
};

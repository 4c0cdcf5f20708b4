#pragma once
#include "animation/mesh/MeshSprite.h"
#include "core/math/Oscillator.h"

#include <functional>
#include <vector>

// A mesh sprite whose every vertex wobbles on an oscillator of its own: plants, tentacles and
// crumbs. The kinds differ in the grid and in how far each vertex may move; a vertex with
// amplitude 0 (a plant's foot, a tentacle's anchor) stays where it is.
//
// At construction every vertex takes its full offset; from the first update on, the vertical
// part is scaled by the kind's factor (0.3 for plants and tentacles, which sway more than they
// bob), so the first draw before any update shows the full vertical offset.
class WobblingMeshSprite : public MeshSprite {
public:
    void Update(float dt) override;

    const Oscillator& GetOscillator(int i, int j) const { return _oscillators[size_t(i)][size_t(j)]; }

protected:
    // Amplitude bounds and speeds of one vertex's oscillator from its grid point.
    struct Wobble {
        float a, b, speedMin, speedMax;
    };
    WobblingMeshSprite(const UsingPointer<Texture>& texture, int columns, int rows, float verticalScale);
    // Starts the oscillators column by column, each column bottom up, and places the vertices.
    void Start(const std::function<Wobble(const FPoint& gridPoint)>& wobble);

private:
    std::vector<std::vector<Oscillator>> _oscillators;  // [column][row]
    float _verticalScale;
};

#pragma once
#include "core/math/Oscillator.h"
#include "core/math/Point.h"
#include "core/object/ObjectSmartPointer.h"
#include "core/object/UsingPointer.h"
#include "engine/textures/Texture.h"
#include "engine/textures/TextureMesh.h"

#include <array>

// One letter of the animated game logo: a bubble of up to two pictures (bottom and up) drawn
// through one wobbling textured mesh of 2 x 2 cells, with a letter picture between them that
// swings about the bubble's centre and bobs. The logo control keeps its bubbles by value,
// updates each once a frame and draws it with a show progress of its own, inside its own
// transform. A plain record: copies use the same pictures and share the one mesh.
//
// Every half here is the integer half of a width or height. Of the mesh's nine nodes only the
// four of the first two columns and rows move, each by its own oscillator (mirrored in x for the
// first column), overwritten from their grid points at every update so nothing accumulates.
//
// A bubble needs a bottom or an up picture; without both the check "false" is reported when it
// is built, it has no mesh and a half size of (0, 0), moves no mesh nodes and draws only its
// letter. A bottom and an up picture of different sizes report the mesh's size check whenever
// the mesh changes picture, and both are drawn all the same.
class Bubble {
public:
    // Any of the three pictures may be empty; the letter offset is from the bubble's centre to
    // the letter's centre.
    Bubble(Point position, UsingPointer<Texture> bottom, float radius, const Point& letterOffset,
        UsingPointer<Texture> letter, UsingPointer<Texture> up);

    // Advances the oscillators (a step above 0.1 s moves none) and moves the mesh nodes.
    void Update(float dt);
    // Draws the bubble at its show progress, clamped to [0, 1]: from 0, half size, transparent
    // and about 92 units lower (inside the scaled frame), to 1, in place at full size.
    void Draw(float progress);

    Point _position;  // the bubble's centre
    Point _halfSize;  // of the picture the mesh is built on
    UsingPointer<Texture> _bottom;
    UsingPointer<Texture> _letter;
    Point _letterPosition;  // the letter's lower-left corner from the bubble picture's
    UsingPointer<Texture> _up;
    ObjectSmartPointer<TextureMesh> _mesh;
    // [i][j] moves mesh node (i, j): i the column, j the row.
    std::array<std::array<Oscillator, 2>, 2> _nodeOscillators;
    // Its x offset is the letter's swing in degrees, its y offset the letter's bob.
    Oscillator _letterOscillator;
};

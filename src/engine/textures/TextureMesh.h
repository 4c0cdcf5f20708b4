#pragma once
#include "core/object/DynamicArray2D.h"
#include "core/math/FPoint.h"
#include "core/object/Interface.h"
#include "core/math/Rect.h"
#include "core/object/UsingPointer.h"
#include "engine/textures/Texture.h"

#include <vector>

// A picture drawn as a grid of quads whose corners (nodes) move and fade independently: waving
// plants, talking avatars, stretching panels. Node (i, j), i the column 0 .. columns and j the
// row 0 .. rows, starts at x = (W / columns) * (u2 - u1) * i, y = (H / rows) * (v2 - v1) * j for
// a W x H texture, so the undeformed mesh spans the covered part of the picture at one unit per
// pixel with its first node at (0, 0). Holding the mesh keeps its texture in use.
//
// Positions are in the current world transform; each node's alpha is multiplied by the current
// alpha when drawn, while the current colour does not tint the mesh.
class TextureMesh : public Interface {
public:
    // Cells along one side; a larger count is reported and cut to it (memory and the quads drawn
    // each frame grow with the square).
    static constexpr int MAX_CELLS = 64;

    // Covers u from 0 to u2 and v from 0 to v2.
    TextureMesh(const UsingPointer<Texture>& texture, int columns, int rows, float u2, float v2);
    TextureMesh(const UsingPointer<Texture>& texture, int columns, int rows, float u1, float u2, float v1, float v2);

    FPoint& GetPosition(int i, int j);
    unsigned char& GetAlpha(int i, int j);
    FPoint GetGridPoint(int i, int j) const;
    void ResetPoints();

    UsingPointer<Texture> GetTexture() const { return _texture; }
    // The new texture must have the same size; positions, alphas and the covered range stay.
    void SetTexture(const UsingPointer<Texture>& texture);

    // One quad per cell, columns outer, rows inner.
    void Draw();

    int GetColumns() const { return _columns; }
    int GetRows() const { return _rows; }
    const Rect& GetRectangle() const { return _rectangle; }

private:
    void Init(int columns, int rows, float u1, float u2, float v1, float v2);
    bool CheckIndex(int i, int j) const;
    // The texture, or null when there is none.
    Texture* Target() const;

    DynamicArray2D<FPoint> _points;
    DynamicArray2D<unsigned char> _alphas;
    int _columns = 0;
    int _rows = 0;
    float _u1 = 0.0f;
    float _v1 = 0.0f;
    float _u2 = 0.0f;
    float _v2 = 0.0f;
    UsingPointer<Texture> _texture;
    Rect _rectangle;
    // The cells' quads of the last draw, kept so drawing every frame allocates nothing.
    std::vector<Texture::ColoredQuad> _quads;
};

/*
 * Builds and draws a deformable grid over a texture. The constructors size the node arrays through
 * Init, the accessors let callers move and fade single nodes, and Draw turns every cell into one
 * coloured quad sent as a single list. Grid points come from the texture's pixel size, so Init and
 * ResetPoints depend on the texture already being held.
 */
#include "engine/textures/TextureMesh.h"

#include <algorithm>

TextureMesh::TextureMesh(const UsingPointer<Texture>& texture, int columns, int rows, float u2, float v2)
    : _texture(texture) {
    Init(columns, rows, 0.0f, u2, 0.0f, v2);
}

TextureMesh::TextureMesh(
    const UsingPointer<Texture>& texture, int columns, int rows, float u1, float u2, float v1, float v2)
    : _texture(texture) {
    Init(columns, rows, u1, u2, v1, v2);
}

void TextureMesh::Init(int columns, int rows, float u1, float u2, float v1, float v2) {
    ASSERT(columns > 0 && rows > 0);
    ASSERT(columns <= MAX_CELLS && rows <= MAX_CELLS);
    // A grid needs at least one cell; a bad size keeps one so every accessor stays in range.
    _columns = columns > 0 ? std::min(columns, int(MAX_CELLS)) : 1;
    _rows = rows > 0 ? std::min(rows, int(MAX_CELLS)) : 1;
    _u1 = u1;
    _u2 = u2;
    _v1 = v1;
    _v2 = v2;
    _points.Assign(_columns + 1, _rows + 1, FPoint());
    // Must follow the Assign above, because it writes every node of the newly sized array.
    ResetPoints();
    _alphas.Assign(_columns + 1, _rows + 1, 255);
    // The far corner gives the size: a 256 x 128 texture with u from 0 to 0.5 and v from 0 to 1
    // spans 256 * 0.5 = 128 by 128.
    const FPoint corner = GetGridPoint(_columns, _rows);
    _rectangle = Rect(0, 0, static_cast<int>(corner.GetX()), static_cast<int>(corner.GetY()));
}

bool TextureMesh::CheckIndex(int i, int j) const { return CHECK(0 <= i && i <= _columns && 0 <= j && j <= _rows); }

// A bad index, after its report, reads and writes a spare value that belongs to no node.
FPoint& TextureMesh::GetPosition(int i, int j) {
    static FPoint spare;
    // Resetting the spare on each bad call stops a value written through an earlier bad index from
    // being read back.
    if (!CheckIndex(i, j)) return spare = FPoint();
    return _points[i][j];
}

unsigned char& TextureMesh::GetAlpha(int i, int j) {
    static unsigned char spare;
    if (!CheckIndex(i, j)) return spare = 0;
    return _alphas[i][j];
}

FPoint TextureMesh::GetGridPoint(int i, int j) const {
    CheckIndex(i, j);
    Rect r;
    if (const Texture* texture = Target()) r = texture->GetRectangle();
    const float x = float(r.width) / float(_columns) * (_u2 - _u1) * float(i);
    const float y = float(r.height) / float(_rows) * (_v2 - _v1) * float(j);
    return FPoint(x, y);
}

Texture* TextureMesh::Target() const { return _texture == NULL ? nullptr : _texture.operator->().operator->(); }

void TextureMesh::ResetPoints() {
    for (int i = 0; i <= _columns; ++i)
        for (int j = 0; j <= _rows; ++j) _points[i][j] = GetGridPoint(i, j);
}

void TextureMesh::SetTexture(const UsingPointer<Texture>& texture) {
    const Texture* incoming = texture == NULL ? nullptr : texture.operator->().operator->();
    const Texture* current = Target();
    // The sizes are compared only when both textures exist; a mismatch is reported, yet the new
    // texture is still taken.
    if (current != nullptr && incoming != nullptr && !current->GetRectangle().IsEqualToHW(incoming->GetRectangle()))
        ReportError(
            "Assertion failed", "_texture->GetRectangle().IsEqualToHW(texture->GetRectangle())", __FILE__, __LINE__);
    _texture = texture;
}

// The cells go as one list, so the texture binds once for the mesh rather than once per cell.
void TextureMesh::Draw() {
    Texture* texture = Target();
    if (texture == nullptr) return;
    _quads.clear();
    for (int i = 0; i < _columns; ++i) {
        for (int j = 0; j < _rows; ++j) {
            // Each cell covers an equal slice of the u range: with u from 0 to 1 and 4 columns,
            // cell 1 takes u 0.25 to 0.5. The v range is split by rows the same way.
            const FloatRect src(_u1 + float(i) * (_u2 - _u1) / float(_columns),
                _u1 + float(i + 1) * (_u2 - _u1) / float(_columns), _v1 + float(j) * (_v2 - _v1) / float(_rows),
                _v1 + float(j + 1) * (_v2 - _v1) / float(_rows));
            // Corners follow Texture's quad order, (i, j), (i + 1, j), (i, j + 1), (i + 1, j + 1);
            // white colours leave only each node's alpha to act.
            _quads.push_back({_points[i][j], _points[i + 1][j], _points[i][j + 1], _points[i + 1][j + 1],
                Color(255, 255, 255, _alphas[i][j]), Color(255, 255, 255, _alphas[i + 1][j]),
                Color(255, 255, 255, _alphas[i][j + 1]), Color(255, 255, 255, _alphas[i + 1][j + 1]), src});
        }
    }
    texture->DrawQuads(_quads.data(), _quads.size());
}

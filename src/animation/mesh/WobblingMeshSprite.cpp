/*
 * Keeps one oscillator for each mesh vertex. Start sizes the table from the grid, asks the
 * subclass's callback for each vertex's wobble, and places the vertices. Update then advances
 * every oscillator and places its vertex again. Until Start runs the table is empty, so Update
 * moves nothing.
 */
#include "animation/mesh/WobblingMeshSprite.h"

WobblingMeshSprite::WobblingMeshSprite(const UsingPointer<Texture>& texture, int columns, int rows, float verticalScale)
    : MeshSprite(texture, columns, rows), _verticalScale(verticalScale) {}

void WobblingMeshSprite::Start(const std::function<Wobble(const FPoint& gridPoint)>& wobble) {
    // A grid of columns x rows cells has columns + 1 by rows + 1 vertices; assign discards any
    // earlier table.
    _oscillators.assign(size_t(GetColumns() + 1), std::vector<Oscillator>(size_t(GetRows() + 1)));
    for (int i = 0; i <= GetColumns(); ++i)
        for (int j = 0; j <= GetRows(); ++j) {
            const FPoint p = GridPoint(i, j);
            const Wobble w = wobble(p);
            Oscillator& o = _oscillators[size_t(i)][size_t(j)];
            o.Init(w.a, w.b, w.speedMin, w.speedMax);
            Position(i, j) = p + o.GetOffset();
        }
}

void WobblingMeshSprite::Update(float dt) {
    for (int i = 0; i < int(_oscillators.size()); ++i)
        for (int j = 0; j < int(_oscillators[size_t(i)].size()); ++j) {
            Oscillator& o = _oscillators[size_t(i)][size_t(j)];
            o.Update(dt);
            Position(i, j) = GridPoint(i, j) + FPoint(o.offsetX, _verticalScale * o.offsetY);
        }
}

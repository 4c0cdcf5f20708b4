#include "animation/mesh/Contrajur.h"

#include "core/math/Math.h"

Contrajur::Contrajur(const UsingPointer<Texture>& texture, int cols) : MeshSprite(texture, cols, 1) {
    // The mesh keeps one cell for a count below 1 (after its report).
    _columns.resize(size_t(GetColumns() + 1));
    for (Oscillator& column : _columns) column.Init(0.3f, 0.0f, Math::PI / 6.0f, Math::PI / 2.0f);
    Shade();
}

void Contrajur::Update(float dt) {
    for (Oscillator& column : _columns) column.Update(dt);
    Shade();
}

void Contrajur::Shade() {
    TextureMesh& mesh = GetMesh();
    for (int i = 0; i < int(_columns.size()); ++i) {
        // The amplitude is at most 0.3, so the alpha stays within 0.4 .. 1.0 of 255.
        const unsigned char alpha = static_cast<unsigned char>(Math::round((_columns[i].offsetX + 0.7f) * 255.0f));
        mesh.GetAlpha(i, 0) = alpha;
        mesh.GetAlpha(i, 1) = alpha;
    }
}

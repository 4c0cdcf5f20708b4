/*
 * Builds a columns x rows texture mesh over the picture, records the picture's size, and draws the
 * mesh translated to the sprite's (x, y).
 */
#include "animation/mesh/MeshSprite.h"

#include "engine/render/RenderScopes.h"

MeshSprite::MeshSprite(const UsingPointer<Texture>& texture, int columns, int rows)
    : _mesh(new TextureMesh(texture, columns, rows, 1.0f, 1.0f)) {
    if (texture != NULL) _size = texture->GetRectangle();
}

void MeshSprite::Draw() {
    RenderDevice& device = Render::device;
    MatrixScope matrix(device);
    device.Translate(float(x), float(y), 0.0f);
    _mesh->Draw();
}

#pragma once
#include "animation/mesh/BaseSprite.h"
#include "core/math/FPoint.h"
#include "core/object/ObjectSmartPointer.h"
#include "core/object/UsingPointer.h"
#include "engine/textures/Texture.h"
#include "engine/textures/TextureMesh.h"

// The base of the sprites that bend their picture: a grid of columns x rows cells over the whole
// picture, drawn with its first vertex at (x, y). Vertex (i, j) is column i, row j; row 0 is the
// bottom edge. The mesh keeps the picture in use while the sprite lives.
class MeshSprite : public BaseSprite {
public:
    void Draw() override;

    TextureMesh& GetMesh() { return *_mesh.operator->(); }
    int GetColumns() const { return _mesh->GetColumns(); }
    int GetRows() const { return _mesh->GetRows(); }

protected:
    MeshSprite(const UsingPointer<Texture>& texture, int columns, int rows);

    // The picture's size in pixels; (0, 0) without a picture.
    float PictureWidth() const { return float(_size.width); }
    float PictureHeight() const { return float(_size.height); }
    FPoint GridPoint(int i, int j) const { return _mesh->GetGridPoint(i, j); }
    FPoint& Position(int i, int j) { return _mesh->GetPosition(i, j); }

private:
    ObjectSmartPointer<TextureMesh> _mesh;
    Rect _size;
};

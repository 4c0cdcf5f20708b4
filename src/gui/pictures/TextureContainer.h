#pragma once
#include "core/math/Point.h"
#include "core/object/ObjectWeakPointer.h"
#include "core/object/UsingPointer.h"
#include "engine/textures/Texture.h"

#include <vector>

class XmlElement;

// A list of positioned pictures read from XML, drawn by its owner (the expanding hint panel, say):
// the element's first child named "texture" and every sibling element after it, whatever its
// name, each with "textureId", "x" and "y" (all required), in document order. No element gives
// an empty list. The textures are in use while the container lives.
class TextureContainer {
public:
    struct Entry {
        UsingPointer<Texture> texture;  // empty for an unknown name (reported)
        Point position;
    };

    explicit TextureContainer(const ObjectWeakPointer<XmlElement>& xe);

    const std::vector<Entry>& GetEntries() const { return _entries; }
    // Each picture at origin plus its position.
    void Draw(const Point& origin) const;

private:
    std::vector<Entry> _entries;
};

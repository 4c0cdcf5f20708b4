#pragma once
#include "core/math/Color.h"
#include "core/object/Interface.h"
#include "core/object/ObjectSmartPointer.h"
#include "engine/render/VertexBuffer.h"

#include <string>
#include <vector>

class XmlElement;

// A model mesh: a textured triangle mesh read from the text scene format (the subset of one
// object with one mesh) or from the binary cache written beside it on the first load.
class LoadedVertexBuffer : public VertexBuffer, public Interface {
public:
    struct Face {
        int v[3];        // position indices
        int t[3];        // texture-vertex indices
        Color color[3];  // corner colours
    };

    LoadedVertexBuffer() = default;
    ~LoadedVertexBuffer() override = default;

    // Reads the cache "<path less its last three characters>bin" when it can be opened, else the
    // text file (and then writes the cache); builds and uploads the vertices.
    void Load(const std::string& path);

    // The mesh as read, kept for the cache.
    std::vector<float> _positions;        // x, y, z per position
    std::vector<float> _textureVertices;  // u, v, w per texture vertex
    std::vector<Face> _faces;

private:
    void ReadText(FILE* f, const std::string& path, const std::string& cacheName);
    bool ReadCache(FILE* f, const std::string& cacheName);
    void WriteCache(const std::string& cacheName) const;
    // Makes the vertices of the faces and uploads them; corners whose indices name nothing that
    // was read are placed at the origin and reported, with source (the file read) named.
    void Build(const std::string& source);
};

ObjectSmartPointer<LoadedVertexBuffer> LoadModel(const std::string& path);
ObjectSmartPointer<LoadedVertexBuffer> LoadModel(const XmlElement& element);

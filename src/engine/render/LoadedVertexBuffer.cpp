#include "engine/render/LoadedVertexBuffer.h"

#include "core/report/ReportError.h"
#include "core/xml/ElementReader.h"
#include "core/xml/GameFilePath.h"
#include "core/xml/model/XmlElement.h"
#include "engine/render/RenderDevice.h"
#include "platform/files/Files.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

enum State { TOP, OBJECT, MESH, VERTEX_LIST, FACE_LIST, TVERT_LIST, TFACE_LIST, NORMALS, SKIP };

bool StartsWith(const std::string& line, const char* key) { return line.compare(0, std::strlen(key), key) == 0; }

bool IsNumberStart(char c) { return std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == '+'; }

// Walks the numbers of a line: drop up to the next digit or sign; the next number drops the
// current one's digits and signs first.
class NumberWalk {
public:
    explicit NumberWalk(const std::string& rest) : _text(rest) { SkipToNumber(); }
    bool AtNumber() const { return _pos < _text.size(); }
    // The current number read as "%i", then on to the next one.
    bool Next(int* value) {
        if (!AtNumber()) return false;
        *value = int(std::strtol(_text.c_str() + _pos, nullptr, 0));
        while (_pos < _text.size() &&
               (std::isdigit(static_cast<unsigned char>(_text[_pos])) || _text[_pos] == '-' || _text[_pos] == '+'))
            ++_pos;
        SkipToNumber();
        return true;
    }

private:
    void SkipToNumber() {
        while (_pos < _text.size() && !IsNumberStart(_text[_pos])) ++_pos;
    }
    std::string _text;
    size_t _pos = 0;
};

// Little-endian values of the cache, read and written field by field.
bool ReadInt(FILE* f, int32_t* value) {
    unsigned char b[4];
    if (std::fread(b, 1, 4, f) != 4) return false;
    *value = int32_t(uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24);
    return true;
}

bool ReadFloat(FILE* f, float* value) {
    int32_t bits;
    if (!ReadInt(f, &bits)) return false;
    std::memcpy(value, &bits, 4);
    return true;
}

void WriteInt(FILE* f, int32_t value) {
    const uint32_t u = uint32_t(value);
    const unsigned char b[4] = {uint8_t(u), uint8_t(u >> 8), uint8_t(u >> 16), uint8_t(u >> 24)};
    std::fwrite(b, 1, 4, f);
}

void WriteFloat(FILE* f, float value) {
    int32_t bits;
    std::memcpy(&bits, &value, 4);
    WriteInt(f, bits);
}

long BytesLeft(FILE* f) {
    const long here = std::ftell(f);
    std::fseek(f, 0, SEEK_END);
    const long end = std::ftell(f);
    std::fseek(f, here, SEEK_SET);
    return end - here;
}

}  // namespace

void LoadedVertexBuffer::Load(const std::string& path) {
    _positions.clear();
    _textureVertices.clear();
    _faces.clear();
    const std::string cacheName = path.substr(0, path.size() >= 3 ? path.size() - 3 : 0) + "bin";
    if (FILE* cache = platform::OpenFile(cacheName, "rb")) {
        const bool whole = ReadCache(cache, cacheName);
        std::fclose(cache);
        if (whole) {
            Build(cacheName);
            return;
        }
        // A damaged cache counts as none: the text is read again and the cache written anew.
        _positions.clear();
        _textureVertices.clear();
        _faces.clear();
        if (cacheName == path) return;
    }
    FILE* text = platform::OpenFile(path, "r");
    if (!text) return;  // no model: nothing to draw
    ReadText(text, path, cacheName);
    std::fclose(text);
}

bool LoadedVertexBuffer::ReadCache(FILE* f, const std::string& cacheName) {
    // Every count is checked against the bytes still in the file, so a damaged cache cannot make
    // the reader allocate or read without end.
    auto damaged = [&cacheName]() {
        REPORT_ERROR("Model cache " + cacheName + " is damaged");
        return false;
    };
    int32_t count;
    if (!ReadInt(f, &count) || count < 0 || int64_t(count) * 12 > BytesLeft(f)) return damaged();
    _positions.resize(size_t(count) * 3);
    for (float& value : _positions) ReadFloat(f, &value);
    if (!ReadInt(f, &count) || count < 0 || int64_t(count) * 12 > BytesLeft(f)) return damaged();
    _textureVertices.resize(size_t(count) * 3);
    for (float& value : _textureVertices) ReadFloat(f, &value);
    if (!ReadInt(f, &count) || count < 0 || int64_t(count) * 36 > BytesLeft(f)) return damaged();
    _faces.resize(size_t(count));
    for (Face& face : _faces) {
        for (int& v : face.v) ReadInt(f, reinterpret_cast<int32_t*>(&v));
        for (int& t : face.t) ReadInt(f, reinterpret_cast<int32_t*>(&t));
        for (Color& c : face.color) {
            unsigned char rgba[4];
            if (std::fread(rgba, 1, 4, f) != 4) return damaged();
            c = Color(rgba[0], rgba[1], rgba[2], rgba[3]);
        }
    }
    return true;
}

void LoadedVertexBuffer::WriteCache(const std::string& cacheName) const {
    FILE* f = platform::OpenFile(cacheName, "wb");
    if (!f) return;  // a read-only folder: the mesh works without its cache
    WriteInt(f, int32_t(_positions.size() / 3));
    for (float value : _positions) WriteFloat(f, value);
    WriteInt(f, int32_t(_textureVertices.size() / 3));
    for (float value : _textureVertices) WriteFloat(f, value);
    WriteInt(f, int32_t(_faces.size()));
    for (const Face& face : _faces) {
        for (int v : face.v) WriteInt(f, v);
        for (int t : face.t) WriteInt(f, t);
        for (const Color& c : face.color) {
            const unsigned char rgba[4] = {c.red, c.green, c.blue, c.alpha};
            std::fwrite(rgba, 1, 4, f);
        }
    }
    std::fclose(f);
}

void LoadedVertexBuffer::ReadText(FILE* f, const std::string& path, const std::string& cacheName) {
    std::vector<State> states;
    std::string line;
    line.reserve(512);
    for (;;) {
        line.clear();
        int c;
        while ((c = std::fgetc(f)) != EOF && c != '\n') line.push_back(char(c));
        if (c == EOF && line.empty()) break;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        line.erase(0, line.find_first_not_of(" \t") == std::string::npos ? line.size() : line.find_first_not_of(" \t"));

        const State state = states.empty() ? TOP : states.back();
        if (StartsWith(line, "}")) {
            if (states.empty()) continue;
            states.pop_back();
            if (state == MESH) {
                // The cache first: the mesh is kept as read, and a report from the build (which
                // throws inside a catch scope) does not cost it.
                WriteCache(cacheName);
                Build(path);
            }
            continue;
        }
        bool consumed = true;
        if (state == TOP && StartsWith(line, "*GEOMOBJECT")) {
            states.push_back(OBJECT);
        } else if (state == OBJECT && StartsWith(line, "*MESH")) {
            states.push_back(MESH);
        } else if (state == MESH && StartsWith(line, "*MESH_VERTEX_LIST")) {
            states.push_back(VERTEX_LIST);
        } else if (state == MESH && StartsWith(line, "*MESH_FACE_LIST")) {
            states.push_back(FACE_LIST);
        } else if (state == MESH && StartsWith(line, "*MESH_TVERTLIST")) {
            states.push_back(TVERT_LIST);
        } else if (state == MESH && StartsWith(line, "*MESH_TFACELIST")) {
            states.push_back(TFACE_LIST);
        } else if (state == MESH && StartsWith(line, "*MESH_NORMALS")) {
            states.push_back(NORMALS);
        } else if (state == VERTEX_LIST && StartsWith(line, "*MESH_VERTEX")) {
            int index;
            float x = 0, y = 0, z = 0;
            std::sscanf(line.c_str() + std::strlen("*MESH_VERTEX"), "%i%f%f%f", &index, &x, &y, &z);
            _positions.insert(_positions.end(), {x, y, z});
        } else if (state == TVERT_LIST && StartsWith(line, "*MESH_TVERT")) {
            int index;
            float u = 0, v = 0, w = 0;
            std::sscanf(line.c_str() + std::strlen("*MESH_TVERT"), "%i%f%f%f", &index, &u, &v, &w);
            _textureVertices.insert(_textureVertices.end(), {u, v, w});
        } else if (state == FACE_LIST && StartsWith(line, "*MESH_FACE")) {
            // "0: A: 0 B: 1 C: 2 AB: ...": the face number, then the numbers after A:, B: and C:.
            Face face{{0, 0, 0}, {0, 0, 0}, {Color(), Color(), Color()}};
            NumberWalk walk(line.substr(std::strlen("*MESH_FACE")));
            int number;
            walk.Next(&number);
            for (int& v : face.v) walk.Next(&v);
            _faces.push_back(face);
        } else if (state == TFACE_LIST && StartsWith(line, "*MESH_TFACE")) {
            int number = -1, t[3] = {0, 0, 0};
            std::sscanf(line.c_str() + std::strlen("*MESH_TFACE"), "%i%i%i%i", &number, &t[0], &t[1], &t[2]);
            // A face that was not read has nowhere to take its texture indices.
            if (number >= 0 && size_t(number) < _faces.size())
                for (int k = 0; k < 3; ++k) _faces[size_t(number)].t[k] = t[k];
        } else {
            consumed = false;
        }
        if (!consumed && !line.empty() && line.back() == '{') states.push_back(SKIP);
    }
}

void LoadedVertexBuffer::Build(const std::string& source) {
    // A coordinate that is no number (nan, an infinity: the text reader takes them, a damaged
    // cache holds their bits) would reach the drawing and every sum made of it: it becomes 0.
    size_t noNumbers = 0;
    for (std::vector<float>* values : {&_positions, &_textureVertices})
        for (float& value : *values)
            if (!std::isfinite(value)) {
                value = 0;
                ++noNumbers;
            }
    if (noNumbers > 0)
        REPORT_ERROR("Model " + source + ": " + std::to_string(noNumbers) + " coordinates are not numbers; they are 0");
    Create(int(_faces.size()) * 3);
    const size_t positions = _positions.size() / 3, textureVertices = _textureVertices.size() / 3;
    size_t n = 0, strayPositions = 0, strayTextureVertices = 0;
    for (const Face& face : _faces)
        for (int k = 0; k < 3; ++k) {
            gpu::Vertex& vertex = _vertexData[n++];
            vertex = gpu::Vertex{0, 0, 0, face.color[k].ToArgb(), 0, 0};
            // Indices outside what was read give a corner at the origin rather than a stray read,
            // and are reported below. A mesh without texture vertices has no texture indices to
            // get wrong.
            const int v = face.v[k], t = face.t[k];
            if (v >= 0 && size_t(v) < positions) {
                vertex.x = _positions[size_t(v) * 3];
                vertex.y = _positions[size_t(v) * 3 + 1];
                vertex.z = _positions[size_t(v) * 3 + 2];
            } else {
                ++strayPositions;
            }
            if (t >= 0 && size_t(t) < textureVertices) {
                vertex.u = _textureVertices[size_t(t) * 3];
                vertex.v = _textureVertices[size_t(t) * 3 + 1];
            } else if (textureVertices > 0) {
                ++strayTextureVertices;
            }
        }
    Upload();
    if (strayPositions > 0 || strayTextureVertices > 0)
        REPORT_ERROR("Model " + source + ": " + std::to_string(strayPositions) +
                     " face corners name no vertex of its " + std::to_string(positions) + " and " +
                     std::to_string(strayTextureVertices) + " no texture vertex of its " +
                     std::to_string(textureVertices) + "; they are placed at the origin");
}

ObjectSmartPointer<LoadedVertexBuffer> LoadModel(const std::string& path) {
    ObjectSmartPointer<LoadedVertexBuffer> model(new LoadedVertexBuffer());
    const std::string ending = path.size() >= 3 ? path.substr(path.size() - 3) : path;
    if (ending != "bin" && ending != "ase" && ending != "ASE") ASSERT(false);
    model->Load(path);
    return model;
}

ObjectSmartPointer<LoadedVertexBuffer> LoadModel(const XmlElement& element) {
    const ElementReader reader(&element);
    const std::string path = ReadGameFilePath(reader, "path");
    // A model outside the game's folder was reported; an empty one stands in for it.
    if (path.empty() && reader.Has("path")) return ObjectSmartPointer<LoadedVertexBuffer>(new LoadedVertexBuffer());
    return LoadModel(path);
}

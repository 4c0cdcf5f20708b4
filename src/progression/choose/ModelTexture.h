#pragma once
#include <string>

class RectangleTexture;

// The picture a model of the tank choice screen is drawn with: a picture path (the texture is
// made here and released with this object) or "#" + a texture resource (the record's, shared).
// It is always sampled with linear filtering.
class ModelTexture {
public:
    ModelTexture() = default;
    explicit ModelTexture(const std::string& path);
    ~ModelTexture();
    ModelTexture(const ModelTexture&) = delete;
    ModelTexture& operator=(const ModelTexture&) = delete;

    // Replaces the picture.
    void Load(const std::string& path);
    // Binds it on the render device; false without a picture.
    bool Bind() const;

private:
    void Free();

    RectangleTexture* _texture = nullptr;
    bool _ownsTexture = false;
};

#pragma once
#include <string>
#include <vector>

class CAnimation;
class RectangleTexture;
class XmlElement;

// An animation of numbered picture files, one RectangleTexture per frame. It is built without
// pictures; the resource manager loads the frames when the element asks for an immediate upload
// or when the animation's group is uploaded. The same header builds the strip animations
// (CAnimation), cut from one picture.
class OldAnimation {
public:
    OldAnimation() = default;
    ~OldAnimation();
    OldAnimation(const OldAnimation&) = delete;
    OldAnimation& operator=(const OldAnimation&) = delete;

    // "path", "prefix", "format", "keys", "start", "step", "needTexturesInMemory".
    static OldAnimation* CreateFromFiles(const XmlElement& xe);
    // "texture" ('#' + a texture record, or a picture file) and the children "frames" and
    // "playback"; the picture is uploaded at once.
    static CAnimation* CreateFromStrip(const XmlElement& xe);

    // Frame i is path + prefix + (start + i * step) + "." + format, the number zero-padded to
    // the digit count of start + count. Loading again reloads every frame.
    void LoadFrames();
    // Frees the device textures; the frame objects stay.
    void ReleaseFrames();
    std::string GetFrameFileName(int index) const;

    std::vector<RectangleTexture*> frames;
    std::string path;
    std::string prefix;
    std::string format;
    int start = 0;
    int step = 1;
    int count = 0;
};

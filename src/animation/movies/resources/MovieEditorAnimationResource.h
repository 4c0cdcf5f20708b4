#pragma once
#include "core/object/DynamicArray.h"
#include "core/object/Interface.h"
#include "core/object/ObjectWeakPointer.h"

#include <string>
#include <vector>

class ElementReader;
class RectangleTexture;
class XmlElement;

// The frames of a movie animation, made and uploaded while the movie loads, so that playing
// never decodes nor uploads. Its users read the frames directly; it is no Animation of the
// resource manager and counts no users. It owns its frames and frees their device textures when
// it goes.
//
// Two elements of a movie's "Resources" make one:
//   "Animation"      cells of one picture: "path", "width", "height" of a cell, "count" cells in
//                    all, frames "first" .. "last" (cell numbers, see TextureCutter)
//   "FrameAnimation" numbered picture files: "path", "prefix", "extension", "count", "start",
//                    "step" (see GetFrameFileName)
// Every fault is reported where it stands and loading goes on: a cell outside the picture is left
// out, a picture that does not load leaves an empty frame, and another element gives no frames.
class MovieEditorAnimationResource : public Interface {
public:
    // No frames: for owners that fill frames themselves (tests).
    MovieEditorAnimationResource() = default;
    explicit MovieEditorAnimationResource(const ObjectWeakPointer<XmlElement>& element);
    ~MovieEditorAnimationResource() override;

    int GetFrameCount() const { return frames.size(); }

    // path + prefix + number + "." + extension, the number padded with "0" to the digit count
    // of start + count (start 0, count 12: "00" .. "11").
    static std::string GetFrameFileName(const std::string& path, const std::string& prefix,
        const std::string& extension, int start, int count, int number);

    DynamicArray<RectangleTexture*> frames;

private:
    void LoadCells(const ElementReader& reader);
    void LoadFiles(const ElementReader& reader);
    void SetFrames(const std::vector<RectangleTexture*>& made);
};

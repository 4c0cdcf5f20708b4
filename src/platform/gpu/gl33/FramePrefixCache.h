#pragma once
#include "platform/gpu/gl33/FrameStep.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace gpu {

// Finds a screen's still lower layers: the longest run of a frame's first steps (its clear, then
// its draws) that the frames before drew alike, triangle for triangle and vertex byte for vertex
// byte, under the same state, with the same textures holding the same contents. The GL device
// draws such a run once into a picture of its own and starts each later frame with a copy of
// that picture, drawing only the rest: the tank's background, plants and panels under the moving
// fish. On a software rasteriser a frame's cost is its fill and its draws, and the copy is one
// plain fill in place of several blended, textured ones.
//
// Frames are compared by value, so whatever would change the run's pixels (a vertex, a state, an
// upload to one of its textures, a texture released) ends the run where it changes. The run
// stops at a step that writes depth (the picture keeps colour only) and at a later clear. It is
// drawn once only after it has held for kSettleFrames frames and covers at least kMinDraws draws:
// a run that changes every frame would cost a copy more each time and save nothing. Two draws
// are enough: a screen's background is mostly one blended, textured draw over the whole picture,
// and the copy that stands for it and the clear is one plain fill (the menu under its talking
// head: the background and a line of text, on a software rasteriser about a fifth of the frame).
class FramePrefixCache {
public:
    static constexpr int kMaxTextures = FrameStep::kMaxTextures;
    static constexpr int kSettleFrames = 2;
    static constexpr size_t kMinDraws = 2;

    // A step of the frame as the device sends it.
    using Step = FrameStep;

    // A place in a frame: all of its first `steps` steps, then the first `triangles` triangles of
    // the next (a run may end inside a batch that gathered still and moving sprites).
    struct Position {
        size_t steps = 0;
        size_t triangles = 0;
        bool operator<(const Position& o) const {
            return steps < o.steps || (steps == o.steps && triangles < o.triangles);
        }
        bool operator==(const Position& o) const { return steps == o.steps && triangles == o.triangles; }
    };

    enum class Action {
        DrawAll,  // draw the frame as it is
        Build,    // draw the run into the picture, copy it, then draw the rest
        Use,      // copy the picture, then draw the rest
    };
    struct Plan {
        Action action = Action::DrawAll;
        Position end;  // where the run ends and the rest begins
    };

    // Looks at a frame about to be sent whole, from its first clear; vertices holds
    // vertexSize bytes a vertex.
    Plan Consider(const std::vector<Step>& steps, const void* vertices, size_t vertexSize);
    // A frame that was not sent whole, a new picture size: the frames before tell nothing more.
    void Forget();
    // The picture cannot be made: every frame is drawn as it is from now on.
    void Disable() {
        Forget();
        _disabled = true;
    }
    bool Disabled() const { return _disabled; }

private:
    // A step of the last frame, as far as a run could reach.
    struct Recorded {
        // Its clear, or its state and textures; the state is kept apart (head.state is unset).
        FrameStep head;
        GpuState state;
        // Its triangles' corners, copied out, from this byte of _corners on.
        size_t firstByte = 0, cornerCount = 0;
    };

    // How far the frame draws what the last one did; the frame then becomes the last one.
    Position MatchAndRecord(const std::vector<Step>& steps, const unsigned char* vertices, size_t vertexSize);
    // Whether a step can belong to a run at all.
    static bool Eligible(const Step& step, size_t index);
    // Whether the step is the recorded one but for its triangles.
    static bool SameHead(const Step& step, const Recorded& recorded);
    void Record(const Step& step, size_t index, const unsigned char* vertices, size_t vertexSize);
    static size_t Draws(const Position& p) { return (p.steps > 0 ? p.steps - 1 : 0) + (p.triangles > 0 ? 1 : 0); }

    std::vector<Recorded> _last;
    std::vector<unsigned char> _corners;
    size_t _lastCount = 0;  // steps of _last that belong to the last frame

    bool _built = false;  // the picture holds the run up to _cached
    Position _cached;
    int _run = 0;  // frames in a row whose run reached past what the picture holds
    Position _runEnd;
    bool _disabled = false;
};

}  // namespace gpu

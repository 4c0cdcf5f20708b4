/*
 * Builds the looping video control from its XML by making two decoders of one resolved game file,
 * then alternates them in a two-state machine. Update advances the front clip, and in state 1 the
 * back one too, and decides when the fade starts and when the clips swap. Draw draws the front
 * clip and, in state 1, the back one over it with an alpha that rises with the back's time. Clips
 * come from a replaceable factory, so tests can supply their own.
 */
#include "animation/video/VideoPlayerControl.h"

#include "animation/video/VideoTextureClip.h"
#include "core/xml/ElementReader.h"
#include "engine/files/Log.h"
#include "engine/render/RenderScopes.h"
#include "platform/files/GameFolderPath.h"

#include <algorithm>

namespace {

VideoPlayerControl::ClipFactory& Factory() {
    static VideoPlayerControl::ClipFactory factory;
    return factory;
}

ObjectSmartPointer<VideoClip> MakeClip(const std::string& path) {
    if (Factory()) return Factory()(path);
    return ObjectSmartPointer<VideoClip>(new VideoTextureClip(path));
}

bool Loaded(const ObjectSmartPointer<VideoClip>& clip) { return clip != NULL && clip->IsLoaded(); }

}  // namespace

// The new factory applies only to controls built later; decoders that already exist are kept.
void VideoPlayerControl::SetClipFactory(ClipFactory factory) { Factory() = std::move(factory); }

VideoPlayerControl::VideoPlayerControl(
    const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
    : MouseTransparentControl(parent, xe) {
    const ElementReader video = ElementReader(xe).GetChild("video", "videoXml != NULL");
    if (!video) return;
    const std::string path = video.GetString("path");
    // A screen may come from a download: the clip it shows must be one of the game's own files.
    std::string resolved;
    std::string refusal;
    if (!platform::ResolveInsideGameFolder(path, resolved, refusal)) {
        Log::WriteError(
            video.DescribeLocation("attribute \"path\": the video \"" + path + "\" " + refusal + " and is not played"));
        return;
    }
    _front = MakeClip(resolved);
    _back = MakeClip(resolved);
    // A clip that failed to load was reported by its decoder; half a loop is no loop.
    if (!Loaded(_front) || !Loaded(_back)) {
        _front = ObjectSmartPointer<VideoClip>();
        _back = ObjectSmartPointer<VideoClip>();
    }
}

float VideoPlayerControl::GetOverlap() const {
    if (_front == NULL) return 0.0f;
    // Example: a 0.6 s clip gives min(0.5, 0.3) = 0.3 s of overlap, and a 4 s clip gives 0.5 s.
    return std::min(_blendTime, _front->GetLength() / 2.0f);
}

void VideoPlayerControl::Update(float dt) {
    if (_front == NULL) return;
    _front->Update(dt);
    const float overlap = GetOverlap();
    switch (_state) {
        case 0:
            // Example: with a length of 4 and an overlap of 0.5, the fade starts once the front
            // has passed 3.5 s.
            if (_front->GetLength() - _front->GetTime() < overlap || _front->IsAtEnd()) _state = 1;
            break;
        case 1:
            _back->Update(dt);
            if (_back->GetTime() > overlap || _back->IsAtEnd()) {
                _state = 0;
                // After the swap the finished clip becomes the back and is reloaded, so it waits
                // at its start for the next loop.
                std::swap(_front, _back);
                _back->Reload();
            }
            break;
        default:
            CHECK_AS(false, "false");
            break;
    }
}

void VideoPlayerControl::Draw() {
    if (_front == NULL) return;
    const Point position = GetScreenPos();
    _front->Draw(position);
    switch (_state) {
        case 0:
            break;
        case 1: {
            const float overlap = GetOverlap();
            // Alpha rises from 0 to 1 as the back plays its overlap: 0.25 s into a 0.5 s overlap
            // draws it at half alpha. A zero overlap draws it opaque.
            AlphaScope fade(Render::device, overlap > 0.0f ? _back->GetTime() / overlap : 1.0f);
            _back->Draw(position);
            break;
        }
        default:
            CHECK_AS(false, "false");
            break;
    }
}

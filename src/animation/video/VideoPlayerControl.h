#pragma once
#include "animation/video/VideoClip.h"
#include "core/object/ObjectSmartPointer.h"
#include "gui/framework/MouseTransparentControl.h"

#include <functional>
#include <string>

// An Ogg Theora clip in an endless loop without a visible seam. Two decoders of the same file
// take turns: when the playing one (front) is within the overlap of its end, the other (back)
// starts from the beginning and fades in over it; once the back has played the overlap the two
// swap and the finished one is reloaded for the next loop.
//
// The overlap is half a second, or half the clip when the clip is shorter than a second, so
// that a short clip does not start its overlap at once. A clip whose frames end before its stated
// length starts the overlap when the front reaches its last frame, and the copies swap when the
// back one does, so the loop never stalls on a last frame.
//
//   <VideoPlayerControl>
//     <position x="300" y="200"/>
//     <video path="video/ripple.ogg"/>
//   </VideoPlayerControl>
//
// Without a "video" child, or when the clip cannot be loaded, the control reports it and draws
// nothing.
class VideoPlayerControl : public MouseTransparentControl {
public:
    VideoPlayerControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe);

    void Draw() override;
    void Update(float dt) override;

    // 0: only the front plays; 1: the back fades in over it.
    int GetState() const { return _state; }
    // Seconds of overlap for the clip (0 without one).
    float GetOverlap() const;
    // Empty when the control has no clip.
    const ObjectSmartPointer<VideoClip>& GetFront() const { return _front; }
    const ObjectSmartPointer<VideoClip>& GetBack() const { return _back; }

    // Makes the decoders of every control built afterwards; empty: a VideoTextureClip.
    using ClipFactory = std::function<ObjectSmartPointer<VideoClip>(const std::string& path)>;
    static void SetClipFactory(ClipFactory factory);

private:
    float _blendTime = 0.5f;
    ObjectSmartPointer<VideoClip> _front;
    ObjectSmartPointer<VideoClip> _back;
    int _state = 0;
};

#pragma once
#include "animation/video/VideoClip.h"
#include "core/object/ObjectSmartPointer.h"
#include "engine/video/VideoTexture.h"

#include <string>

// A clip played by a VideoTexture of its own.
class VideoTextureClip : public VideoClip {
public:
    // Opens the file; a failure is reported by the video ("Cannot upload ...").
    explicit VideoTextureClip(const std::string& path);

    bool IsLoaded() const override;
    void Update(float dt) override;
    void Draw(const Point& position) override;
    float GetLength() const override;
    float GetTime() const override;
    bool IsAtEnd() const override;
    void Reload() override;

private:
    ObjectSmartPointer<VideoTexture> _video;
};

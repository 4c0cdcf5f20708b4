/*
 * Adapts a VideoTexture to the VideoClip interface by forwarding each call to the owned decoder.
 * The clip counts as loaded when the decoder has a texture, and as at its end once the decoder
 * stops playing.
 */
#include "animation/video/VideoTextureClip.h"

VideoTextureClip::VideoTextureClip(const std::string& path) : _video(new VideoTexture(path)) {}

bool VideoTextureClip::IsLoaded() const { return _video->_texture != nullptr; }

void VideoTextureClip::Update(float dt) { _video->Update(dt); }

void VideoTextureClip::Draw(const Point& position) { _video->Draw(position); }

float VideoTextureClip::GetLength() const { return _video->GetDuration(); }

float VideoTextureClip::GetTime() const { return _video->GetPlayedTime(); }

bool VideoTextureClip::IsAtEnd() const { return !_video->_playing; }

void VideoTextureClip::Reload() { _video->Reload(); }

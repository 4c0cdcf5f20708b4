/*
 * Builds two animation forms from XML. The first is numbered picture files, held as one empty
 * RectangleTexture per frame that LoadFrames later fills and uploads. The second is a strip
 * animation that cuts equal frames from one picture and reads its playback switches. The file form
 * owns its frame objects. ReleaseFrames frees only their device textures, so the frames can be
 * loaded again.
 */
#include "animation/frames/OldAnimation.h"

#include "animation/frames/FrameNumbers.h"
#include "core/convert/Bool.h"
#include "core/report/ReportError.h"
#include "core/xml/ElementReader.h"
#include "core/xml/GameFilePath.h"
#include "core/xml/model/XmlElement.h"
#include "engine/video/CAnimation.h"
#include "engine/textures/RectangleTexture.h"
#include "engine/render/RenderDevice.h"
#include "engine/resources/ResourceManager.h"

OldAnimation::~OldAnimation() {
    for (RectangleTexture* frame : frames) {
        // The device texture is released first, while the frame object it belongs to still exists.
        Render::device.ReleaseTexture(*frame);
        delete frame;
    }
}

OldAnimation* OldAnimation::CreateFromFiles(const XmlElement& xe) {
    const ElementReader reader(&xe);
    OldAnimation* animation = new OldAnimation();
    animation->path = reader.GetString("path");
    animation->prefix = reader.GetString("prefix");
    animation->format = reader.GetString("format");
    animation->count = reader.GetInt("keys");
    animation->start = reader.GetInt("start");
    animation->step = reader.GetInt("step");
    const bool needTexturesInMemory = reader.GetBoolOrDef("needTexturesInMemory", false);
    ASSERT(animation->count >= 0);
    // One empty frame per key, with nothing read from disk until LoadFrames; a negative count
    // makes no frames.
    for (int i = 0; i < animation->count; ++i) {
        RectangleTexture* frame = new RectangleTexture();
        frame->_needInMemory = needTexturesInMemory;
        if (needTexturesInMemory) frame->_opacityLevel = 128;
        animation->frames.push_back(frame);
    }
    return animation;
}

std::string OldAnimation::GetFrameFileName(int index) const {
    const std::string base = path + prefix;
    // The padded width is the digit count of start + count. Example: start 1, count 12, step 1
    // gives width 2, so frame 0 becomes prefix01 and frame 11 becomes prefix12.
    const size_t length = base.length() + std::to_string(start + count).length();
    const std::string number = std::to_string(start + index * step);
    std::string name = base;
    while (name.length() + number.length() < length) name += '0';
    return name + number + "." + format;
}

void OldAnimation::LoadFrames() {
    for (size_t i = 0; i < frames.size(); ++i) {
        // A reload replaces the device texture; the old one must not be left behind.
        Render::device.ReleaseTexture(*frames[i]);
        frames[i]->Load(GetFrameFileName(int(i)));
        frames[i]->Upload();
    }
}

void OldAnimation::ReleaseFrames() {
    for (RectangleTexture* frame : frames) Render::device.ReleaseTexture(*frame);
}

namespace {
// Stores a first or last frame index after asserting it lies within _frameCount, so the count must
// be set before this is called.
void SetFrameRange(CAnimation& animation, int& field, int iFrame) {
    const int _iFramesCount = animation._frameCount;
    ASSERT(0 <= iFrame && iFrame < _iFramesCount);
    field = iFrame;  // stored all the same
}
}  // namespace

CAnimation* OldAnimation::CreateFromStrip(const XmlElement& xe) {
    const ElementReader reader(&xe);
    CAnimation* animation = new CAnimation();
    std::string texture = reader.GetString("texture");
    if (ResourceManager::IsResourceReference(texture)) {
        // The record's picture: loaded through the record, so it is decoded only once.
        resourceManager.UploadTexture(texture.substr(1));
    } else {
        texture = ReadGameFilePath(reader, "texture");
    }
    // A picture file outside the game's folder was reported: the strip has no picture.
    if (!texture.empty()) animation->_texture = resourceManager.CreateRectangleTexture(texture);

    const ElementReader framesXml = reader.GetChild("frames", "framesXml != NULL");
    const ElementReader playback = reader.GetChild("playback", "playback != NULL");
    // Without both children the strip keeps only its picture and its default frame settings.
    if (!framesXml || !playback) return animation;
    animation->_width = framesXml.GetSize("width");
    animation->_height = framesXml.GetSize("height");
    // Set before the two SetFrameRange calls, which check the indexes against it.
    animation->_frameCount = ReadFrameNumber(framesXml, "count");
    SetFrameRange(*animation, animation->_lastFrame, framesXml.GetInt("last"));
    SetFrameRange(*animation, animation->_firstFrame, framesXml.GetInt("first"));

    // The playback switches are written "0" and "1".
    const auto flag = [&playback](const char* name) { return playback.Read(name, Bool::ParseDigit); };
    animation->SetFps(float(playback.GetInt("fps")));
    animation->_playing = flag("play");
    if (flag("loop")) animation->_mode |= CAnimation::MODE_LOOP;
    const bool forward = flag("forward");
    // Backward play also sets the step to -1, so the frames run downward.
    if (!forward) {
        animation->_mode |= CAnimation::MODE_BACKWARD;
        animation->_step = -1;
    }
    if (flag("pingpong")) animation->_mode |= CAnimation::MODE_PING_PONG;

    if (animation->_texture != nullptr) {
        const Rect device = animation->_texture->GetHWRectangle();
        // Frame size as a fraction of the device texture. Example: 64-pixel frames on a device
        // width of 256 give _frameU 0.25. A zero device size leaves the defaults.
        if (device.width > 0) animation->_frameU = float(animation->_width) / float(device.width);
        if (device.height > 0) animation->_frameV = float(animation->_height) / float(device.height);
    }
    // Playback starts at the first frame when going forward and at the last frame when going
    // backward.
    animation->SetFrame(forward ? animation->_firstFrame : animation->_lastFrame);
    return animation;
}

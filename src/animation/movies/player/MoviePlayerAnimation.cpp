/*
 * Builds a movie animation from its element and, once it is valid, gives it exactly one player: a
 * voice-synced service fed by script keys, or a variable-speed service driven by the fps track.
 * Drawing, updates and triggers go to whichever player exists; the other stays null.
 */
#include "animation/movies/player/MoviePlayerAnimation.h"

#include "animation/movies/resources/MovieEditorResMgr.h"
#include "core/report/ReportContext.h"
#include "core/report/ReportError.h"
#include "core/xml/ElementReader.h"
#include "engine/render/RenderDevice.h"

MoviePlayerAnimation::MoviePlayerAnimation(const ElementReader& element, int frameCount)
    : MoviePlayerDynamicObject(element, "animation") {
    // Each Require runs before the &&, so a missing "pingpong" is reported even when "resId" is
    // missing too.
    bool complete = Require(element, "resId");
    complete = Require(element, "pingpong") && complete;
    if (complete) {
        _pingpong = element.GetBool("pingpong");
        _frames = movieEditorResMgr.GetAnimation(element.GetString("resId"));
        if (_frames == NULL) {
            Spoil();  // the registry has said which id it lacks
        } else if (_frames->GetFrameCount() == 0) {
            ReportContext where([&element] { return element.DescribeLocation("the animation has no frames"); });
            ASSERT(_frames->GetFrameCount() > 0);
            Spoil();
        }
    }
    _syncVoice = element.GetBoolOrDef("syncVoice", false);
    // Loaded even when the resource failed, so faults in the tracks and triggers are still
    // reported; only after this does IsValid end construction.
    LoadInterpolator(element, new AnimationInterpolator(this, frameCount));
    if (!IsValid()) return;
    if (_syncVoice) {
        _voice.reset(new VoiceSyncedAnimationService(_frames));
    } else {
        // The speed before any time is set: the first fps key's.
        _service.reset(new VariableSpeedAnimationService(_frames, Interpolator()->GetFps()));
        _service->SetPlayMode(_pingpong ? 6 : 4);
    }
}

void MoviePlayerAnimation::DrawContent() {
    if (_voice) {
        _voice->Draw(Point(0, 0));
        return;
    }
    if (!_service) return;
    // The service's frame number indexes the resource's frame list, which the constructor has
    // checked is not empty.
    RectangleTexture* frame = _frames->frames[_service->GetCurrentFrame()];
    if (frame == nullptr) return;  // a picture that did not load, reported with the movie
    Render::device.BindTexture(*frame);
    frame->Draw(Point(0, 0));
}

void MoviePlayerAnimation::UpdateObject(float dt) {
    // A zero or negative step changes nothing, so the control's Update(0.0f) at load leaves the
    // first frame shown.
    if (dt <= 0.0f) return;
    if (_voice)
        _voice->Update(dt);
    else if (_service)
        _service->Update(dt, Interpolator()->GetFps());
}

void MoviePlayerAnimation::Start() {
    if (_service) _service->SetPlaying(true);
}

void MoviePlayerAnimation::Stop() {
    if (_service) _service->SetPlaying(false);
}

// CallLua feeds this after each successful script call, with that frame's keys.
void MoviePlayerAnimation::SetVoiceSync(const std::map<float, std::string>& voiceSyncs) {
    if (_voice) _voice->SetKeys(voiceSyncs);
}

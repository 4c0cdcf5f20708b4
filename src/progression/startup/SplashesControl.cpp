/*
 * Plays the start-up splash sequence: films found in the branding folder first, then pictures.
 * Each item fades in from black, is held, and fades out to black. _state goes 0 fade-in, 1
 * showing, 2 holding a skipped film's last frame, 3 fade-out. Update advances the state by time,
 * Skip advances it on input, and Draw covers the item with black in proportion to the fade. Items
 * are loaded one at a time as they come up. When the sequence ends, the hook given to
 * SetSplashEndHook runs once.
 */
#include "progression/startup/SplashesControl.h"

#include "core/math/Color.h"
#include "core/report/ReportError.h"
#include "engine/files/FileUtils.h"
#include "engine/images/ImageLoader.h"
#include "engine/files/ListDirectory.h"
#include "engine/files/Log.h"
#include "engine/textures/RectangleTexture.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderScopes.h"
#include "engine/video/VideoTexture.h"
#include "engine/window/ComingChanges.h"
#include "gui/framework/input/MouseMoveEvent.h"
#include "platform/files/Files.h"

#include <algorithm>
#include <cstdio>

namespace {

SplashesControl::SplashEndHook splashEndHook = nullptr;
// Each constructed splash adds itself here and its destructor removes it, so the static queries
// see only live controls.
std::vector<const SplashesControl*> liveSplashes;
// Draw sets this the first time an item is less than fully covered; it is never reset.
bool hasShownAnItem = false;

const char* const kBrandingFolder = "../screenbranding";

}  // namespace

void SplashesControl::SetSplashEndHook(SplashEndHook hook) { splashEndHook = hook; }
int SplashesControl::GetLiveCount() { return static_cast<int>(liveSplashes.size()); }

bool SplashesControl::IsPlayingFilm() {
    for (const SplashesControl* splash : liveSplashes)
        if (!splash->_isOver && splash->IsVideoItem() && (splash->_state == 0 || splash->_state == 1)) return true;
    return false;
}
bool SplashesControl::HasShownAnItem() { return hasShownAnItem; }

SplashesControl::SplashesControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
    : Control(parent, xe) {
    liveSplashes.push_back(this);
    ASSERT(FADE_IN_TIME > 0.0f);
    ASSERT(FADE_OUT_TIME > 0.0f);
    // Without the branding folder no files are looked for at all, so the sequence ends at once.
    const bool lookedForPictures = platform::IsDirectory(kBrandingFolder);
    if (lookedForPictures) {
        FindFiles();
        LoadCurrentItem();
    }
    if (_videos.empty() && _pictures.empty()) {
        // Nothing to show: the screen stays black and start-up goes on at once.
        _state = 3;
        _timer = FADE_OUT_TIME;
        EndSequence();
    }
}

SplashesControl::~SplashesControl() {
    liveSplashes.erase(std::find(liveSplashes.begin(), liveSplashes.end(), this));
    for (Picture& picture : _pictures)
        if (picture.texture) Render::device.ReleaseTexture(*picture.texture);
    for (Video& video : _videos)
        if (video.lastFrame) Render::device.ReleaseTexture(*video.lastFrame);
}

void SplashesControl::FindFiles() {
    // The pictures are tried in this order and each is kept only if its file exists; any or all
    // may be missing.
    for (const char* path : {"..\\fsdata\\splash2.jpg", "..\\fsdata\\splash1.jpg", "..\\screenbranding\\loading.jpg"}) {
        if (utils::FileExists(path)) _pictures.push_back(Picture{path, nullptr});
    }
    const FileAttributesCondition files = FileAttributesCondition(0, 0).ExcludeDirectories();
    // Films are taken in the order ListDirectory returns them, and directories are left out.
    for (const std::string& name : ListDirectory(std::string(kBrandingFolder) + "/*.ogg", files))
        _videos.push_back(Video{std::string(kBrandingFolder) + "/" + name, nullptr, nullptr});
}

void SplashesControl::LoadCurrentItem() {
    // Splash files are plain files beside the game, never in the texture archive.
    const bool compressed = ImageLoader::UseCompressedData();
    // The loader's flag is saved here and restored at the end, so its other users keep their
    // setting.
    ImageLoader::SetUseCompressedData(false);
    // This loops because a failed film is erased, which moves the next film into the same index.
    // It stops at the first film that opens or when the films run out; in the latter case the
    // current picture is loaded below.
    while (IsVideoItem() && !_videos[_videoIndex].film) {
        Video& video = _videos[_videoIndex];
        auto film = std::make_unique<VideoTexture>(video.path);
        if (!film->_texture) {
            // It would never play to its end, and only a click could end its splash: the film
            // is left out, as a splash screen that cannot be read is (the load was reported).
            _videos.erase(_videos.begin() + _videoIndex);
            continue;
        }
        video.film = std::move(film);
        video.lastFrame = std::make_unique<RectangleTexture>();
        // For example, ".../intro.ogg" loses its four-character extension and becomes
        // ".../intro_lastframe.png". When that file is missing, the texture stays empty and Draw
        // shows nothing in states 2 and 3.
        const std::string lastFramePath = video.path.substr(0, video.path.size() - 4) + "_lastframe.png";
        if (utils::FileExists(lastFramePath)) {
            video.lastFrame->Load(lastFramePath);
            video.lastFrame->Upload();
        }
    }
    if (!IsVideoItem() && _pictureIndex < static_cast<int>(_pictures.size()) && !_pictures[_pictureIndex].texture) {
        Picture& picture = _pictures[_pictureIndex];
        picture.texture = std::make_unique<RectangleTexture>();
        picture.texture->Load(picture.path);
        picture.texture->Upload();
    }
    ImageLoader::SetUseCompressedData(compressed);
    // Loading may take long, so the next Update runs with dt 0 and the fade does not jump ahead.
    _skipTime = true;
}

void SplashesControl::EndSequence() {
    if (_isOver) return;
    _isOver = true;
    if (splashEndHook) splashEndHook();
}

void SplashesControl::Update(float dt) {
    if (_isOver) return;
    if (_skipTime) {
        _skipTime = false;
        dt = 0.0f;
    }
    _timer += dt;
    // A film advances only while it is fading in or showing.
    if (IsVideoItem() && (_state == 0 || _state == 1)) _videos[_videoIndex].film->Update(dt);
    switch (_state) {
        case 0:
            if (_timer >= FADE_IN_TIME) {
                _state = 1;
                _timer = 0.0f;
            }
            break;
        case 1:
            // A film leaves its show when it stops playing, and a picture leaves after SHOW_TIME;
            // either way the next state is the fade-out.
            if (IsVideoItem() ? !_videos[_videoIndex].film->_playing : _timer >= SHOW_TIME) {
                _state = 3;
                _timer = 0.0f;
            }
            break;
        case 2:
            if (_timer >= SKIPPED_VIDEO_HOLD_TIME) {
                _state = 3;
                _timer = 0.0f;
            }
            break;
        case 3:
            if (_timer < FADE_OUT_TIME) break;
            if (IsVideoItem()) {
                ++_videoIndex;
                // Loaded under full black; films that fail drop out, so the one just shown stays
                // the last of those before the index.
                LoadCurrentItem();
                // After the last film, the sequence moves on to pictures if there are any;
                // _pictureIndex still points at the first of them.
                if (IsVideoItem() || !_pictures.empty()) {
                    _state = 0;
                    _timer = 0.0f;
                    break;
                }
                // Nothing follows, so the index goes back to the film that just faded and
                // IsVideoItem and Draw still refer to it.
                --_videoIndex;
            } else {
                ++_pictureIndex;
                if (_pictureIndex < static_cast<int>(_pictures.size())) {
                    LoadCurrentItem();
                    _state = 0;
                    _timer = 0.0f;
                    break;
                }
                // Likewise, the index goes back to the last picture so Draw stays on a valid item.
                --_pictureIndex;
            }
            // The last item stays under full black.
            _timer = FADE_OUT_TIME;
            EndSequence();
            break;
        default:
            ASSERT(false);
            break;
    }
    // A picture held (not a film, not a fade) ends on its own time.
    if (!_isOver && (_state == 1 || _state == 2) && !IsVideoItem())
        ComingChanges::Announce((_state == 1 ? SHOW_TIME : SKIPPED_VIDEO_HOLD_TIME) - _timer);
}

void SplashesControl::Skip() {
    if (_isOver) return;
    if (_state == 1) {
        char time[64];
        std::snprintf(time, sizeof time, "%f", _timer);
        Log::Write("Click (skip) splash " + std::to_string(_videoIndex) + ", time: " + time);
        // A skipped film first holds its last frame (state 2), while a picture fades out at once.
        _state = IsVideoItem() ? 2 : 3;
        _timer = 0.0f;
    } else if (_state == 0) {
        if (IsVideoItem()) {
            _state = 2;
            _timer = 0.0f;
        } else {
            // The fade-out starts from the brightness the fade-in had reached.
            _state = 3;
            // Halfway through the fade-in the cover is 0.5, and the fade-out timer then starts at
            // half of FADE_OUT_TIME, which also draws a cover of 0.5.
            _timer = (1.0f - _timer / FADE_IN_TIME) * FADE_OUT_TIME;
        }
    }
}

void SplashesControl::MouseDown(ObjectWeakPointer<MouseDownEvent>) { Skip(); }

void SplashesControl::MouseMove(ObjectWeakPointer<MouseMoveEvent> event) {
    if (event == NULL) return;
    if (!event.IsCastable<KeyDownEvent>()) return;
    ObjectWeakPointer<KeyDownEvent> key = event.Cast<KeyDownEvent>();
    // Only an unhandled key event skips, and it is marked handled so nothing else acts on it.
    if (key->IsKeyHandled()) return;
    key->SetKeyHandled();
    Skip();
}

void SplashesControl::Draw() {
    // Nothing was found, so nothing is drawn; the sequence has already ended.
    if (_videos.empty() && _pictures.empty()) return;
    RenderDevice& device = Render::device;
    const Point origin(0, 0);
    if (IsVideoItem()) {
        Video& video = _videos[_videoIndex];
        if (_state == 0 || _state == 1) {
            video.film->Draw(origin);
        } else if (video.lastFrame->_tex) {
            device.BindTexture(*video.lastFrame);
            video.lastFrame->Draw(origin);
        }
    } else if (_pictureIndex < static_cast<int>(_pictures.size()) && _pictures[_pictureIndex].texture) {
        RectangleTexture& picture = *_pictures[_pictureIndex].texture;
        device.BindTexture(picture);
        picture.Draw(origin);
    }
    float cover = 0.0f;
    // At the start of the fade-in the cover is 1; a quarter of the way through FADE_IN_TIME it is
    // 0.75.
    if (_state == 0) cover = 1.0f - _timer / FADE_IN_TIME;
    if (_state == 3) cover = _timer / FADE_OUT_TIME;
    if (cover < 1.0f) hasShownAnItem = true;
    if (cover <= 0.0f) return;
    // The black cover is drawn last, over the item, with texturing off and alpha equal to the
    // cover, clamped to 1.
    TextureOffScope flat(device);
    ColorScope black(device, Color(0, 0, 0, 255));
    AlphaScope fade(device, cover > 1.0f ? 1.0f : cover);
    device.DrawRect(0, 0, 800, 600);
}

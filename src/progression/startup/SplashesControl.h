#pragma once
#include "gui/framework/Control.h"

#include <memory>
#include <string>
#include <vector>

class RectangleTexture;
class VideoTexture;

// The start-up splash screen: the distributor's films, then the splash pictures, each fading in
// from black and out to black; a click or a key skips the current item. When the last item has
// faded out (or there was nothing to show) it tells the application that the splash is over.
// Everything it shows comes from the folders beside the game folder. Each item is loaded when its
// turn comes, under full black, so the first one shows as soon as it alone is decoded; a film
// that cannot be loaded is left out.
class SplashesControl : public Control {
public:
    static constexpr float FADE_IN_TIME = 0.5f;
    static constexpr float SHOW_TIME = 3.5f;
    static constexpr float FADE_OUT_TIME = 0.5f;
    static constexpr float SKIPPED_VIDEO_HOLD_TIME = 1.0f;

    SplashesControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe);
    ~SplashesControl() override;

    void MouseDown(ObjectWeakPointer<MouseDownEvent> event) override;
    void MouseUp(ObjectWeakPointer<MouseUpEvent>) override {}
    void MouseMove(ObjectWeakPointer<MouseMoveEvent> event) override;
    void Draw() override;
    void Update(float dt) override;

    // What ends the application's splash loop; installed by the program (the application lives
    // in a layer above this one). Without a hook the end is only noted.
    using SplashEndHook = void (*)();
    static void SetSplashEndHook(SplashEndHook hook);
    // Splash controls alive now: start-up asks whether the splash screen made one at all.
    static int GetLiveCount();
    // Whether a live splash plays a film now (fading it in or running it). A film needs its
    // frames on time; the fades, a skipped film's held last frame and the pictures change little
    // or not at all from one frame to the next, so start-up loads the game between those frames.
    static bool IsPlayingFilm();

    int GetState() const { return _state; }
    bool IsOver() const { return _isOver; }
    // The films and pictures still in the sequence (a film that failed to load is gone).
    size_t GetVideoCount() const { return _videos.size(); }
    size_t GetPictureCount() const { return _pictures.size(); }
    // Whether any frame so far showed an item (a film or picture not wholly covered by black).
    static bool HasShownAnItem();

private:
    bool IsVideoItem() const { return _videoIndex < static_cast<int>(_videos.size()); }
    void Skip();
    void EndSequence();
    void FindFiles();
    // Loads the current item unless it is loaded; a film that cannot be loaded is dropped and the
    // next item becomes the current one.
    void LoadCurrentItem();

    struct Video {
        std::string path;
        std::unique_ptr<VideoTexture> film;  // null until loaded
        std::unique_ptr<RectangleTexture> lastFrame;
    };
    struct Picture {
        std::string path;
        std::unique_ptr<RectangleTexture> texture;  // null until loaded
    };
    std::vector<Video> _videos;
    std::vector<Picture> _pictures;
    int _videoIndex = 0;
    int _pictureIndex = 0;
    int _state = 0;
    float _timer = 0.0f;
    // The next update's time went into loading an item, not into showing it.
    bool _skipTime = false;
    bool _isOver = false;
};

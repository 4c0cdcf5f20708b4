#pragma once
#include "core/math/FPoint.h"
#include "core/math/Point.h"
#include "core/math/SplinePath.h"
#include "core/math/TimedSpline.h"
#include "core/messages/MessageReceiver.h"
#include "core/object/UsingPointer.h"
#include "engine/textures/Texture.h"
#include "gui/framework/MouseTransparentControl.h"
#include "hiddenobject/model/TimeLeftDisplay.h"

#include <string>

// The level's stopwatch: a watch with the mode's icon, the mode's title and the time left as
// minutes and seconds, which plays a warning once and pulses its figures when the time runs low.
// An untimed (relaxed) level shows no time and keeps the big icon. The "big_icon" view stands
// on the welcome panel in its starting layout; the "small_icon" view on the play screen is hidden
// until "show at position X:Y" flies it in from that point, shrinking the icon and fading the
// title and the time in.
//
//   <ISpyClockControl view="small_icon">
//     <position x="700" y="520"/>
//     <messageReceiver name="ISpyClockControl"/>
//   </ISpyClockControl>
class ISpyClockControl : public MouseTransparentControl, public MessageReceiver, public TimeLeftDisplay {
public:
    enum class View { BigIcon, SmallIcon };

    ISpyClockControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe);

    void Draw() override;
    void Update(float dt) override { _clock += dt; }
    void AcceptMessage(std::string message) override;
    std::string AcceptMessageReply(std::string message) override;

    // The time left as the level timer counts it, every frame: what the "Set time to" message
    // gives, without the text in between.
    void SetTimeLeft(float timeLeft) override;

    const std::string& GetTimeText() const { return _timeText; }
    bool IsVisible() const { return _isVisible; }

    static constexpr float kFlyTime = 2.0f;

private:
    void SetUpMode();
    void SetTime(const std::string& argument);
    void FlyInFrom(const Point& start);
    float GetProgress() const;

    UsingPointer<Texture> _watch;
    UsingPointer<Texture> _watchShadow;
    UsingPointer<Texture> _watchGlare;
    std::string _timeFont = "timer";
    std::string _timeText;
    // The whole seconds _timeText shows; a new time of the same second keeps the text.
    int _shownSeconds = 0;
    bool _isTimeShown = false;
    std::string _title;
    std::string _titleFont = "name_of_level";
    UsingPointer<Texture> _bigIcon;
    UsingPointer<Texture> _smallIcon;
    View _view = View::SmallIcon;
    Point _iconRest = Point(0, 5);
    bool _isVisible = false;
    Point _start;
    float _clock = 0.0f;
    float _flyStart = 0.0f;
    float _flyTime = kFlyTime;
    TimedSpline _timeAlphaCurve;
    TimedSpline _titleCurve;
    TimedSpline _iconCurve;
    TimedSpline _swellCurve;
    TimedSpline _tiltCurve;
    SplinePath<FPoint> _flightPath;
    float _warnThreshold = 0.0f;
    bool _isWarned = false;
    float _warnTime = 0.0f;
};

#pragma once
#include "animation/movies/MovieTextDiv.h"
#include "core/object/ObjectSmartPointer.h"
#include "gui/framework/MouseTransparentControl.h"

#include <string>
#include <vector>

// Timed subtitles: blocks shown one after another in file order, each fading in over the
// fadeTime before its "startTime" and out over the fadeTime before its "hideTime", centred on
// the screen, with an optional voice sample ("speech") played when it starts.
//
//   <MovieTextControl>
//     <position x="0" y="40"/>
//     <div startTime="1.0" hideTime="3.5" speech="voice_hello" fontName="arial">
//       <line>Hello, {span color='#FFCC00'}keeper{/span}!</line>
//     </div>
//     <div startTime="4.0" hideTime="6.0" resourceName="SubtitleTemplate"/>
//   </MovieTextControl>
//
// A block's text element is the div, or the template or text resource its "resourceName" names
// (MovieTextDiv reads it). A block becomes current only when the one before it has passed its
// hide time, at most one block an update; its speech plays once, in the update that reaches its
// start, or at once when it becomes current with its start already past (a first block that
// starts at 0 speaks in the first update). The control never takes the mouse.
class MovieTextControl : public MouseTransparentControl {
public:
    MovieTextControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe);

    void Draw() override;
    void Update(float dt) override;

    float GetAlpha() const { return _alpha; }
    float GetTime() const { return _time; }
    // The current block's index (0 when there are none).
    size_t GetCurrentBlock() const { return _current; }
    size_t GetBlockCount() const { return _blocks.size(); }
    const ObjectSmartPointer<MovieTextDiv>& GetBlock(size_t i) const { return _blocks[i]; }
    // Where the current block is drawn: the screen centre, and y − (y − h) / 2 for the control's
    // screen y and the block's height h.
    Point GetTextPosition();

private:
    // Plays the current block's speech once, when its start has come.
    void SpeakIfDue();

    float _fadeTime = 0.4f;
    float _time = 0.0f;
    float _start = 0.0f;
    float _hide = 0.0f;
    float _alpha = 0.0f;
    std::vector<float> _startTimes;
    std::vector<float> _hideTimes;
    std::vector<std::string> _speeches;
    std::vector<ObjectSmartPointer<MovieTextDiv>> _blocks;
    size_t _current = 0;
    bool _spoken = false;
};

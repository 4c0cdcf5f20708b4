/*
 * Places a movie object over time. Load reads the triggers, the eleven common tracks and a kind's
 * extra tracks from the object's element. SetTime then moves the shared current time and fires the
 * triggers it passes, and the getters read each track at that time. Triggers are kept in a
 * multimap by normalised time (frame t over frameCount - 1), so several can share a moment and one
 * range walk finds all those passed.
 */
#include "animation/movies/player/ObjectInterpolator.h"

#include "core/report/ReportError.h"
#include "core/xml/ElementReader.h"

#include <algorithm>
#include <cmath>

namespace {

// Example: 0.5 gives 127.5, rounded to 128; 1.2 gives 306, kept at 255.
uint8_t Channel(float value) { return static_cast<uint8_t>(std::lround(std::clamp(255.0f * value, 0.0f, 255.0f))); }

}  // namespace

bool ObjectInterpolator::Load(const ElementReader& element) {
    // A missing "triggers" element makes the load fail, but the tracks below are still read.
    bool complete = LoadTriggers(element);
    // Every track is read even after a fault, so one pass reports them all.
    const std::pair<const char*, KeyTrack*> tracks[] = {{"x", &_x}, {"y", &_y}, {"centerX", &_centerX},
        {"centerY", &_centerY}, {"xZoom", &_xZoom}, {"yZoom", &_yZoom}, {"alpha", &_alpha}, {"red", &_red},
        {"green", &_green}, {"blue", &_blue}, {"angle", &_angle}};
    // LoadTrack stands left of the &&, so a false complete cannot short-circuit the read.
    for (const auto& track : tracks) complete = LoadTrack(element, track.first, *track.second) && complete;
    return LoadExtraTracks(element) && complete;
}

bool ObjectInterpolator::LoadTrack(const ElementReader& element, const char* name, KeyTrack& track) {
    return track.Load(element.GetChild(name), _frameCount);
}

bool ObjectInterpolator::LoadTriggers(const ElementReader& element) {
    const ElementReader triggers = element.GetChild("triggers");
    if (!triggers) return false;
    bool complete = true;
    for (const ElementReader& trigger : triggers.GetChildren("trigger")) {
        if (!trigger.Has("t") || !trigger.Has("command")) {
            // Only the absent attribute is read, so the reader reports that one; when both are
            // absent only "t" is read.
            trigger.GetString(trigger.Has("t") ? "command" : "t");
            complete = false;
            continue;
        }
        // With one frame or none, the divisor frameCount - 1 is 0 or below, so no trigger is kept.
        // With 11 frames, t = 5 gives time 0.5.
        if (_frameCount <= 1) continue;  // reported by the tracks
        const float time = float(trigger.GetInt("t")) / float(_frameCount - 1);
        // Kept as read: the movie's time never reaches it.
        if (time < 0.0f) trigger.ReportFault("t", "_triggers.begin()->first >= 0.0f");
        if (time > 1.0f) trigger.ReportFault("t", "_triggers.rbegin()->first <= 1.0f");
        _triggers.emplace(time, ObjectSmartPointer<Trigger>(new Trigger(_object, trigger.GetString("command"))));
    }
    return complete;
}

void ObjectInterpolator::SetTime(float newTime) {
    ASSERT(0.0f <= newTime && newTime <= 1.0f);
    if (newTime < _lastTime) {
        // The movie started again: each trigger may fire once more in this pass.
        for (auto& trigger : _triggers) trigger.second->Clear();
        // FireTriggers then gets the empty range (newTime, newTime], so the restart step itself
        // fires nothing.
        _lastTime = newTime;
    }
    FireTriggers(_lastTime, newTime);
    _lastTime = newTime;
}

// On the first call _lastTime is -1, so every trigger from 0 up to the new time fires. A trigger
// at 0.5, with last 0.4 and new 0.5, fires now and not again on a later step from 0.5.
void ObjectInterpolator::FireTriggers(float from, float to) {
    // Applying a trigger never touches this map, so the walk is safe.
    for (auto i = _triggers.upper_bound(from); i != _triggers.end() && i->first <= to; ++i) i->second->Apply();
}

float ObjectInterpolator::GetXZoom() const { return std::max(0.001f, _xZoom.GetValue(Now())); }
float ObjectInterpolator::GetYZoom() const { return std::max(0.001f, _yZoom.GetValue(Now())); }
float ObjectInterpolator::GetAlpha() const { return std::clamp(_alpha.GetValue(Now()), 0.0f, 1.0f); }

Color ObjectInterpolator::GetColor() const {
    return Color(Channel(_red.GetValue(Now())), Channel(_green.GetValue(Now())), Channel(_blue.GetValue(Now())), 255);
}

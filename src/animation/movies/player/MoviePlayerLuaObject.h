#pragma once
#include <map>
#include <string>

// What a movie script sees of an object in its per-frame function ("Object" in the movie's
// script state): offsets and factors for this frame and the voice tracks to start.
//
//   function MoveFish(object, t)          -- t: the movie's normalised time, 0 .. 1
//     object.x = 20 * math.sin(t * 6.28)  -- added to the tracks' position for this frame
//     object:AddVoiceSync(1.5, "voice1")  -- at 1.5 s of the object's own clock
//   end
//
// A fresh view is made for every call, so offsets last one frame. A script may keep a view in a
// global: the view is shared with the script, so it outlives its object safely and only stops
// having any effect.
struct MoviePlayerLuaObject {
    float x = 0.0f;
    float y = 0.0f;
    float xZoom = 1.0f;
    float yZoom = 1.0f;
    float angle = 0.0f;  // degrees
    std::string id;
    std::map<float, std::string> voiceSyncs;  // seconds -> track name

    // A second track at the same time replaces the first.
    void AddVoiceSync(float time, const std::string& trackName) { voiceSyncs[time] = trackName; }
};

#pragma once
#include "animation/movies/player/MoviePlayerObject.h"
#include "core/object/ObjectSmartPointer.h"
#include "core/object/ObjectWeakPointer.h"
#include "gui/framework/MouseTransparentControl.h"

#include <list>
#include <memory>
#include <string>

class ElementReader;
class MovieLuaState;
class XmlElement;

// Plays one scripted two-dimensional cut-scene. The movie file declares its resources, its
// objects with their key tracks and triggers, and optionally a script run in the control's own
// script state; the control advances the movie's time with the frame's dt, updates the objects
// and draws them clipped to the movie's rectangle.
//
//   <MoviePlayerControl>
//     <position x="0" y="0"/>                          moves the background fill only
//     <clip file="movies/intro.xml" repeat="false" transparent="false"/>   absent: inert
//   </MoviePlayerControl>
//
//   <movie duration="6.0" x="0" y="0" width="800" height="600" frameCount="61"
//          bindedLua="movies/scripts/intro.lua" isSound="true">      "[locale]" anywhere
//     <Resources>...</Resources>                       see MovieEditorResMgr
//     <objects><picture .../><text .../><animation .../><effect .../></objects>   first drawn first
//   </movie>
//
// Time runs from 0 to "duration" seconds; the objects see it normalised (0 .. 1), and key and
// trigger times are frame numbers 0 .. frameCount - 1. The step that reaches the end still shows
// the last frame; the next one repeats (with "repeat") or ends the movie (OnMovieEnd).
//
// A movie that cannot be played is reported and nothing of it is loaded: no file, no "movie"
// root, no "Resources" or "objects", a "frameCount" below 2. An object with a fault is reported
// and left out; the rest plays.
class MoviePlayerControl : public MouseTransparentControl {
public:
    using ObjectList = std::list<ObjectSmartPointer<MoviePlayerObject>>;

    MoviePlayerControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe);
    ~MoviePlayerControl() override;

    void Draw() override;
    void Update(float dt) override;

    // Loads the movie of the root element, replacing the one playing, brings it to time 0 and
    // starts it. A root that is missing, not "movie" or not playable is reported and the control
    // stays stopped.
    void LoadMovie(const ObjectWeakPointer<XmlElement>& root);
    // Reads the movie file and loads it; a file that cannot be read is reported, and so is a
    // wrong root.
    void LoadMovieFile(const std::string& path);
    // Stopped, at time 0, without objects or script.
    void Reset();
    // The movie's length in seconds ("GetLength" for scripts).
    float GetLength() const { return _duration; }

    bool IsPlaying() const { return _playing != 0; }
    float GetTime() const { return _time; }
    float GetNormalisedTime() const { return _normalisedTime; }
    bool IsRepeat() const { return _repeat; }
    bool IsTransparent() const { return _transparent; }
    // The clip rectangle, logical units, origin bottom left.
    int GetX() const { return _x; }
    int GetY() const { return _y; }
    int GetWidth() const { return _width; }
    int GetHeight() const { return _height; }
    // In reverse file order (update order); drawn from the back.
    const ObjectList& GetObjects() const { return _objects; }
    MovieLuaState& GetLuaState() { return *_lua; }
    bool HasScript() const { return _hasScript; }
    bool IsScriptFailed() const { return _scriptFailed; }

protected:
    // Called on the step after the one that reached the end of a movie without repeat: stops the
    // movie, back to time 0 without objects. A list of movies overrides it to go on.
    virtual void OnMovieEnd();
    // The time step: at the end, repeats or ends the movie (without advancing); else advances
    // and clamps to the duration.
    void AdvanceTime(float dt);
    // Runs the movie's script (its "bindedLua", which must lie inside the game's folder) in the
    // control's state, then its "Init"; object functions are
    // called only when both succeeded.
    void RunScript(const ElementReader& movie);

    int _playing = 0;
    ObjectList _objects;
    float _duration = 0.0f;
    float _time = 0.0f;
    float _normalisedTime = 0.0f;
    int _x = 0;
    int _y = 0;
    int _width = 0;
    int _height = 0;
    std::unique_ptr<MovieLuaState> _lua;
    bool _scriptFailed = true;
    bool _hasScript = false;
    bool _repeat = false;
    bool _transparent = false;
    // Whether this control lowered the music, so that only its own ducking is ended.
    bool _ducking = false;

private:
    // The movie's attributes and objects; false when it cannot be played.
    bool ReadMovie(const ElementReader& movie);
    void ReadObjects(const ElementReader& objects, int frameCount);
};

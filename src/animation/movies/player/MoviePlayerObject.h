#pragma once
#include "animation/movies/player/MoviePlayerLuaObject.h"
#include "animation/movies/player/ObjectInterpolator.h"
#include "core/object/Object.h"
#include "core/object/ObjectSmartPointer.h"

#include <map>
#include <memory>
#include <string>

class ElementReader;
class MovieLuaState;
class Trigger;

// One thing a movie shows: a picture, a text, a frame animation or a particle effect, placed,
// turned, scaled and tinted by its key tracks (ObjectInterpolator) and shown, hidden, started and
// stopped by its triggers. A movie script may move it for one frame through its Lua view.
//
// Every object element has "id" (required) and "luaFunction" (optional: the script function
// called for it every frame). An object whose element lacks something required (an attribute,
// a track, a key attribute, "triggers"), has an empty track or names a resource the movie does
// not declare is reported and IsValid says false: the movie leaves it out and plays the rest.
class MoviePlayerObject : public Object {
public:
    ~MoviePlayerObject() override;

    // Draws the content at the local origin, in the frame Draw has set up.
    virtual void DrawContent() = 0;
    virtual void Update(float dt) = 0;
    // A command other than "show" and "hide"; false when the kind does not take it.
    virtual bool ApplyTrigger(Trigger* trigger);
    // The voice tracks a script gave the object this frame; only a voice-synced animation uses them.
    virtual void SetVoiceSync(const std::map<float, std::string>& voiceSyncs);

    // "show" and "hide" change the visibility, anything else goes to ApplyTrigger.
    bool HandleTrigger(Trigger* trigger);
    // Colour, opacity, then the tracks' frame (plus this frame's script offsets), the content,
    // and the "LUA ERROR. Id: " banner when the object's function failed. Nothing when hidden.
    void Draw();
    // Calls the object's script function with a fresh view and the normalised time; a script
    // error stops the calls for good and shows the banner. Nothing without a function.
    void CallLua(MovieLuaState& lua, float t);

    bool IsValid() const { return _valid; }
    ObjectInterpolator* GetInterpolator() const { return _interpolator.GetIfAlive(); }
    const std::string& GetId() const { return _id; }
    bool IsVisible() const { return _visible; }
    bool HasLuaError() const { return _luaError; }
    const MoviePlayerLuaObject& GetLuaView() const { return *_luaView; }

protected:
    // Checks the element's name and reads the attributes every kind has.
    MoviePlayerObject(const ElementReader& element, const char* kind);
    // Takes the kind's interpolator and reads its triggers and tracks from the element.
    void LoadInterpolator(const ElementReader& element, ObjectInterpolator* interpolator);
    // Reads a required attribute's presence: a missing one is reported and spoils the object.
    bool Require(const ElementReader& element, const char* attribute);
    void Spoil() { _valid = false; }

    ObjectSmartPointer<ObjectInterpolator> _interpolator;
    bool _visible = true;
    std::string _id;
    bool _luaError = false;
    std::string _luaFunction;
    // Shared with the script state while a call runs, and with any global a script keeps it in.
    std::shared_ptr<MoviePlayerLuaObject> _luaView;

private:
    bool _valid = true;
};

// A picture or a text: nothing moves inside it.
class MoviePlayerStaticObject : public MoviePlayerObject {
public:
    void Update(float) override {}

protected:
    using MoviePlayerObject::MoviePlayerObject;
};

// An animation or an effect: it runs on the frame's dt and takes "start" and "stop".
class MoviePlayerDynamicObject : public MoviePlayerObject {
public:
    void Update(float dt) override { UpdateObject(dt); }
    bool ApplyTrigger(Trigger* trigger) override;

    virtual void UpdateObject(float dt) = 0;
    virtual void Start() = 0;
    virtual void Stop() = 0;
    virtual bool ApplyOtherTrigger(Trigger*) { return false; }

protected:
    using MoviePlayerObject::MoviePlayerObject;
};

/*
 * The base of every movie object. The constructor and Require validate the element, and
 * LoadInterpolator attaches the kind's tracks. On each frame the control may call CallLua, then
 * sets the interpolator's time, calls Update, and later Draw. Triggers pass from HandleTrigger to
 * ApplyTrigger, and for dynamic objects on to Start, Stop or ApplyOtherTrigger. CallLua replaces
 * the Lua view, and Draw adds its offsets to the tracks.
 */
#include "animation/movies/player/MoviePlayerObject.h"

#include "animation/movies/lua/MovieLuaState.h"
#include "animation/movies/player/Trigger.h"
#include "core/math/Vector3.h"
#include "core/report/ReportContext.h"
#include "core/report/ReportError.h"
#include "core/xml/ElementReader.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderScopes.h"

MoviePlayerObject::MoviePlayerObject(const ElementReader& element, const char* kind)
    : _luaView(std::make_shared<MoviePlayerLuaObject>()) {
    // A wrong element name spoils the object, but reading goes on so that its other faults are
    // reported too.
    if (element.GetName() != kind) {
        ReportContext where([&element, kind] {
            return element.DescribeLocation(std::string("the object is read as a \"") + kind + "\"");
        });
        ASSERT(false);
        _valid = false;
    }
    if (Require(element, "id")) _id = element.GetString("id");
    // An empty name makes CallLua return at once.
    _luaFunction = element.GetStringOrDef("luaFunction", "");
    _luaView->id = _id;
}

MoviePlayerObject::~MoviePlayerObject() = default;

bool MoviePlayerObject::Require(const ElementReader& element, const char* attribute) {
    if (element.Has(attribute)) return true;
    // Called only for the report it makes; its result is not used.
    element.GetString(attribute);  // reports the missing attribute where it stands
    _valid = false;
    return false;
}

void MoviePlayerObject::LoadInterpolator(const ElementReader& element, ObjectInterpolator* interpolator) {
    // Stored before Load, so the interpolator is kept even when loading fails and spoils the
    // object.
    _interpolator = ObjectSmartPointer<ObjectInterpolator>(interpolator);
    if (!interpolator->Load(element)) _valid = false;
}

bool MoviePlayerObject::ApplyTrigger(Trigger*) { return false; }

void MoviePlayerObject::SetVoiceSync(const std::map<float, std::string>&) {}

bool MoviePlayerObject::HandleTrigger(Trigger* trigger) {
    if (!CHECK(trigger != nullptr)) return false;
    if (trigger->command == "show") {
        _visible = true;
        return true;
    }
    if (trigger->command == "hide") {
        _visible = false;
        return true;
    }
    return ApplyTrigger(trigger);
}

void MoviePlayerObject::Draw() {
    if (!_visible) return;
    const ObjectInterpolator* interpolator = GetInterpolator();
    if (!CHECK(interpolator != nullptr)) return;
    RenderDevice& device = Render::device;
    const MoviePlayerLuaObject& lua = *_luaView;
    {
        ColorScope color(device, interpolator->GetColor());
        AlphaScope alpha(device, interpolator->GetAlpha());
        MatrixScope matrix(device);
        device.Translate(interpolator->GetX() + lua.x, interpolator->GetY() + lua.y, 0.0f);
        device.Rotate(Vector3(0.0f, 0.0f, 1.0f), interpolator->GetAngle() + lua.angle);
        device.Scale(interpolator->GetXZoom() * lua.xZoom, interpolator->GetYZoom() * lua.yZoom, 1.0f);
        // This makes the centre the pivot: with centre 50,50, zoom 2 and angle 0, local 60,50
        // lands 20 units right of the position.
        device.Translate(-interpolator->GetCenterX(), -interpolator->GetCenterY(), 0.0f);
        DrawContent();
    }
    if (!_luaError) return;
    {
        TextureOffScope flat(device);
        ColorScope black(device, Color(0, 0, 0, 255));
        device.DrawRect(1, 570, 400, 29);
    }
    // Without the font the black bar alone says it; asking for a missing font every frame would
    // fill the log.
    if (!device.DoesFontExist("arial")) return;
    device.SetCurrentFont("arial");
    device.PrintString(Point(50, 570), "LUA ERROR. Id: " + _id, 1.0f, 0, false);
}

void MoviePlayerObject::CallLua(MovieLuaState& lua, float t) {
    // A failed call sets _luaError, so the function is not called again after one error.
    if (_luaError || _luaFunction.empty()) return;
    // A fresh view each frame: offsets last one frame, and a view a script kept from an earlier
    // frame no longer moves anything.
    _luaView = std::make_shared<MoviePlayerLuaObject>();
    _luaView->id = _id;
    if (!lua.CallObjectFunction(_luaFunction, _luaView, t)) {
        _luaError = true;
        return;
    }
    // Reached only after a successful call, so the keys from a failing call are dropped.
    SetVoiceSync(_luaView->voiceSyncs);
}

// Other commands go to ApplyOtherTrigger, which returns false unless a kind overrides it.
bool MoviePlayerDynamicObject::ApplyTrigger(Trigger* trigger) {
    if (trigger->command == "start") {
        Start();
        return true;
    }
    if (trigger->command == "stop") {
        Stop();
        return true;
    }
    return ApplyOtherTrigger(trigger);
}

#include "animation/movies/player/MoviePlayerControl.h"

#include "animation/movies/lua/MovieLuaState.h"
#include "animation/movies/resources/MovieEditorResMgr.h"
#include "animation/movies/player/MoviePlayerAnimation.h"
#include "animation/movies/player/MoviePlayerEffect.h"
#include "animation/movies/player/MoviePlayerPicture.h"
#include "animation/movies/player/MoviePlayerText.h"
#include "core/math/Rect.h"
#include "core/report/ReportContext.h"
#include "core/report/ReportError.h"
#include "core/xml/ElementReader.h"
#include "core/xml/ReadCoordinate.h"
#include "core/xml/read/XmlDocumentRead.h"
#include "core/xml/model/XmlElement.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderScopes.h"
#include "engine/resources/Locale.h"
#include "engine/files/Log.h"
#include "engine/sound/SoundSystemImpl.h"
#include "platform/files/GameFolderPath.h"

#include <algorithm>
#include <vector>

namespace {

// The kind of object an element of "objects" makes; null (reported) for an unknown name.
MoviePlayerObject* MakeObject(const ElementReader& element, int frameCount) {
    const std::string name = element.GetName();
    if (name == "picture") return new MoviePlayerPicture(element, frameCount);
    if (name == "effect") return new MoviePlayerEffect(element, frameCount);
    if (name == "animation") return new MoviePlayerAnimation(element, frameCount);
    if (name == "text") return new MoviePlayerText(element, frameCount);
    ReportContext where([&element] {
        return element.DescribeLocation(
            "a movie object is a \"picture\", a \"text\", an \"animation\" or an \"effect\"");
    });
    ASSERT(false);
    return nullptr;
}

}  // namespace

MoviePlayerControl::MoviePlayerControl(
    const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
    : MouseTransparentControl(parent, xe), _lua(new MovieLuaState()) {
    const ElementReader clip = ElementReader(xe).FindChild("clip");
    if (!clip) return;
    _repeat = clip.GetBoolOrDef("repeat", false);
    _transparent = clip.GetBoolOrDef("transparent", false);
    const std::string file = clip.GetString("file");
    if (file.empty()) return;
    // A screen may come from a download: the movie it plays must be one of the game's own files.
    std::string resolved;
    std::string refusal;
    if (!platform::ResolveInsideGameFolder(file, resolved, refusal)) {
        Log::WriteError(
            clip.DescribeLocation("attribute \"file\": the movie \"" + file + "\" " + refusal + " and is not played"));
        return;
    }
    LoadMovieFile(resolved);
}

MoviePlayerControl::~MoviePlayerControl() {
    _objects.clear();
    movieEditorResMgr.Clear();
    if (_ducking) Sound::soundSystem.EndLowVolume();
}

void MoviePlayerControl::Reset() {
    _playing = 0;
    _time = 0.0f;
    _normalisedTime = 0.0f;
    _objects.clear();
    _scriptFailed = true;
    _hasScript = false;
}

void MoviePlayerControl::LoadMovieFile(const std::string& path) {
    const ObjectSmartPointer<XmlDocumentRead> document(new XmlDocumentRead(path));
    // A file that is missing or does not parse was reported by the reader; LoadMovie reports the
    // missing root and stays stopped.
    LoadMovie(document->GetRoot());
}

void MoviePlayerControl::LoadMovie(const ObjectWeakPointer<XmlElement>& root) {
    Reset();
    if (!CHECK(root != NULL)) return;
    const ElementReader movie(root);
    if (movie.GetName() != "movie") {
        ReportContext where([&movie] { return movie.DescribeLocation("the root of a movie file is \"movie\""); });
        ASSERT(movie.GetName() == "movie");
        return;
    }
    Locale::SubstituteLocale(root);
    movieEditorResMgr.Clear();
    if (!ReadMovie(movie)) {
        movieEditorResMgr.Clear();
        return;
    }
    _playing = 1;
    if (movie.Has("bindedLua")) RunScript(movie);
    Update(0.0f);
    if (movie.GetBoolOrDef("isSound", true)) {
        Sound::soundSystem.SetLowVolumeTime(_duration + 0.25f, 0.3f);
        _ducking = true;
    }
}

bool MoviePlayerControl::ReadMovie(const ElementReader& movie) {
    bool playable = true;
    for (const char* name : {"duration", "x", "y", "width", "height", "frameCount"}) {
        if (movie.Has(name)) continue;
        movie.GetString(name);  // reports the missing attribute where it stands
        playable = false;
    }
    const ElementReader resources = movie.GetChild("Resources");
    const ElementReader objects = movie.GetChild("objects", "objects != NULL");
    if (!resources || !objects || !playable) return false;
    const int frameCount = movie.GetInt("frameCount");
    // Key times are frame / (frameCount - 1): fewer than two frames leave no time to play in.
    if (frameCount <= 1) {
        movie.ReportFault("frameCount", "frameCount > 1");
        return false;
    }
    _duration = movie.GetFloat("duration");
    _x = ReadCoordinate(movie, "x");
    _y = ReadCoordinate(movie, "y");
    _width = movie.GetSize("width");
    _height = movie.GetSize("height");
    movieEditorResMgr.Load(ObjectWeakPointer<XmlElement>(resources.GetElement()));
    ReadObjects(objects, frameCount);
    return true;
}

void MoviePlayerControl::ReadObjects(const ElementReader& objects, int frameCount) {
    for (const ElementReader& element : objects.GetChildren()) {
        ObjectSmartPointer<MoviePlayerObject> object(MakeObject(element, frameCount));
        if (object == NULL || !object->IsValid()) continue;  // reported while it was read
        _objects.push_front(object);
    }
}

void MoviePlayerControl::RunScript(const ElementReader& movie) {
    const std::string fileName = movie.GetString("bindedLua");
    if (fileName.empty()) return;
    _hasScript = true;
    // A movie may come from a download: the script it binds must be one of the game's own files,
    // not any Lua file on the disk. Refused, it counts as a script that did not load.
    std::string resolved;
    std::string refusal;
    if (!platform::ResolveInsideGameFolder(fileName, resolved, refusal)) {
        Log::WriteError(movie.DescribeLocation(
            "attribute \"bindedLua\": the script \"" + fileName + "\" " + refusal + " and is not run"));
        return;
    }
    if (!_lua->RunFile(resolved)) return;
    _lua->SetCurrentMovie(this);
    // A failing "Init" (a missing one too) is silent: the movie plays without its script.
    if (!_lua->CallFunction("Init")) return;
    _scriptFailed = false;
}

void MoviePlayerControl::AdvanceTime(float dt) {
    if (_time == _duration) {
        if (_repeat) {
            _playing = 1;
            _time = 0.0f;
            _normalisedTime = 0.0f;
        } else {
            OnMovieEnd();
        }
        return;
    }
    _time = std::min(_time + dt, _duration);
    _normalisedTime = _time / _duration;
}

void MoviePlayerControl::OnMovieEnd() {
    _playing = 0;
    _time = 0.0f;
    _normalisedTime = 0.0f;
    _objects.clear();
}

void MoviePlayerControl::Update(float dt) {
    if (_playing == 0) return;
    AdvanceTime(dt);
    // A copy: an override of OnMovieEnd or a script may change the list while it is walked.
    const ObjectList objects = _objects;
    const float t = std::clamp(_normalisedTime, 0.0f, 1.0f);
    for (const ObjectSmartPointer<MoviePlayerObject>& object : objects) {
        if (_hasScript && !_scriptFailed) object->CallLua(*_lua, t);
        object->GetInterpolator()->SetTime(t);
        object->Update(dt);
    }
}

void MoviePlayerControl::Draw() {
    if (_playing == 0) return;
    RenderDevice& device = Render::device;
    if (!_transparent) {
        const Point p = GetScreenPos();
        TextureOffScope flat(device);
        ColorScope blue(device, Color(0, 0, 255, 255));
        device.DrawRect(p.x, p.y, 800, 600);
    }
    ClipScope clip(device, Rect(_x, _y, _width, _height), ClipEdges{true, true, true, true});
    for (auto i = _objects.rbegin(); i != _objects.rend(); ++i) (*i)->Draw();
}

/*
 * Plays cut scenes on request: a single movie, a list of scene files played in order, or a movie
 * kept in permanent storage. AcceptMessage mostly records requests, and Update carries them out as
 * a small state machine. A request loads a list or the next scene, the black cover fades in and
 * the player runs; a movie end then fades the cover out and requests the next scene. When a list
 * runs out, the bound message goes to the bound receiver once, and per-locale subtitles and an
 * optional skip control share the updates, drawing and mouse events.
 */
#include "animation/movies/MoviesControl.h"

#include "core/report/QuotedValue.h"
#include "animation/movies/resources/MovieEditorResMgr.h"
#include "core/convert/String.h"
#include "core/math/Math.h"
#include "core/messages/MessageServer.h"
#include "core/report/AssertionCatchScope.h"
#include "core/report/AssertionFailedException.h"
#include "core/report/ReportContext.h"
#include "core/report/ReportError.h"
#include "core/storage/PermanentStorage.h"
#include "core/xml/ElementReader.h"
#include "core/xml/read/XmlDocumentRead.h"
#include "core/xml/model/XmlElement.h"
#include "engine/files/FileUtils.h"
#include "engine/files/Log.h"
#include "engine/render/RenderScopes.h"
#include "engine/resources/Locale.h"
#include "engine/resources/ResourceManager.h"
#include "engine/sound/SoundSystemImpl.h"
#include "gui/framework/factory/ControlFactory.h"
#include "gui/framework/input/MouseDownEvent.h"
#include "gui/framework/input/MouseMoveEvent.h"
#include "gui/framework/input/MouseUpEvent.h"
#include "platform/files/GameFolderPath.h"

namespace {

const char* const TITLE_FONT = "loading";

// Reads a cut-scene file (a list, a movie, a subtitle pack); null (reported) when the file is
// missing or broken: half a document would play half a list.
ObjectSmartPointer<XmlDocument> ReadFile(const std::string& file) {
    // A list, its scenes and the screen that asks for them may come from a download: what they
    // name must be one of the game's own files.
    std::string resolved;
    std::string refusal;
    // A file the folder check rejects is reported with the check's reason and is never opened.
    if (!platform::ResolveInsideGameFolder(file, resolved, refusal)) {
        REPORT_ERROR("The cut-scene file " + QuoteValue(file) + " " + refusal + " and is not played");
        return ObjectSmartPointer<XmlDocument>();
    }
    // Reports raised while this scope lives are tagged with the file being read.
    ReportContext where([&] { return "In " + file + ", a cut-scene file"; });
    if (!CHECK_AS(utils::FileExists(resolved), "root != NULL")) return ObjectSmartPointer<XmlDocument>();
    ObjectSmartPointer<XmlDocument> document;
    try {
        // The catch relies on a failed check inside the reader arriving as
        // AssertionFailedException while this scope lives; the partial document is then dropped.
        AssertionCatchScope scope;
        document = ObjectSmartPointer<XmlDocument>(new XmlDocumentRead(resolved));
    } catch (const AssertionFailedException&) {
        // The reader reported where the file breaks.
        return ObjectSmartPointer<XmlDocument>();
    }
    if (!CHECK_AS(document->GetRoot() != NULL, "root != NULL")) return ObjectSmartPointer<XmlDocument>();
    return document;
}

}  // namespace

// The optional "bindedControl" names the receiver and message sent when a list ends. The optional
// "skipThisChild" builds its first child element as the skip control, with this control as parent.
MoviesControl::MoviesControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
    : MessageReceiver(xe), MoviePlayerControl(parent, xe) {
    const ElementReader reader(xe);
    if (const ElementReader binded = reader.GetChild("bindedControl")) {
        _bindedReceiver = binded.GetString("name");
        _bindedMessage = binded.GetString("message");
    }
    if (const ElementReader skip = reader.GetChild("skipThisChild")) {
        const std::vector<ElementReader> children = skip.GetChildren();
        if (CHECK_AS(!children.empty(), "skipXml != NULL"))
            _skipControl = ControlFactory::CreateControl(
                ObjectWeakPointer<XmlElement>(children.front().GetElement()), ObjectWeakPointer<Control>(this));
    }
}

// Commands with an argument are matched by String::IsHeadCut, and message as that call leaves it
// is taken as the argument. Only play_storage acts at once.
void MoviesControl::AcceptMessage(std::string message) {
    if (String::IsHeadCut(message, "title ")) {
        _titleId = message;
        _titleText = resourceManager.GetString(message);
    } else if (String::IsHeadCut(message, "play_storage ")) {
        _subtitles = ObjectSmartPointer<MovieTextControl>();
        // The player fills in the locale where the movie says "[locale]": on a copy, so the stored
        // movie keeps its marker for the next language.
        const ObjectWeakPointer<XmlElement> stored = PermanentStorage::GetGlobalXml(message);
        _movieDocument = ObjectSmartPointer<XmlDocument>();
        // A name with nothing stored leaves the document null. PlayMovie then gets a null root,
        // reports it, and the scene ends as failed.
        if (stored != NULL)
            _movieDocument = ObjectSmartPointer<XmlDocument>(
                new XmlDocument(ObjectSmartPointer<XmlElement>(new XmlElement(stored.operator->()))));
        if (!PlayMovie(_movieDocument != NULL ? _movieDocument->GetRoot() : ObjectWeakPointer<XmlElement>()))
            EndFailedScene();
    } else if (String::IsHeadCut(message, "play ")) {
        // Update checks _pendingList before it moves to the next scene, so a new list overrides
        // the rest of the current one.
        _pendingList = message;
        _playRequested = true;
    } else if (String::IsHeadCut(message, "set reciver ")) {
        _bindedReceiver = message;
    } else if (String::IsHeadCut(message, "set message ")) {
        _bindedMessage = message;
    } else if (message == "stop") {
        // Only the fade out starts here; the player is ended once the cover is fully black.
        OnMovieEnd();
    } else if (message == "don't show title") {
        _showTitle = false;
    } else if (message == "skip") {
        // An index of -1 means that, when the fade out requests the next scene, Update finds none
        // and sends the end message.
        _sceneIndex = -1;
        Sound::soundSystem.StopAllSamples();
        OnMovieEnd();
        if (PermanentStorage::GetGlobalBoolOrDef("betaLog", false))
            Log::Write("Skip movies pressed at(sec) " + std::to_string(Math::round(_elapsed)));
    } else {
        MessageReceiver::AcceptMessage(message);
    }
}

// Ending only starts the fade to black; Update ends the player once the cover is full, then asks
// for the next scene.
void MoviesControl::OnMovieEnd() { _fadingOut = true; }

// A scene that did not start is ended at once, then fades out like any other scene, so the list
// still moves on.
void MoviesControl::EndFailedScene() {
    MoviePlayerControl::OnMovieEnd();
    OnMovieEnd();
}

// Clearing _listOver lets this play's end send the end message again; success means the player
// reports that it is playing.
bool MoviesControl::PlayMovie(const ObjectWeakPointer<XmlElement>& root) {
    _listOver = false;
    if (!CHECK_AS(root != NULL, "root != NULL")) return false;
    if (!CHECK_AS(root->GetName() == "movie", "false")) return false;
    LoadMovie(root);
    return IsPlaying();
}

bool MoviesControl::LoadList(const std::string& file) {
    _listOver = false;
    // Earlier scenes are dropped before reading, so a list that fails leaves none to advance to.
    _scenes.clear();
    // The subtitles stay until the new list's pack has some for it (a list after a scene's end
    // finds none left: the fade to black took them).
    const ObjectSmartPointer<XmlDocument> document = ReadFile(file);
    // A list that cannot be read ends as a whole; a scene that cannot be played only itself.
    if (document == NULL) {
        _sceneIndex = -1;
        return false;
    }
    const ObjectWeakPointer<XmlElement> root = document->GetRoot();
    bool loaded = false;
    // _scenes stays empty, so the request that follows this movie's end finds no next scene and
    // sends the end message.
    if (root->GetName() == "movie") {
        _movieDocument = document;
        loaded = PlayMovie(root);
    } else if (root->GetName() == "scenes") {
        Locale::SubstituteLocale(root);
        for (const ElementReader& scene : ElementReader(root).GetChildren("scene"))
            _scenes.push_back(scene.GetString("path"));
        ReportContext where([&] { return "In " + file + ", the list of scenes"; });
        if (!CHECK_AS(_scenes.size() > 0, "_scenes.size() > 0")) {
            _sceneIndex = -1;
            return false;
        }
        // The index also picks the subtitle entry, where sceneNum is the index plus one.
        _sceneIndex = 0;
        loaded = LoadScene(0);
    } else {
        ReportContext where(
            [&] { return "In " + file + ", the root \"" + root->GetName() + "\" is neither a movie nor scenes"; });
        CHECK_AS(false, "false");
        _sceneIndex = -1;
        return false;
    }
    LoadSubtitles();
    return loaded;
}

bool MoviesControl::LoadScene(int scene) {
    if (!CHECK_AS(0 <= scene && scene < (int)_scenes.size(), "0 <= scene && scene < (int)_scenes.size()")) return false;
    const std::string& file = _scenes[scene];
    _movieDocument = ReadFile(file);
    if (_movieDocument == NULL) return false;
    ReportContext where([&] { return "In " + file + ", the scene of the list"; });
    return PlayMovie(_movieDocument->GetRoot());
}

// The pack's subtitles replace the current ones only when an entry matches both the title id and
// the scene; otherwise the current ones stay.
void MoviesControl::LoadSubtitles() {
    const std::string file = "local/" + GetCurrentLocale() + "/clips/textsTiming.xml";
    if (!utils::FileExists(file)) return;
    const ObjectSmartPointer<XmlDocument> document = ReadFile(file);
    if (document == NULL) return;
    const ObjectWeakPointer<XmlElement> root = document->GetRoot();
    ReportContext where([&] { return "In " + file + ", the subtitle pack"; });
    if (!CHECK_AS(root->GetName() == "sceneTextPack", "false")) return;
    for (const ElementReader& entry : ElementReader(root).GetChildren("MovieTextControl")) {
        // sceneNum counts from 1 and _sceneIndex from 0, so an entry with sceneNum 1 belongs to
        // the list's first scene.
        if (entry.GetString("movieName") != _titleId || entry.GetInt("sceneNum") - 1 != _sceneIndex) continue;
        _subtitleDocument = document;
        _subtitles = ObjectSmartPointer<MovieTextControl>(
            new MovieTextControl(ObjectWeakPointer<Control>(this), ObjectWeakPointer<XmlElement>(entry.GetElement())));
        return;
    }
}

// Time, subtitles and the skip control advance on every update. After that exactly one branch
// runs, checked in the order request, fade in, fade out, play, so the player stands still while
// the cover fades.
void MoviesControl::Update(float dt) {
    _elapsed += dt;
    if (_subtitles != NULL) _subtitles->Update(dt);
    if (_skipControl != NULL) _skipControl->Update(dt);
    if (_playRequested) {
        _playRequested = false;
        if (!_pendingList.empty()) {
            const std::string list = _pendingList;
            _pendingList.clear();
            // A list fades in from wherever the cover stands: after an earlier list it is black.
            _fadingIn = LoadList(list);
            // A failed list also fades out; the request that follows finds no scene to move to and
            // sends the end message.
            if (!_fadingIn) EndFailedScene();
        } else if (_sceneIndex >= 0 && ++_sceneIndex < (int)_scenes.size()) {
            _fadingIn = LoadScene(_sceneIndex);
            if (!_fadingIn) EndFailedScene();
            LoadSubtitles();
        } else if (!_listOver) {
            // Once per list: a "skip" or "stop" that comes after the end would otherwise move the
            // game flow on a second time.
            _listOver = true;
            SendMessage("post:" + _bindedReceiver, _bindedMessage);
        }
    } else if (_fadingIn) {
        // The cover thins over _fadeTime seconds: with a fade time of 0.5, an update of 0.1 s
        // takes 0.2 off.
        _fade -= dt / _fadeTime;
        if (_fade <= 0.0f) {
            _fade = 0.0f;
            _fadingIn = false;
        }
    } else if (_fadingOut) {
        _fade += dt / _fadeTime;
        // Once the cover is black, the subtitles go, the player ends, the movie editor resources
        // are cleared, and the next scene is asked for in the following update.
        if (_fade >= 1.0f) {
            _fade = 1.0f;
            _fadingOut = false;
            _subtitles = ObjectSmartPointer<MovieTextControl>();
            MoviePlayerControl::OnMovieEnd();
            movieEditorResMgr.Clear();
            _playRequested = true;
        }
    } else {
        MoviePlayerControl::Update(dt);
    }
}

void MoviesControl::Draw() {
    MoviePlayerControl::Draw();
    DrawCoverAndBars();
    if (_subtitles != NULL) _subtitles->Draw();
    if (_skipControl != NULL) _skipControl->Draw();
    DrawTitle();
}

void MoviesControl::DrawCoverAndBars() {
    TextureOffScope flat(Render::device);
    {
        ColorScope black(Render::device, Color(0, 0, 0, 255));
        AlphaScope cover(Render::device, _fade);
        const Point at = GetScreenPos();
        Render::device.DrawRect(at.x, at.y, 800, 600);
    }
    {
        // Black bars along the bottom and the top of the screen with an orange inner edge.
        ColorScope orange(Render::device, Color(245, 164, 7, 255));
        // Each orange rectangle reaches two pixels farther in than the black one drawn over it,
        // which leaves a two-pixel orange edge.
        Render::device.DrawRect(0, 0, 800, 112);
        Render::device.DrawRect(0, 553, 800, 600);
    }
    {
        ColorScope black(Render::device, Color(0, 0, 0, 255));
        Render::device.DrawRect(0, 0, 800, 110);
        Render::device.DrawRect(0, 555, 800, 600);
    }
}

// The title stands on top of everything, unless the script asked for none.
void MoviesControl::DrawTitle() {
    if (!_showTitle || _titleText.empty()) return;
    Render::device.SetCurrentFont(TITLE_FONT);
    Render::device.PrintString(40, 560, _titleText, 1.0f, 0, false);
}

// Mouse events go to the skip control, then to the subtitles; the movie player gets none.
void MoviesControl::MouseDown(ObjectWeakPointer<MouseDownEvent> event) {
    if (_skipControl != NULL) _skipControl->MouseDown(event);
    if (_subtitles != NULL) _subtitles->MouseDown(event);
}

void MoviesControl::MouseUp(ObjectWeakPointer<MouseUpEvent> event) {
    if (_skipControl != NULL) _skipControl->MouseUp(event);
    if (_subtitles != NULL) _subtitles->MouseUp(event);
}

void MoviesControl::MouseMove(ObjectWeakPointer<MouseMoveEvent> event) {
    if (_skipControl != NULL) _skipControl->MouseMove(event);
    if (_subtitles != NULL) _subtitles->MouseMove(event);
}

#pragma once
#include "animation/movies/player/MoviePlayerControl.h"
#include "animation/movies/MovieTextControl.h"
#include "core/messages/MessageReceiver.h"
#include "core/object/ObjectSmartPointer.h"

#include <string>
#include <vector>

class XmlDocument;

// The cut-scene screen: a movie player that plays a list of scenes one after another, fading to
// black between them, framed by letterbox bars, with a title, the scene's subtitles and a skip
// control; when the list is over (or skipped) it posts its bound message to its bound receiver.
//
//   <MoviesControl>
//     <messageReceiver name="movies"/>
//     <bindedControl name="lua:MoviesEnded" message="scenes"/>
//     <skipThisChild><MessageButtonControl>...</MessageButtonControl></skipThisChild>
//   </MoviesControl>
//
// Messages: "title " + string id, "play " + file (a list, root "scenes" of "scene path=..."
// children, or one movie, root "movie"; acted on at the next update), "play_storage " + global
// variable holding a movie element (played at once, without list, subtitles or fade),
// "set reciver " + name, "set message " + text, "stop" (ends the scene), "skip" (ends the list),
// "don't show title".
//
// The subtitles of a scene are the first "MovieTextControl" of "local/<locale>/clips/
// textsTiming.xml" whose "movieName" is the title id and whose "sceneNum" is the scene's number
// counted from 1 (0 for a single movie).
//
// A list or scene file that is missing, broken or of the wrong kind is reported and counts as a
// scene that has ended, so the list goes on (or ends) and the game flow continues. A list
// started after another has ended fades in from the black the first one left. The bound message
// goes once per list: a "skip" or "stop" after the end posts nothing more.
class MoviesControl : public MessageReceiver, public MoviePlayerControl {
public:
    MoviesControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe);

    void MouseDown(ObjectWeakPointer<MouseDownEvent> event) override;
    void MouseUp(ObjectWeakPointer<MouseUpEvent> event) override;
    void MouseMove(ObjectWeakPointer<MouseMoveEvent> event) override;
    void Draw() override;
    void Update(float dt) override;
    void OnMovieEnd() override;
    void AcceptMessage(std::string message) override;

    float GetFade() const { return _fade; }
    int GetSceneIndex() const { return _sceneIndex; }
    const ObjectSmartPointer<MovieTextControl>& GetSubtitles() const { return _subtitles; }
    const std::string& GetTitleText() const { return _titleText; }

private:
    // Reads the file named by "play" and starts its first movie; false (reported) when no movie
    // plays. A list that cannot be read is over (scene index -1); a list whose first scene fails
    // goes on with the next.
    bool LoadList(const std::string& file);
    // Loads scene i of the list; false (reported) when it could not be loaded.
    bool LoadScene(int scene);
    // Hands a movie root to the player; false when there is none or the player did not start it.
    bool PlayMovie(const ObjectWeakPointer<XmlElement>& root);
    // The current scene's subtitles from the locale's pack, if it has some.
    void LoadSubtitles();
    // A scene that could not be loaded ends at once: the player stops and the cover closes.
    void EndFailedScene();
    void DrawCoverAndBars();
    void DrawTitle();

    float _fadeTime = 0.2f;
    std::string _titleId;
    std::string _titleText;
    int _sceneIndex = -1;
    std::vector<std::string> _scenes;
    bool _fadingIn = true;
    bool _fadingOut = false;
    bool _showTitle = true;
    float _fade = 1.0f;
    std::string _bindedReceiver;
    std::string _bindedMessage;
    ObjectSmartPointer<Control> _skipControl;
    ObjectSmartPointer<MovieTextControl> _subtitles;
    bool _playRequested = false;
    std::string _pendingList;
    float _elapsed = 0.0f;
    // The bound message has been posted for the list that played last.
    bool _listOver = false;
    // The file of the movie playing, kept while the player may still read it.
    ObjectSmartPointer<XmlDocument> _movieDocument;
    // The subtitle pack of the current scene, which its control was built from.
    ObjectSmartPointer<XmlDocument> _subtitleDocument;
};

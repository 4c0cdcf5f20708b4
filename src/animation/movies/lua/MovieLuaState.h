#pragma once
#include <memory>
#include <string>

struct lua_State;
class MoviePlayerControl;
struct MoviePlayerLuaObject;

// A movie control's own script state, apart from the game's: the libraries the game's scripts
// have (see OpenScriptLibraries: no file loaders, text chunks only), the binding library, and
// the classes "Object" (an object's view) and "Movie" (the control, with GetLength). Every movie the control plays runs here, so a later movie sees
// the globals an earlier one left.
//
// Script errors never reach the player: a script file that does not load or run is logged, and so
// is a function that fails or that the watchdog stops (with the script's file and the function's
// name), which is answered with false; a function the script does not have is answered with false
// without a word. A failed check inside a bound operation is no script error and passes on to the
// caller as elsewhere.
class MovieLuaState {
public:
    MovieLuaState();
    ~MovieLuaState();
    MovieLuaState(const MovieLuaState&) = delete;
    MovieLuaState& operator=(const MovieLuaState&) = delete;

    // Loads and runs the file (as "dofile" does). False, with an error line in the log, when it
    // does not load or stops with an error.
    bool RunFile(const std::string& path);
    // The same for a chunk of text (tests, tools).
    bool RunString(const std::string& chunk);
    // The global "currentMovie".
    void SetCurrentMovie(MoviePlayerControl* movie);
    // Calls the global function without arguments; false when it is missing or fails (logged).
    bool CallFunction(const std::string& name);
    // Calls the global function with the view (by reference: the function's writes reach it) and
    // the normalised movie time; false when it is missing or fails (logged).
    bool CallObjectFunction(const std::string& name, const std::shared_ptr<MoviePlayerLuaObject>& view, float t);

    lua_State* GetState() const { return _state; }

private:
    // Whether the global the stack's top holds is no function at all (then popped).
    bool IsMissing(const std::string& name);
    // Logs the error on the stack's top (popped) as the named function's.
    void ReportError(const std::string& name);

    lua_State* _state;
    // The script file last run, for reports.
    std::string _scriptName;
};

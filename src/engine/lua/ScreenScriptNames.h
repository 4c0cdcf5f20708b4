#pragma once
#include <string>

class XmlElement;

// The script functions the screen files name in their messages (an attribute value "lua:Name",
// also behind "post:"), each with the place that names it. When such a function turns out to be
// missing at the call, the report can then say where the screen names it, and a misspelt name
// is found in its file.
class ScreenScriptNames {
public:
    // Notes the names of a screen file's tree, just read; a name noted before gets the newer
    // place. The notes are forgotten once they grow far past what a game's screens hold.
    static void NoteScreen(const XmlElement* root);
    // "In <file>, element <path>, attribute "<name>" = "<value>"" for the noted place of the
    // function, or "" when no screen names it.
    static std::string FindPlace(const std::string& functionName);
};

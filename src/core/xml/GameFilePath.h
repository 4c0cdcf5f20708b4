#pragma once
#include <string>

class ElementReader;

// A required attribute that names a file or folder of the game (a picture, a sound, a resource
// file, a frame folder). Screens, resource files and movies may come from a download, so the
// name must stay inside the game's folder (platform::ResolveInsideGameFolder): one that does not
// is reported at its attribute, with the reason, and gives "", so that nothing is read through
// it. A name inside is given as written; the file layer resolves it when it opens the file.
std::string ReadGameFilePath(const ElementReader& reader, const std::string& name);

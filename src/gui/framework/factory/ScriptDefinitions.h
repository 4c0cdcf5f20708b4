#pragma once
#include "core/object/ObjectWeakPointer.h"

class XmlElement;

// What the script function LoadDefinitions does in this layer: builds a definition from every
// child element of a definitions file's root, in file order (a later one may rely on an earlier
// one, as the object visibility relies on the locations), and keeps them all for the rest of the
// run. A screen's definitions go with the screen; these hold what every screen and the whole game
// share. RegisterGuiControls installs it with SetDefinitionsBuilder.
void BuildScriptDefinitions(const ObjectWeakPointer<XmlElement>& root);

// Frees the kept definitions, the newest first (the reverse of the order they were built in).
// The game calls it at shutdown, while the resources and the devices their textures and
// receivers use are still there.
void ReleaseScriptDefinitions();

// How many definitions are kept.
int GetScriptDefinitionCount();

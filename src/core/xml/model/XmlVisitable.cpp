#include "core/xml/model/XmlVisitable.h"

#include "core/xml/read/XmlReadArena.h"

// The rest of the class is defined in its header: its destructor runs for every node and
// attribute freed, so it is kept inline.

void XmlVisitable::NoteArenaReached() const { XmlReadArena::Of(this).NoteReached(); }

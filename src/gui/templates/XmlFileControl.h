#pragma once
#include "gui/framework/SingleChildControl.h"

// One child read from another XML file, so a screen can include a piece kept in a file of its
// own: <XmlFileControl><file name="screens/[locale]/Note.xml"/></XmlFileControl>. "[locale]" in
// the attributes of "file" becomes the current locale first; the included file itself is taken
// as written. A file that does not exist writes an "Ignoring file" error line and leaves the
// control empty.
class XmlFileControl : public SingleChildControl {
public:
    XmlFileControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe);
};

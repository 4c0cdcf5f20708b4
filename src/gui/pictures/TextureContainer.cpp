/*
 * Reads a run of texture elements into entries of texture and offset, then draws them relative to
 * an origin. The constructor walks from the first "texture" child through its following siblings.
 * A null element leaves the list empty. An unknown id still adds an entry with an empty texture,
 * which Draw skips.
 */
#include "gui/pictures/TextureContainer.h"

#include "core/xml/ElementReader.h"
#include "core/xml/ReadCoordinate.h"
#include "core/xml/model/XmlElement.h"
#include "core/xml/model/XmlPointers.h"
#include "gui/pictures/PictureLookup.h"

TextureContainer::TextureContainer(const ObjectWeakPointer<XmlElement>& xe) {
    XmlElement* element = XmlRaw(xe);
    if (element == nullptr) return;
    for (ObjectWeakPointer<XmlElement> child = element->GetFirstChildElement("texture"); child != NULL;
         child = child->GetNextElement()) {
        const ElementReader reader(child);
        Entry entry;
        entry.texture = LookUpTexture(reader, "textureId", reader.GetString("textureId"));
        entry.position = Point(ReadCoordinate(reader, "x"), ReadCoordinate(reader, "y"));
        _entries.push_back(entry);
    }
}

void TextureContainer::Draw(const Point& origin) const {
    for (const Entry& entry : _entries)
        if (entry.texture != NULL) entry.texture->Draw(origin + entry.position);
}

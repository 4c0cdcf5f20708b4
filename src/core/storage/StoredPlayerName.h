#pragma once
#include <string>

class XmlDocumentRead;
class XmlElement;

// The name a "Player" or "ActivePlayer" element of the storage file gives. A name may hold a byte
// no document may (a control byte: a slip of an editor, a fault of the disk). The reader reports
// such a byte and leaves it out, and the element's start tag then counts as damaged: the player
// with all its progress would be lost for one byte of its name. So the name is taken from the
// start tag as written, each such byte replaced by '?', and the player keeps everything else. (A
// control byte the store itself wrote stands as a reference, "&#x01;", and reads back as it was.)
class StoredPlayerName {
public:
    enum class Reading {
        WHOLE,   // the name as written
        MENDED,  // the name with its control bytes replaced; replaced says how many
        CUT,     // the start tag holds another fault (the file ends inside it): the name is unknown
    };

    // The attribute "name" of the element into name ("" when it has none).
    static Reading Read(const XmlDocumentRead& document, const XmlElement& element, std::string& name, int& replaced);
};

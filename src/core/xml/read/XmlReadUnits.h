#pragma once
// The small read units: each consumes its construct from the character source in its
// constructor and keeps what it met, so the node that owns it can be written back as it was read.
// The spacing inside tags and the pieces of values are kept in their nodes as views of the
// document's text rather than as objects of their own: a tag then costs no allocation for its
// layout.
#include "core/xml/model/XmlString.h"

#include <string>
#include <utility>

class XmlInText;
class XmlOutText;

// A run of blanks, tabs and line feeds as read (empty when the text had none where one belongs;
// that is reported).
class XmlSpaceRead {
public:
    // Reads the run at the current position, which must start with a space byte.
    static std::string Read(XmlInText* in);
};

// '=' with the optional spaces around it.
class XmlEqRead {
public:
    XmlEqRead() = default;
    explicit XmlEqRead(XmlInText* in);
    void Write(XmlOutText& out) const;

private:
    std::string _spaceBefore;
    std::string _spaceAfter;
};

// "&#65;", "&#x41;" or "&amp;": the reference as written and the one byte it stands for.
class XmlCharReferenceRead {
public:
    explicit XmlCharReferenceRead(XmlInText* in);
    const std::string& GetImage() const { return _image; }
    char GetChar() const { return _char; }

private:
    std::string _image;
    char _char = 0;
};

// A value made of character data and references, as attribute values and texts are: the meaning
// (references decoded) and, when it differs, the form it was written in. Both are views of the
// document's text where they can be, else copies in its arena.
class XmlValueRead {
public:
    // Reads up to the stop byte ('<' for a text, the quote for an attribute value). In a text
    // '<' ends the value; in an attribute value it is reported and skipped. Control bytes are
    // reported and skipped; the end of the text is reported and ends the value.
    XmlValueRead(XmlInText* in, unsigned char stop);

    // The value, handed over (a plain copy would own its bytes).
    XmlString TakeValue() { return std::move(_value); }
    // Whether the written form differs from the value (it held references).
    bool HasRaw() const { return _hasRaw; }
    // The written form; it lives in the document's text or arena.
    const XmlString& GetRaw() const { return _raw; }
    int GetComponentCount() const { return _components; }

private:
    // The common case in one pass without a report: data and well-formed references up to the
    // stop byte. Gives up at the first thing that needs a report and goes back to where it began.
    bool ReadWellFormed(XmlInText* in, unsigned char stop);
    // The value byte by byte with every report.
    void ReadChecked(XmlInText* in, unsigned char stop);

    XmlString _value;
    XmlString _raw;
    bool _hasRaw = false;
    int _components = 0;
};

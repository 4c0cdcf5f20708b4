#pragma once
#include <string>

class XmlElement;

// Where the trees the program makes from the elements of a file came from, so that a report
// about one still names a file. A template is a copy of its element in a template or screen
// file, and each instance a copy of the template: neither lies in a read document, and without
// a note a report about them could only say that the tree was made in code.
//
// A note holds its tree weakly and goes some time after the tree (at a later note).
class XmlTreeOrigins {
public:
    // Notes that tree was made from the element madeFrom as what ("template \"Fish\""): its
    // origin is madeFrom's file, or the origin of the noted tree madeFrom lies in, followed by
    // what. Nothing is noted when madeFrom has neither.
    static void Note(const XmlElement* tree, const XmlElement* madeFrom, const std::string& what);
    // Notes that copy was copied from original (the root of a noted tree or an element in one):
    // it has the same origin.
    static void NoteCopy(const XmlElement* copy, const XmlElement* original);
    // Notes that tree holds what was read from origin ("Storage.xml, player \"Anna\"") but was
    // copied out of its document, as a stored value is.
    static void NoteSource(const XmlElement* tree, const std::string& origin);
    // The origin of the newest noted tree that holds element ("data/fish.xml, template
    // \"Fish\"") and element's path from that tree's root; false when no noted tree holds it.
    static bool Find(const XmlElement* element, std::string& origin, std::string& path);
};

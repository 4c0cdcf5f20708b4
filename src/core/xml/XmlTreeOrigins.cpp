#include "core/xml/XmlTreeOrigins.h"

#include "core/object/ObjectWeakPointer.h"
#include "core/xml/model/XmlElement.h"
#include "core/xml/XmlElementPath.h"
#include "core/xml/read/XmlReadArena.h"

#include <vector>

namespace {

struct Origin {
    ObjectWeakPointer<XmlElement> tree;
    std::string origin;
};

// Never destroyed: a weak link let go after the object layer has shut down would touch freed
// bookkeeping.
std::vector<Origin>& Notes() {
    static std::vector<Origin>* notes = new std::vector<Origin>();
    return *notes;
}

// The notes of trees that are gone are dropped once the list has doubled since the last sweep,
// so a game that makes instances all the time keeps only about as many notes as live trees.
size_t sweepAt = 64;

void Add(const XmlElement* tree, const std::string& origin) {
    std::vector<Origin>& notes = Notes();
    if (notes.size() >= sweepAt) {
        std::vector<Origin> live;
        for (Origin& note : notes)
            if (note.tree.GetIfAlive() != nullptr) live.push_back(std::move(note));
        notes.swap(live);
        sweepAt = notes.size() * 2 > 64 ? notes.size() * 2 : 64;
    }
    notes.push_back({ObjectWeakPointer<XmlElement>(const_cast<XmlElement*>(tree)), origin});
}

// The file of a read element, or the origin of the noted tree it lies in.
std::string OriginOf(const XmlElement* element) {
    if (element == nullptr) return std::string();
    if (const XmlReadArena* arena = element->GetReadArena())
        return arena->GetFileName().empty() ? std::string() : arena->GetFileName();
    std::string origin;
    std::string path;
    return XmlTreeOrigins::Find(element, origin, path) ? origin : std::string();
}

}  // namespace

void XmlTreeOrigins::Note(const XmlElement* tree, const XmlElement* madeFrom, const std::string& what) {
    if (tree == nullptr) return;
    const std::string origin = OriginOf(madeFrom);
    if (!origin.empty()) Add(tree, origin + ", " + what);
}

void XmlTreeOrigins::NoteCopy(const XmlElement* copy, const XmlElement* original) {
    if (copy == nullptr || original == nullptr || original->GetReadArena() != nullptr) return;
    std::string origin;
    std::string path;
    if (Find(original, origin, path)) Add(copy, origin);
}

void XmlTreeOrigins::NoteSource(const XmlElement* tree, const std::string& origin) {
    if (tree == nullptr || origin.empty()) return;
    // A stored value is noted at every use: a tree already noted so keeps its one note.
    std::string known;
    std::string path;
    if (Find(tree, known, path) && known == origin && path == tree->PeekName().str()) return;
    Add(tree, origin);
}

bool XmlTreeOrigins::Find(const XmlElement* element, std::string& origin, std::string& path) {
    if (element == nullptr) return false;
    const std::vector<Origin>& notes = Notes();
    // Copies are mostly made of a noted tree's root (a registered template): a look at the roots
    // alone finds those without a walk through every tree noted since.
    for (auto note = notes.rbegin(); note != notes.rend(); ++note) {
        if (note->tree.GetIfAlive() != element) continue;
        origin = note->origin;
        path = element->PeekName().str();
        return true;
    }
    for (auto note = notes.rbegin(); note != notes.rend(); ++note) {
        const XmlElement* tree = note->tree.GetIfAlive();
        if (tree == nullptr) continue;
        path = XmlElementPath::From(tree, element);
        if (path.empty()) continue;
        origin = note->origin;
        return true;
    }
    return false;
}

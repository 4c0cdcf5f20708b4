#pragma once
#include "core/object/Object.h"
#include "core/object/Poolable.h"

class XmlReadArena;

// The use-tracking mark of every XML node and attribute. It is set from construction on and
// nothing clears it: content of a data file that no code reads is not an error, so freeing a
// tree never reports. The accessors set it again when they read, which changes nothing.
//
// Object is a plain base here, not the virtual one of Interface: no XML class reaches Object along
// two branches, and a virtual base costs every node a table lookup in its constructors and a
// thunk in its destructor.
class XmlVisitable : public Object {
public:
    XmlVisitable() = default;
    ~XmlVisitable() override { OBJECT_CHECK_NOTHROW(_isVisited); }

    virtual void Visit() { _isVisited = true; }
    // Sets the mark without the subclass's rules (what the accessors do to what they return).
    void MarkVisited() const { _isVisited = true; }
    // The read document's memory this lies in; null for what the program made.
    virtual XmlReadArena* GetReadArena() const { return nullptr; }
    bool IsInArena() const { return _isInArena; }
    // Tells the read document this lies in that its tree has been reached into (see
    // XmlReadArena::NoteReached); nothing for what the program made.
    void NoteReached() const {
        if (!_isInArena) return;
        _listsReached = true;
        NoteArenaReached();
    }

protected:
    void NoteArenaReached() const;

    mutable bool _isVisited = true;
    // Set only in the barrier of an element's child list, where the searches along next-links
    // stop. Kept here, beside the mark, where it costs no room in any node.
    bool _isListEnd = false;
    // Set in an element once it has a child list: freeing it may free a subtree.
    bool _hasChildList = false;
    // Set in every element: the child searches test it instead of a run-time type test.
    bool _isElement = false;
    // Set in every node and attribute made in a read document's memory (XmlInArena).
    bool _isInArena = false;
    // Set in a read element once its lists were reached into (NoteReached): until then no node
    // below it can have been handed out, so none can be held from outside.
    mutable bool _listsReached = false;
};

#pragma once
#include "core/object/ObjectSmartPointer.h"
#include "core/object/ObjectWeakPointer.h"
#include "core/xml/model/XmlPointers.h"
#include "core/xml/model/XmlString.h"
#include "core/xml/model/XmlVisitable.h"

#include <cstdint>
#include <string>

class TiXmlNode;
class XmlElement;
class XmlOutText;

// A member of an element's child list (element, text, comment, or a list barrier).
//
// Ownership in a list runs backwards: a node's previous-link owns its predecessor and its
// next-link only observes the successor. Both links are empty while the node is in no list.
//
// The blanks, tabs and line feeds a file has between tags (its layout) are no nodes of their own:
// the reader keeps the run before an element or comment in that node (GetSpaceBefore), the run
// before an element's end tag in the element, and the parent writes them back where they stood.
// A text of spaces only that is the whole content of its element stays a text node.
class XmlNode : public XmlVisitable {
public:
    XmlNode() = default;
    ~XmlNode() override {
        // A node outside any list (never linked, removed, or a document's root) is marked once more.
        if (_nextNode == NULL && _prevNode == NULL) _isVisited = true;
    }

    void Visit() override { _isVisited = true; }
    // The node itself; a barrier answers empty, which ends every walk along next-links.
    virtual ObjectWeakPointer<XmlNode> GetThisPointer();
    virtual void Write(const ObjectWeakPointer<XmlOutText>& out) = 0;
    virtual ObjectSmartPointer<XmlNode> Clone() = 0;
    virtual void VisitNonElement() { Visit(); }
    virtual void MarkNonElementVisited() { _isVisited = true; }
    virtual bool IsVisited() const { return _isVisited; }
    // False for texts of spaces only, which copies leave out.
    virtual bool IsSignificant() const { return true; }
    // The dump of the unread-content check: unread items between << and >>.
    virtual void WriteMarked(const ObjectWeakPointer<XmlOutText>& out) { Write(out); }
    // Appends an equivalent TinyXML node as the last child of parent.
    virtual void ToTinyXml(TiXmlNode* parent) = 0;

    ObjectWeakPointer<XmlNode> GetNextNode() const;
    ObjectWeakPointer<XmlElement> GetNextElement() const;
    ObjectWeakPointer<XmlElement> GetNextElement(const std::string& name) const;

    // Links newNode, which must be in no list, directly before this node.
    void InsertBefore(ObjectSmartPointer<XmlNode> newNode);
    // Takes this node out of its list and hands over the ownership its successor had.
    ObjectSmartPointer<XmlNode> Remove();
    // Puts newNode in this node's place; this node is freed unless someone else holds it.
    ObjectWeakPointer<XmlNode> ReplaceWith(const ObjectSmartPointer<XmlNode>& newNode);

    // Writes "not-visited-marked.xml" and reports when the node holds unread content.
    void CheckAllVisited();

    // The following sibling, barriers included, without a mark (the writer's and the copies' walk).
    XmlNode* GetNextLinked() const { return XmlRaw(_nextNode); }

    // The layout the file had right before this node (empty for a node the program made).
    XmlString GetSpaceBefore() const { return XmlString::View(_spaceBefore, _spaceBeforeLength); }
    void SetSpaceBefore(const char* space, uint32_t length) {
        _spaceBefore = space;
        _spaceBeforeLength = length;
    }

protected:
    friend class XmlElement;

    // A view of the document's text.
    const char* _spaceBefore = nullptr;
    uint32_t _spaceBeforeLength = 0;

    ObjectWeakPointer<XmlNode> _nextNode;
    ObjectSmartPointer<XmlNode> _prevNode;
};

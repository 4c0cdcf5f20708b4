#pragma once
#include "core/math/Point.h"
#include "core/xml/model/XmlAttribute.h"
#include "core/xml/model/XmlNode.h"

#include <string>

class TiXmlElement;
class XmlInText;
class XmlText;

// An element: a name, an ordered attribute list and an ordered child list (elements, texts,
// comments). Each list that has members is closed by a barrier that is both its head and its tail,
// so the members always have two neighbours and a walk along next-links ends with an empty pointer
// at the barrier. The element holds that barrier through one owning pointer per list.
class XmlElement : public XmlNode {
public:
    class XmlNodeBarrier;
    class XmlAttributeBarrier;

    explicit XmlElement(const std::string& name);
    // A deep copy: texts of spaces only are left out; marks the source visited.
    explicit XmlElement(const XmlElement* source);
    // From a TinyXML element, deep, in order.
    explicit XmlElement(const TiXmlElement* element);
    ~XmlElement() override;

    void Write(const ObjectWeakPointer<XmlOutText>& out) override;
    ObjectSmartPointer<XmlNode> Clone() override;
    void VisitNonElement() override {}
    void MarkNonElementVisited() override {}
    bool IsVisited() const override { return true; }
    void WriteMarked(const ObjectWeakPointer<XmlOutText>& out) override;
    void ToTinyXml(TiXmlNode* parent) override;

    // A new TinyXML element equal to this one, linked nowhere; the caller owns it.
    TiXmlElement* CreateTinyXmlElement() const;

    std::string GetName() const;
    ObjectWeakPointer<XmlAttribute> GetAttribute(const std::string& name) const;
    bool HasAttribute(const std::string& name) const;
    ObjectWeakPointer<XmlAttribute> GetFirstAttribute() const;
    ObjectWeakPointer<XmlNode> GetFirstChildNode() const;
    ObjectWeakPointer<XmlElement> GetFirstChildElement() const;
    ObjectWeakPointer<XmlElement> GetFirstChildElement(const std::string& name) const;
    // The value of the only child, which must be a text.
    std::string GetText() const;

    // Replaces the value of an existing attribute in its place, or appends a new attribute.
    void SetAttribute(const std::string& name, const std::string& value);
    void SetIntAttribute(const std::string& name, int value);
    // Written in the exact form (decimal image, "/0x", the float's bits).
    void SetFloatAttribute(const std::string& name, float value);
    void SetBoolAttribute(const std::string& name, bool value);
    // Replaces an attribute that must exist, keeping its place.
    ObjectWeakPointer<XmlAttribute> ReplaceAttribute(const std::string& name, const std::string& value);
    // Appends; two attributes of one name are reported (and both kept: lookups find the first).
    void AddAttribute(ObjectSmartPointer<XmlAttribute> newAttribute);
    ObjectSmartPointer<XmlAttribute> RemoveAttribute(const std::string& name);
    void AddChild(ObjectSmartPointer<XmlNode> node);

    // Without a mark, a check or a copy: for walks that only compare (the named searches, the writer).
    const XmlString& PeekName() const { return _name; }
    // The first real member of each list (the tail barrier ends a walk), and the tails.
    // Every way into an element's lists tells a read document it was reached into (see
    // XmlReadArena::NoteReached).
    XmlNode* GetFirstChildLinked() const {
        NoteReached();
        return _childTailRaw != nullptr ? _childTailRaw->GetNextLinked() : nullptr;
    }
    XmlAttribute* GetFirstAttributeLinked() const {
        NoteReached();
        return _attributeTailRaw != nullptr ? _attributeTailRaw->GetNextLinked() : nullptr;
    }
    bool IsChildTail(const XmlNode* node) const { return node == _childTailRaw; }
    bool IsAttributeTail(const XmlAttribute* attribute) const { return attribute == _attributeTailRaw; }
    bool HasChildren() const {
        XmlNode* first = _childTailRaw != nullptr ? _childTailRaw->GetNextLinked() : nullptr;
        return first != nullptr && first != _childTailRaw;
    }
    // The layout the file had between the last child and the end tag (empty for an element the
    // program made or one without children).
    XmlString GetSpaceAfterChildren() const { return XmlString::View(_spaceAfterChildren, _spaceAfterChildrenLength); }

protected:
    // An element without a name yet, for the reader.
    XmlElement();
    void SetName(const std::string& name);
    // Reads the name with XmlInText::ReadName, a view of the text. Its later bytes are name
    // letters by construction, so only a bad first byte (or an empty name) needs the full check.
    void ReadName(XmlInText* in);
    // The reader makes the barriers of a read element in its document's arena; the lists must
    // still be without one.
    void InstallChildBarrier(XmlNodeBarrier* barrier);
    void InstallAttributeBarrier(XmlAttributeBarrier* barrier);
    bool HasChildList() const { return _childTailRaw != nullptr; }
    bool HasAttributeList() const { return _attributeTailRaw != nullptr; }
    // Append a node or an attribute the reader has just made, which no list holds yet, to a list
    // that exists: the links AddChild and AddAttribute make, without the checks that cannot fail
    // for it. The reader tests for a duplicate name itself (see XmlElementRead), and asks for the
    // full check only when it may have found one.
    void AppendReadChild(XmlNode* node);
    // The blocks the reader cut from the arena for the element's attributes and children, at
    // every level below (see ReleaseListsInBulk).
    void SetTreeBlocks(std::size_t blocks) { _treeBlocks = static_cast<uint32_t>(blocks); }
    void SetSpaceAfterChildren(const char* space, uint32_t length) {
        _spaceAfterChildren = space;
        _spaceAfterChildrenLength = length;
    }
    void AppendReadAttribute(XmlAttribute* attribute, bool mayRepeatAName);
    // The start tag's '<', name and attributes, and the children between IncTab and DecTab.
    void WriteAttributes(XmlOutText& out);
    void WriteChildren(const ObjectWeakPointer<XmlOutText>& out);

private:
    // The typed reads are ElementReader's alone: it says where a broken attribute stands, which
    // these cannot. The attribute must exist (a missing one is reported and gives an empty or
    // zero value).
    friend class ElementReader;
    std::string GetStringAttribute(const std::string& name) const;
    int GetIntAttribute(const std::string& name) const;
    float GetFloatAttribute(const std::string& name) const;
    bool GetBoolAttribute(const std::string& name) const;

    // Each barrier is made with the first member of its list: most elements of a file have no
    // children, and many no attributes, and reading them should not pay for empty lists.
    void CreateChildBarriers();
    void CreateAttributeBarriers();
    void ReleaseChildren() noexcept;
    void ReleaseAttributes() noexcept;
    // A read tree whose nodes nobody holds or observes from outside goes with its memory: true
    // when every node of both lists, at every level below, lies in this element's read arena,
    // keeps its counts inside itself and has exactly the links its lists give it. The lists are
    // then given up without destroying their members, and the arena lets go of their blocks at
    // once. False (nothing changed) otherwise; the lists are then taken apart node by node.
    bool ReleaseListsInBulk() noexcept;
    // Empties both lists without releasing their links (their nodes go with the arena).
    void ForgetLists() noexcept;
    XmlAttribute* FindAttribute(const char* name, size_t size) const;
    XmlAttribute* FindAttribute(const std::string& name) const { return FindAttribute(name.data(), name.size()); }

    XmlString _name;
    // A view of the document's text, see GetSpaceAfterChildren.
    const char* _spaceAfterChildren = nullptr;
    uint32_t _spaceAfterChildrenLength = 0;
    uint32_t _treeBlocks = 0;
    // The barrier of each list, head and tail at once (empty while the list has never had a
    // member), and the same barrier as a plain pointer for the walks.
    ObjectSmartPointer<XmlAttribute> _attributeTail;
    ObjectSmartPointer<XmlNode> _childTail;
    XmlAttribute* _attributeTailRaw = nullptr;
    XmlNode* _childTailRaw = nullptr;
};

// The sentinel at each end of a child list: visited, invisible to walks, never written.
class XmlElement::XmlNodeBarrier : public XmlNode {
public:
    XmlNodeBarrier() { _isListEnd = true; }
    ObjectWeakPointer<XmlNode> GetThisPointer() override { return ObjectWeakPointer<XmlNode>(); }
    void Write(const ObjectWeakPointer<XmlOutText>& out) override;
    ObjectSmartPointer<XmlNode> Clone() override;
    void ToTinyXml(TiXmlNode* parent) override;
};

// The sentinel at each end of an attribute list.
class XmlElement::XmlAttributeBarrier : public XmlAttribute {
public:
    ObjectWeakPointer<XmlAttribute> GetThisPointer() override { return ObjectWeakPointer<XmlAttribute>(); }
    void Write(const ObjectWeakPointer<XmlOutText>& out) override;
};

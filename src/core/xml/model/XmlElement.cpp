#include "core/xml/model/XmlElement.h"

#include "core/convert/Bool.h"
#include "core/convert/Float.h"
#include "core/convert/Int.h"
#include "core/report/NoThrowAssert.h"
#include "core/xml/read/XmlInText.h"
#include "core/xml/XmlOutText.h"
#include "core/xml/model/XmlPointers.h"
#include "core/xml/read/XmlReadArena.h"
#include "core/xml/model/XmlText.h"
#include "core/xml/XmlUtil.h"

#include <cstring>
#include <vector>

namespace {

// Children of elements being freed wait here to be freed in turn. Freeing them from inside
// the parent's destructor would recurse once per sibling (each member owns the one before it)
// and once per level, which a long or deep file turns into a stack overflow. Siblings are
// therefore freed in a loop, and levels past a small depth go through this queue.
std::vector<ObjectSmartPointer<XmlNode>>* releaseQueue = nullptr;
// How many child lists are being freed one inside the other. Up to the limit a subtree is freed
// at once, last child first: that is the reverse of the order a file is read in, which hands the
// blocks back in the order the next document will ask for them.
int releaseDepth = 0;
constexpr int kMaxReleaseDepth = 64;

// The members of a list read from a file lie one after another in memory, each below the one
// after it, and the lists are freed from the end: ask early for the memory of the members a few
// steps ahead, so the walk does not wait for each of them in turn. Only a hint: for nodes made
// one by one it touches nothing that matters.
inline void PrefetchBelow(const void* member) {
    const char* at = static_cast<const char*>(member);
    __builtin_prefetch(at - 512);
    __builtin_prefetch(at - 448);
}

}  // namespace

XmlElement::XmlElement() { _isElement = true; }

XmlElement::XmlElement(const std::string& name) {
    _isElement = true;
    SetName(name);
}

XmlElement::XmlElement(const XmlElement* source) {
    _isElement = true;
    if (source == nullptr) return;
    _name = source->_name;
    for (XmlAttribute* a = source->GetFirstAttributeLinked(); a != nullptr && !source->IsAttributeTail(a);
         a = a->GetNextLinked()) {
        AddAttribute(ObjectSmartPointer<XmlAttribute>(new XmlAttribute(a)));
    }
    for (XmlNode* n = source->GetFirstChildLinked(); n != nullptr && !source->IsChildTail(n); n = n->GetNextLinked()) {
        if (n->IsSignificant()) AddChild(n->Clone());
    }
    source->MarkVisited();
}

XmlElement::~XmlElement() {
    if (_isInArena) {
        if (!ReleaseListsInBulk()) {
            ReleaseChildren();
            ReleaseAttributes();
        }
        // Its own block still holds the arena.
        XmlReadArena::Of(this).ForgetIfRoot(this);
        return;
    }
    ReleaseChildren();
    ReleaseAttributes();
}

namespace {

// Empties an owning pointer without releasing its link: for links into a tree given up whole.
template <class T>
struct LinkForgetter : ObjectSmartPointer<T> {
    static void Forget(ObjectSmartPointer<T>& pointer) {
        LinkForgetter& forgetter = static_cast<LinkForgetter&>(pointer);
        forgetter._object = nullptr;
        forgetter._info = nullptr;
    }
};

// A node of a tree to give up whole: in the arena, its counts inside it, linked as its list links
// it and no more (a list's barrier: by the element and the first member, and observed by the
// last; a member: owned by its successor and observed by its predecessor).
bool OnlyInItsList(const XmlVisitable* node, const XmlReadArena& arena, std::int32_t hard) {
    if (!node->IsInArena() || !node->HasCountsInside() || &XmlReadArena::Of(node) != &arena) return false;
    const LinkInfo* links = node->GetLinkInfo();
    return links->_hardLinkCount == hard && links->_weakLinkCount == 1;
}

}  // namespace

bool XmlElement::ReleaseListsInBulk() noexcept {
    XmlReadArena& arena = XmlReadArena::Of(this);
    // The root of a tree nobody ever reached into: no node below it can have a link from
    // outside, and the arena knows how many blocks the tree took.
    if (const std::size_t untouched = arena.UntouchedTreeBlocks(this)) {
        ForgetLists();
        arena.ReleaseBlocks(untouched);
        return true;
    }
    // The same for any read element whose lists nobody reached into: a node below it can only be
    // had through them.
    if (!_listsReached) {
        ForgetLists();
        arena.ReleaseBlocks(_treeBlocks);
        return true;
    }
    std::size_t blocks = 0;
    // The walk goes in document order, which is the order the reader cut the nodes from the
    // arena's pages: it reads memory front to back. `resume` holds, for each element entered,
    // the child to go on with when its subtree is done.
    std::vector<std::pair<const XmlElement*, XmlNode*>> resume;
    const XmlElement* element = this;
    XmlNode* child = nullptr;
    for (;;) {
        if (child == nullptr) {
            // Entering element: its attributes, then the first child.
            if (XmlAttribute* barrier = element->_attributeTailRaw) {
                if (!OnlyInItsList(barrier, arena, 2)) return false;
                ++blocks;
                for (XmlAttribute* a = XmlRaw(barrier->_nextAttribute); a != barrier; a = XmlRaw(a->_nextAttribute)) {
                    if (a == nullptr || !OnlyInItsList(a, arena, 1)) return false;
                    ++blocks;
                }
            }
            if (XmlNode* barrier = element->_childTailRaw) {
                if (!OnlyInItsList(barrier, arena, 2)) return false;
                ++blocks;
                child = XmlRaw(barrier->_nextNode);
            }
        }
        XmlNode* barrier = element->_childTailRaw;
        if (child == nullptr || child == barrier) {
            if (resume.empty()) break;
            element = resume.back().first;
            child = resume.back().second;
            resume.pop_back();
            continue;
        }
        __builtin_prefetch(reinterpret_cast<const char*>(child) + 512);
        if (!OnlyInItsList(child, arena, 1)) return false;
        ++blocks;
        XmlNode* next = XmlRaw(child->_nextNode);
        if (next == nullptr) return false;
        if (child->_isElement) {
            const XmlElement* inner = static_cast<const XmlElement*>(child);
            // Below an element never reached into nothing can be held: its blocks are counted
            // as the reader counted them, without a look.
            if (!inner->_listsReached) {
                blocks += inner->_treeBlocks;
                child = next;
                continue;
            }
            resume.emplace_back(element, next);
            element = static_cast<const XmlElement*>(child);
            child = nullptr;
            continue;
        }
        child = next;
    }
    ForgetLists();
    // This element's own block still holds the arena, so it lives on until that goes too.
    arena.ReleaseBlocks(blocks);
    return true;
}

void XmlElement::ForgetLists() noexcept {
    LinkForgetter<XmlNode>::Forget(_childTail);
    LinkForgetter<XmlAttribute>::Forget(_attributeTail);
    _childTailRaw = nullptr;
    _attributeTailRaw = nullptr;
}

// One barrier closes both ends of a list: it is the head (its next-link observes the first member)
// and the tail (its previous-link owns the last member), and the first member's previous-link owns
// it. An empty list is the barrier linked to itself. Linking and unlinking then need no special
// case, and a list costs one barrier object instead of two. The ring of ownership this makes is
// taken apart by the element's destructor (ReleaseChildren, ReleaseAttributes).
void XmlElement::CreateAttributeBarriers() { InstallAttributeBarrier(new XmlAttributeBarrier()); }

void XmlElement::CreateChildBarriers() { InstallChildBarrier(new XmlNodeBarrier()); }

void XmlElement::InstallAttributeBarrier(XmlAttributeBarrier* barrier) {
    XML_ASSERT(_attributeTailRaw == nullptr);
    _attributeTail = ObjectSmartPointer<XmlAttribute>(barrier);
    barrier->_prevAttribute = _attributeTail;
    barrier->_nextAttribute = ObjectWeakPointer<XmlAttribute>(barrier);
    _attributeTailRaw = barrier;
}

void XmlElement::InstallChildBarrier(XmlNodeBarrier* barrier) {
    XML_ASSERT(_childTailRaw == nullptr);
    _childTail = ObjectSmartPointer<XmlNode>(barrier);
    barrier->_prevNode = _childTail;
    barrier->_nextNode = ObjectWeakPointer<XmlNode>(barrier);
    _childTailRaw = barrier;
    _hasChildList = true;
}

void XmlElement::ReleaseChildren() noexcept {
    XmlNode* barrier = _childTailRaw;
    if (barrier == nullptr) return;
    std::vector<ObjectSmartPointer<XmlNode>> local;
    const bool outermost = releaseQueue == nullptr;
    if (outermost) releaseQueue = &local;
    ++releaseDepth;
    for (;;) {
        XmlNode* last = XmlRaw(barrier->_prevNode);
        if (last == nullptr || last == barrier) break;
        PrefetchBelow(last);
        // Moves hand the links over without touching the counts.
        ObjectSmartPointer<XmlNode> held = std::move(barrier->_prevNode);
        barrier->_prevNode = std::move(last->_prevNode);
        last->_nextNode = ObjectWeakPointer<XmlNode>();
        // Its predecessor stops observing it, so it dies with no weak link left and its record
        // goes with it.
        if (XmlNode* before = XmlRaw(barrier->_prevNode)) before->_nextNode = ObjectWeakPointer<XmlNode>();
        // The member is freed here (held goes), an element with its lists. Past the depth limit
        // an element with children waits on the queue instead, so the stack stays bounded.
        if (last->_hasChildList && releaseDepth >= kMaxReleaseDepth) releaseQueue->push_back(std::move(held));
    }
    // The barrier's link to itself goes last; the element's own pointers then free it.
    {
        ObjectSmartPointer<XmlNode> self = std::move(barrier->_prevNode);
        barrier->_nextNode = ObjectWeakPointer<XmlNode>();
    }
    --releaseDepth;
    if (!outermost) return;
    while (!local.empty()) {
        ObjectSmartPointer<XmlNode> node = std::move(local.back());
        local.pop_back();
        // node is freed here; an element among them queues its own children on local.
    }
    releaseQueue = nullptr;
}

void XmlElement::ReleaseAttributes() noexcept {
    XmlAttribute* barrier = _attributeTailRaw;
    if (barrier == nullptr) return;
    for (;;) {
        XmlAttribute* last = XmlRaw(barrier->_prevAttribute);
        if (last == nullptr || last == barrier) break;
        PrefetchBelow(last);
        ObjectSmartPointer<XmlAttribute> held = std::move(barrier->_prevAttribute);
        barrier->_prevAttribute = std::move(last->_prevAttribute);
        last->_nextAttribute = ObjectWeakPointer<XmlAttribute>();
        if (XmlAttribute* before = XmlRaw(barrier->_prevAttribute))
            before->_nextAttribute = ObjectWeakPointer<XmlAttribute>();
    }
    ObjectSmartPointer<XmlAttribute> self = std::move(barrier->_prevAttribute);
    barrier->_nextAttribute = ObjectWeakPointer<XmlAttribute>();
}

void XmlElement::SetName(const std::string& name) {
    XML_CHECK(_name.empty(), "_name == \"\"");
    XmlUtil::CheckName(name);
    _name = XmlString(name);
}

void XmlElement::ReadName(XmlInText* in) {
    XML_CHECK(_name.empty(), "_name == \"\"");
    _name = in->ReadName();
    if (_name.empty() || !XmlUtil::IsFirstNameLetter(_name[0])) XmlUtil::CheckName(_name.str());
}

std::string XmlElement::GetName() const {
    XML_CHECK(_name.size() > 0, "_name.length() > 0");
    MarkVisited();
    return _name.str();
}

XmlAttribute* XmlElement::FindAttribute(const char* bytes, size_t size) const {
    // Every attribute read is looked up once (the duplicate check), so a tag of n attributes
    // costs n * n / 2 comparisons: most names differ in length or first byte, tested first.
    // The reader's duplicate check comes here too: the first attribute is taken without telling
    // the document it was reached into (the public callers tell it).
    XmlAttribute* first = _attributeTailRaw != nullptr ? _attributeTailRaw->GetNextLinked() : nullptr;
    for (XmlAttribute* a = first; a != nullptr && a != _attributeTailRaw; a = a->GetNextLinked()) {
        const XmlString& other = a->PeekName();
        if (other.size() == size &&
            (size == 0 || (other.data()[0] == bytes[0] && std::memcmp(other.data(), bytes, size) == 0)))
            return a;
    }
    return nullptr;
}

ObjectWeakPointer<XmlAttribute> XmlElement::GetAttribute(const std::string& name) const {
    NoteReached();
    XmlAttribute* attribute = FindAttribute(name);
    if (attribute == nullptr) return ObjectWeakPointer<XmlAttribute>();
    attribute->MarkVisited();
    return ObjectWeakPointer<XmlAttribute>(attribute);
}

bool XmlElement::HasAttribute(const std::string& name) const { return FindAttribute(name) != nullptr; }

ObjectWeakPointer<XmlAttribute> XmlElement::GetFirstAttribute() const {
    NoteReached();
    XmlAttribute* head = _attributeTailRaw;
    return head != nullptr ? head->GetNextAttribute() : ObjectWeakPointer<XmlAttribute>();
}

ObjectWeakPointer<XmlNode> XmlElement::GetFirstChildNode() const {
    NoteReached();
    XmlNode* head = _childTailRaw;
    return head != nullptr ? head->GetNextNode() : ObjectWeakPointer<XmlNode>();
}

ObjectWeakPointer<XmlElement> XmlElement::GetFirstChildElement() const {
    NoteReached();
    XmlNode* head = _childTailRaw;
    return head != nullptr ? head->GetNextElement() : ObjectWeakPointer<XmlElement>();
}

ObjectWeakPointer<XmlElement> XmlElement::GetFirstChildElement(const std::string& name) const {
    NoteReached();
    XmlNode* head = _childTailRaw;
    return head != nullptr ? head->GetNextElement(name) : ObjectWeakPointer<XmlElement>();
}

std::string XmlElement::GetText() const {
    ObjectWeakPointer<XmlNode> p = GetFirstChildNode();
    if (p.operator->() == nullptr) return std::string();
    XML_ASSERT(p->GetNextNode() == NULL);
    ObjectWeakPointer<XmlText> text = p.Cast<XmlText>();
    if (text == NULL) return std::string();
    return text->GetValue();
}

std::string XmlElement::GetStringAttribute(const std::string& name) const {
    XmlAttribute* attribute = GetAttribute(name).operator->();
    return attribute != nullptr ? attribute->GetValue() : std::string();
}

int XmlElement::GetIntAttribute(const std::string& name) const {
    XmlAttribute* attribute = GetAttribute(name).operator->();
    return attribute != nullptr ? Int::Parse(attribute->GetValue()) : 0;
}

float XmlElement::GetFloatAttribute(const std::string& name) const {
    XmlAttribute* attribute = GetAttribute(name).operator->();
    return attribute != nullptr ? Float::Parse(attribute->GetValue()) : 0.0f;
}

bool XmlElement::GetBoolAttribute(const std::string& name) const {
    XmlAttribute* attribute = GetAttribute(name).operator->();
    return attribute != nullptr ? Bool::Parse(attribute->GetValue()) : false;
}

void XmlElement::SetAttribute(const std::string& name, const std::string& value) {
    ObjectWeakPointer<XmlAttribute> old = GetAttribute(name);
    ObjectSmartPointer<XmlAttribute> attribute(new XmlAttribute(name, value));
    if (old == NULL) {
        AddAttribute(attribute);
    } else {
        old->ReplaceWith(attribute);
    }
}

void XmlElement::SetIntAttribute(const std::string& name, int value) { SetAttribute(name, Int::ToString(value)); }

void XmlElement::SetFloatAttribute(const std::string& name, float value) {
    SetAttribute(name, Float::ToStringExact(value));
}

void XmlElement::SetBoolAttribute(const std::string& name, bool value) { SetAttribute(name, value ? "true" : "false"); }

ObjectWeakPointer<XmlAttribute> XmlElement::ReplaceAttribute(const std::string& name, const std::string& value) {
    ObjectWeakPointer<XmlAttribute> old = GetAttribute(name);
    ObjectSmartPointer<XmlAttribute> attribute(new XmlAttribute(name, value));
    XmlAttribute* oldAttribute = old.operator->();
    if (oldAttribute == nullptr) return ObjectWeakPointer<XmlAttribute>();
    return oldAttribute->ReplaceWith(attribute);
}

void XmlElement::AddAttribute(ObjectSmartPointer<XmlAttribute> newAttribute) {
    NoteReached();
    XmlAttribute* attribute = newAttribute.operator->();
    if (attribute == nullptr) return;
    // The lookup runs only when there is a clash, so reading a tag does not scan twice.
    const XmlString& name = attribute->PeekName();
    if (FindAttribute(name.data(), name.size()) != nullptr) {
        XML_ASSERT(GetAttribute(newAttribute->GetName()) == NULL);
    }
    if (_attributeTailRaw == nullptr) CreateAttributeBarriers();
    _attributeTailRaw->InsertBefore(std::move(newAttribute));
}

void XmlElement::AppendReadAttribute(XmlAttribute* attribute, bool mayRepeatAName) {
    ObjectSmartPointer<XmlAttribute> newAttribute(attribute);
    if (mayRepeatAName) {
        const XmlString& name = attribute->PeekName();
        if (FindAttribute(name.data(), name.size()) != nullptr) {
            XML_ASSERT(GetAttribute(newAttribute->GetName()) == NULL);
        }
    }
    // Linked before the barrier, which is the last member's successor (or, in an empty list, its
    // own): the moves hand the links over unchanged, so only the new attribute's counts change.
    XmlAttribute* barrier = _attributeTailRaw;
    XmlAttribute* last = XmlRaw(barrier->_prevAttribute);
    attribute->_nextAttribute = std::move(last->_nextAttribute);
    last->_nextAttribute = ObjectWeakPointer<XmlAttribute>(attribute);
    attribute->_prevAttribute = std::move(barrier->_prevAttribute);
    barrier->_prevAttribute = std::move(newAttribute);
}

void XmlElement::AppendReadChild(XmlNode* node) {
    ObjectSmartPointer<XmlNode> owner(node);
    XmlNode* barrier = _childTailRaw;
    XmlNode* last = XmlRaw(barrier->_prevNode);
    node->_nextNode = std::move(last->_nextNode);
    last->_nextNode = ObjectWeakPointer<XmlNode>(node);
    node->_prevNode = std::move(barrier->_prevNode);
    barrier->_prevNode = std::move(owner);
}

ObjectSmartPointer<XmlAttribute> XmlElement::RemoveAttribute(const std::string& name) {
    XmlAttribute* attribute = GetAttribute(name).operator->();
    if (attribute == nullptr) return ObjectSmartPointer<XmlAttribute>();
    return attribute->Remove();
}

void XmlElement::AddChild(ObjectSmartPointer<XmlNode> node) {
    NoteReached();
    if (_childTailRaw == nullptr) CreateChildBarriers();
    _childTailRaw->InsertBefore(std::move(node));
}

ObjectSmartPointer<XmlNode> XmlElement::Clone() { return ObjectSmartPointer<XmlNode>(new XmlElement(this)); }

void XmlElement::WriteAttributes(XmlOutText& out) {
    out.WriteChar('<');
    out.WriteString(_name);
    ObjectWeakPointer<XmlOutText> outPointer(&out);
    for (XmlAttribute* a = GetFirstAttributeLinked(); a != nullptr && a != _attributeTailRaw; a = a->GetNextLinked()) {
        a->Write(outPointer);
    }
}

void XmlElement::WriteChildren(const ObjectWeakPointer<XmlOutText>& out) {
    XmlOutText* text = out.operator->();
    text->IncTab();
    for (XmlNode* n = GetFirstChildLinked(); n != nullptr && n != _childTailRaw; n = n->GetNextLinked()) {
        text->WriteBytes(n->_spaceBefore, n->_spaceBeforeLength);
        n->Write(out);
    }
    text->WriteBytes(_spaceAfterChildren, _spaceAfterChildrenLength);
    text->DecTab();
}

void XmlElement::Write(const ObjectWeakPointer<XmlOutText>& out) {
    XmlOutText* text = out.operator->();
    if (text == nullptr) return;
    WriteAttributes(*text);
    if (!HasChildren()) {
        text->WriteString("/>");
    } else {
        text->WriteChar('>');
        WriteChildren(out);
        text->WriteString("</");
        text->WriteString(_name);
        text->WriteChar('>');
    }
    MarkVisited();
}

void XmlElement::WriteMarked(const ObjectWeakPointer<XmlOutText>& out) {
    XmlOutText* text = out.operator->();
    if (text == nullptr) return;
    if (!_isVisited && _nextNode != NULL) {
        // Never read: the element's own form in doubled angle brackets.
        text->WriteChar('<');
        Write(out);
        text->WriteDirect('>');
        return;
    }
    text->WriteChar('<');
    text->WriteString(_name);
    for (XmlAttribute* a = GetFirstAttributeLinked(); a != nullptr && a != _attributeTailRaw; a = a->GetNextLinked()) {
        a->WriteMarked(out);
    }
    if (!HasChildren()) {
        text->WriteString("/>");
        return;
    }
    text->WriteChar('>');
    text->IncTab();
    for (XmlNode* n = GetFirstChildLinked(); n != nullptr && n != _childTailRaw; n = n->GetNextLinked()) {
        text->WriteBytes(n->_spaceBefore, n->_spaceBeforeLength);
        n->WriteMarked(out);
    }
    text->WriteBytes(_spaceAfterChildren, _spaceAfterChildrenLength);
    text->DecTab();
    text->WriteString("</");
    text->WriteString(_name);
    text->WriteChar('>');
}

void XmlElement::XmlNodeBarrier::Write(const ObjectWeakPointer<XmlOutText>&) { XML_ASSERT(false); }

ObjectSmartPointer<XmlNode> XmlElement::XmlNodeBarrier::Clone() {
    XML_ASSERT(false);
    return ObjectSmartPointer<XmlNode>();
}

void XmlElement::XmlNodeBarrier::ToTinyXml(TiXmlNode*) { XML_ASSERT(false); }

void XmlElement::XmlAttributeBarrier::Write(const ObjectWeakPointer<XmlOutText>&) { XML_ASSERT(false); }

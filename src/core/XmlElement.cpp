/*
 * Implements an element node with a name, an attribute list and a child list. Each list is doubly
 * linked between a head and a tail barrier, which are created on the first insertion, so a raw
 * tail pointer of nullptr means "no list yet". A node holds its predecessor by a strong pointer
 * and its successor by a weak one, so the tail owns the whole chain, and every walk runs forward
 * from the head until it meets the cached tail. Reading accessors mark nodes visited, and
 * WriteMarked uses those marks. Destruction detaches children into a shared queue so that freeing
 * a large tree runs as a loop, not as recursion.
 */
#include "core/XmlElement.h"

#include "core/Bool.h"
#include "core/Float.h"
#include "core/Int.h"
#include "core/NoThrowAssert.h"
#include "core/XmlOutText.h"
#include "core/XmlText.h"
#include "core/XmlUtil.h"

#include <vector>

namespace {

// Children of elements being freed wait here to be freed in turn. Freeing them from inside
// the parent's destructor would recurse once per sibling (each member owns the one before it)
// and once per level, which a long or deep file turns into a stack overflow.
std::vector<ObjectSmartPointer<XmlNode>>* releaseQueue = nullptr;

}  // namespace

XmlElement::XmlElement() = default;

XmlElement::XmlElement(const std::string& name) { SetName(name); }

// Copies the name, every attribute (as a plain XmlAttribute), and only the children that report
// themselves significant, each by Clone; the source is marked visited. A null source yields an
// element with no name and empty lists.
XmlElement::XmlElement(const XmlElement* source) {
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

// Children are released first, through the queue; attributes have no children, so releasing them
// needs no queue.
XmlElement::~XmlElement() {
    ReleaseChildren();
    ReleaseAttributes();
}

// InsertBefore on the tail links the head in front of it, giving the empty list head <-> tail; the
// raw tail pointer is cached for identity tests in every walk.
void XmlElement::CreateAttributeBarriers() {
    _attributeHead = ObjectSmartPointer<XmlAttribute>(new XmlAttributeBarrier());
    _attributeTail = ObjectSmartPointer<XmlAttribute>(new XmlAttributeBarrier());
    _attributeTail->InsertBefore(_attributeHead);
    _attributeTailRaw = XmlRaw(_attributeTail);
}

void XmlElement::CreateChildBarriers() {
    _childHead = ObjectSmartPointer<XmlNode>(new XmlNodeBarrier());
    _childTail = ObjectSmartPointer<XmlNode>(new XmlNodeBarrier());
    _childTail->InsertBefore(_childHead);
    _childTailRaw = XmlRaw(_childTail);
}

// Detaches the children one at a time from the tail end and frees them outside this destructor's
// own chain of calls. An empty or never-created list returns at once.
void XmlElement::ReleaseChildren() noexcept {
    XmlNode* head = XmlRaw(_childHead);
    XmlNode* tail = _childTailRaw;
    if (head == nullptr || tail == nullptr) return;
    std::vector<ObjectSmartPointer<XmlNode>> local;
    // Only the outermost release owns the queue; releases started while it drains (an element
    // child being freed) just append to it.
    const bool outermost = releaseQueue == nullptr;
    if (outermost) releaseQueue = &local;
    // Each step takes the tail's strong pointer to the last node, relinks the tail to that node's
    // predecessor, and clears the node's own links, so freeing the node cannot cascade into its
    // predecessor.
    for (;;) {
        XmlNode* last = XmlRaw(tail->_prevNode);
        if (last == nullptr || last == head) break;
        ObjectSmartPointer<XmlNode> held = tail->_prevNode;
        tail->_prevNode = last->_prevNode;
        last->_prevNode = ObjectSmartPointer<XmlNode>();
        last->_nextNode = ObjectWeakPointer<XmlNode>();
        releaseQueue->push_back(std::move(held));
    }
    // Leaves the list empty (head followed directly by tail), so the barriers stay consistent.
    head->_nextNode = ObjectWeakPointer<XmlNode>(tail);
    // A nested release returns here; its nodes sit in the outermost queue.
    if (!outermost) return;
    // Popping frees a node. A freed element runs ReleaseChildren again, which pushes its children
    // onto this same vector, so the loop ends only when the whole subtree is gone. For example,
    // root children a and b are queued as [b, a]; a is freed first, and a's children join the
    // queue before b is freed.
    while (!local.empty()) {
        ObjectSmartPointer<XmlNode> node = std::move(local.back());
        local.pop_back();
        // node is freed here; an element among them queues its own children on local.
    }
    // Cleared so the next destruction starts a new outermost release.
    releaseQueue = nullptr;
}

// Same detachment as ReleaseChildren, but each attribute is freed when held goes out of scope at
// the end of its iteration.
void XmlElement::ReleaseAttributes() noexcept {
    XmlAttribute* head = XmlRaw(_attributeHead);
    XmlAttribute* tail = _attributeTailRaw;
    if (head == nullptr || tail == nullptr) return;
    for (;;) {
        XmlAttribute* last = XmlRaw(tail->_prevAttribute);
        if (last == nullptr || last == head) break;
        ObjectSmartPointer<XmlAttribute> held = tail->_prevAttribute;
        tail->_prevAttribute = last->_prevAttribute;
        last->_prevAttribute = ObjectSmartPointer<XmlAttribute>();
        last->_nextAttribute = ObjectWeakPointer<XmlAttribute>();
    }
    head->_nextAttribute = ObjectWeakPointer<XmlAttribute>(tail);
}

// The name may be set only once, and only on an empty name; CheckName reports a name that breaks
// the XML rules.
void XmlElement::SetName(const std::string& name) {
    ASSERT(_name == "");
    XmlUtil::CheckName(name);
    _name = name;
}

// Asserts that a name was set, and counts as a read for the visited mark.
const std::string& XmlElement::GetName() const {
    ASSERT(_name.length() > 0);
    MarkVisited();
    return _name;
}

// A linear scan by name that marks nothing; it returns nullptr when the name is absent.
XmlAttribute* XmlElement::FindAttribute(const std::string& name) const {
    for (XmlAttribute* a = GetFirstAttributeLinked(); a != nullptr && a != _attributeTailRaw; a = a->GetNextLinked()) {
        if (a->PeekName() == name) return a;
    }
    return nullptr;
}

// Unlike FindAttribute and HasAttribute, a successful lookup marks the attribute visited.
ObjectWeakPointer<XmlAttribute> XmlElement::GetAttribute(const std::string& name) const {
    XmlAttribute* attribute = FindAttribute(name);
    if (attribute == nullptr) return ObjectWeakPointer<XmlAttribute>();
    attribute->MarkVisited();
    return ObjectWeakPointer<XmlAttribute>(attribute);
}

bool XmlElement::HasAttribute(const std::string& name) const { return FindAttribute(name) != nullptr; }

// The first real attribute is the one after the head barrier; without a list this is an empty
// pointer.
ObjectWeakPointer<XmlAttribute> XmlElement::GetFirstAttribute() const {
    XmlAttribute* head = XmlRaw(_attributeHead);
    return head != nullptr ? head->GetNextAttribute() : ObjectWeakPointer<XmlAttribute>();
}

ObjectWeakPointer<XmlNode> XmlElement::GetFirstChildNode() const {
    XmlNode* head = XmlRaw(_childHead);
    return head != nullptr ? head->GetNextNode() : ObjectWeakPointer<XmlNode>();
}

ObjectWeakPointer<XmlElement> XmlElement::GetFirstChildElement() const {
    XmlNode* head = XmlRaw(_childHead);
    return head != nullptr ? head->GetNextElement() : ObjectWeakPointer<XmlElement>();
}

ObjectWeakPointer<XmlElement> XmlElement::GetFirstChildElement(const std::string& name) const {
    XmlNode* head = XmlRaw(_childHead);
    return head != nullptr ? head->GetNextElement(name) : ObjectWeakPointer<XmlElement>();
}

// Expects at most one child. It returns an empty string when there is no child or the child is not
// text, and asserts when a second child follows.
std::string XmlElement::GetText() const {
    ObjectWeakPointer<XmlNode> p = GetFirstChildNode();
    if (p.operator->() == nullptr) return std::string();
    ASSERT(p->GetNextNode() == NULL);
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

// The default is used only when the attribute is absent; a present empty value is returned as it
// stands.
std::string XmlElement::GetStringAttributeOrDef(const std::string& name, const std::string& def) const {
    return HasAttribute(name) ? GetStringAttribute(name) : def;
}

int XmlElement::GetIntAttributeOrDef(const std::string& name, int def) const {
    return HasAttribute(name) ? GetIntAttribute(name) : def;
}

float XmlElement::GetFloatAttributeOrDef(const std::string& name, float def) const {
    return HasAttribute(name) ? GetFloatAttribute(name) : def;
}

bool XmlElement::GetBoolAttributeOrDef(const std::string& name, bool def) const {
    return HasAttribute(name) ? GetBoolAttribute(name) : def;
}

// Reads attributes "x" and "y"; a missing one counts as 0.
Point XmlElement::GetPoint() const {
    int y = GetIntAttribute("y");
    int x = GetIntAttribute("x");
    return Point(x, y);
}

// An existing attribute of that name is replaced in its place, keeping the attribute order;
// otherwise the new one is appended at the end.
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

// Replaces only. When the name is absent, the new attribute is dropped and an empty pointer is
// returned; otherwise the result is whatever ReplaceWith returns.
ObjectWeakPointer<XmlAttribute> XmlElement::ReplaceAttribute(const std::string& name, const std::string& value) {
    ObjectWeakPointer<XmlAttribute> old = GetAttribute(name);
    ObjectSmartPointer<XmlAttribute> attribute(new XmlAttribute(name, value));
    XmlAttribute* oldAttribute = old.operator->();
    if (oldAttribute == nullptr) return ObjectWeakPointer<XmlAttribute>();
    return oldAttribute->ReplaceWith(attribute);
}

// A null attribute is ignored. A name clash is reported by the nested GetAttribute assertion, and
// the list is created on the first attribute.
void XmlElement::AddAttribute(ObjectSmartPointer<XmlAttribute> newAttribute) {
    XmlAttribute* attribute = newAttribute.operator->();
    if (attribute == nullptr) return;
    // The lookup runs only when there is a clash, so reading a tag does not scan twice.
    if (FindAttribute(attribute->PeekName()) != nullptr) {
        ASSERT(GetAttribute(newAttribute->GetName()) == NULL);
    }
    if (_attributeTailRaw == nullptr) CreateAttributeBarriers();
    _attributeTailRaw->InsertBefore(std::move(newAttribute));
}

ObjectSmartPointer<XmlAttribute> XmlElement::RemoveAttribute(const std::string& name) {
    XmlAttribute* attribute = GetAttribute(name).operator->();
    if (attribute == nullptr) return ObjectSmartPointer<XmlAttribute>();
    return attribute->Remove();
}

// The child list is created on the first child; the child goes before the tail, so children keep
// their order of addition.
void XmlElement::AddChild(ObjectSmartPointer<XmlNode> node) {
    if (_childTailRaw == nullptr) CreateChildBarriers();
    _childTailRaw->InsertBefore(std::move(node));
}

// A deep copy through the copying constructor, which skips children that are not significant.
ObjectSmartPointer<XmlNode> XmlElement::Clone() { return ObjectSmartPointer<XmlNode>(new XmlElement(this)); }

// Writes '<', the name and each attribute, but not the tag's end, so XmlElement::Write and
// XmlElementRead::Write each choose their own ending.
void XmlElement::WriteAttributes(XmlOutText& out) {
    out.WriteChar('<');
    out.WriteString(_name);
    ObjectWeakPointer<XmlOutText> outPointer(&out);
    for (XmlAttribute* a = GetFirstAttributeLinked(); a != nullptr && a != _attributeTailRaw; a = a->GetNextLinked()) {
        a->Write(outPointer);
    }
}

// Children are written one indentation level deeper.
void XmlElement::WriteChildren(const ObjectWeakPointer<XmlOutText>& out) {
    out->IncTab();
    for (XmlNode* n = GetFirstChildLinked(); n != nullptr && n != _childTailRaw; n = n->GetNextLinked()) {
        n->Write(out);
    }
    out->DecTab();
}

// Without children the element is written "<name/>"; with children it gets a full end tag.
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

// Writes the tree with marks for what the program never read, so each part is judged by its own
// visited flag.
void XmlElement::WriteMarked(const ObjectWeakPointer<XmlOutText>& out) {
    XmlOutText* text = out.operator->();
    if (text == nullptr) return;
    // _nextNode is set only while the element sits in a list, so a detached root always takes the
    // detailed path below.
    if (!_isVisited && _nextNode != NULL) {
        // Never read: the element's own form in doubled angle brackets.
        text->WriteChar('<');
        Write(out);
        text->WriteDirect('>');
        return;
    }
    // A visited element writes its tag plainly, while its attributes and children each decide
    // their own marking, and the element itself is not marked visited here.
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
        n->WriteMarked(out);
    }
    text->DecTab();
    text->WriteString("</");
    text->WriteString(_name);
    text->WriteChar('>');
}

// Barriers only bound the lists; writing or cloning one means a walk passed the tail, which is
// asserted.
void XmlElement::XmlNodeBarrier::Write(const ObjectWeakPointer<XmlOutText>&) { ASSERT(false); }

ObjectSmartPointer<XmlNode> XmlElement::XmlNodeBarrier::Clone() {
    ASSERT(false);
    return ObjectSmartPointer<XmlNode>();
}

void XmlElement::XmlNodeBarrier::ToTinyXml(TiXmlNode*) { ASSERT(false); }

void XmlElement::XmlAttributeBarrier::Write(const ObjectWeakPointer<XmlOutText>&) { ASSERT(false); }

#include "core/xml/model/XmlNode.h"

#include "core/xml/model/XmlElement.h"
#include "core/xml/XmlOutText.h"
#include "core/xml/model/XmlPointers.h"

ObjectWeakPointer<XmlNode> XmlNode::GetThisPointer() { return ObjectWeakPointer<XmlNode>(this); }

ObjectWeakPointer<XmlNode> XmlNode::GetNextNode() const {
    XmlNode* next = XmlRaw(_nextNode);
    if (next == nullptr) return ObjectWeakPointer<XmlNode>();
    ObjectWeakPointer<XmlNode> result = next->GetThisPointer();
    if (result != NULL) next->MarkVisited();
    return result;
}

ObjectWeakPointer<XmlElement> XmlNode::GetNextElement() const {
    // The walk ends at the list's barrier.
    for (XmlNode* node = XmlRaw(_nextNode); node != nullptr && !node->_isListEnd; node = XmlRaw(node->_nextNode)) {
        if (node->_isElement) {
            XmlElement* element = static_cast<XmlElement*>(node);
            element->MarkVisited();
            return ObjectWeakPointer<XmlElement>(element);
        }
    }
    return ObjectWeakPointer<XmlElement>();
}

ObjectWeakPointer<XmlElement> XmlNode::GetNextElement(const std::string& name) const {
    for (XmlNode* node = XmlRaw(_nextNode); node != nullptr && !node->_isListEnd; node = XmlRaw(node->_nextNode)) {
        if (!node->_isElement) continue;
        XmlElement* element = static_cast<XmlElement*>(node);
        if (element->PeekName() == name) {
            element->MarkVisited();
            return ObjectWeakPointer<XmlElement>(element);
        }
    }
    return ObjectWeakPointer<XmlElement>();
}

void XmlNode::InsertBefore(ObjectSmartPointer<XmlNode> newNode) {
    XmlNode* node = newNode.operator->();
    if (node == nullptr) return;
    XML_CHECK(node->_nextNode == NULL, "newNode->_nextNode == NULL");
    XML_CHECK(node->_prevNode == NULL, "newNode->_prevNode == NULL");
    // Linking a node that sits in another list would tie two lists together.
    if (node->_nextNode != NULL || node->_prevNode != NULL || node == this) return;
    XmlNode* prev = XmlRaw(_prevNode);
    if (prev != nullptr && XmlRaw(prev->_nextNode) == this) {
        // The predecessor's link to this one moves over to the new member unchanged, and the
        // predecessor observes the new member instead: one count changes, not three.
        node->_nextNode = std::move(prev->_nextNode);
        prev->_nextNode = ObjectWeakPointer<XmlNode>(node);
    } else {
        if (prev != nullptr) XML_CHECK(false, "_prevNode->_nextNode == thisNode");
        node->_nextNode = ObjectWeakPointer<XmlNode>(this);
        if (prev != nullptr) prev->_nextNode = newNode;
    }
    node->_prevNode = std::move(_prevNode);
    _prevNode = std::move(newNode);
}

ObjectSmartPointer<XmlNode> XmlNode::Remove() {
    XML_ASSERT(_nextNode != NULL);
    XML_ASSERT(_prevNode != NULL);
    XmlNode* next = XmlRaw(_nextNode);
    XmlNode* prev = XmlRaw(_prevNode);
    if (next == nullptr || prev == nullptr) return ObjectSmartPointer<XmlNode>();
    XML_CHECK(XmlRaw(next->_prevNode) == this, "_nextNode->_prevNode == thisNodeWeak");
    XML_CHECK(XmlRaw(prev->_nextNode) == this, "_prevNode->_nextNode == thisNodeWeak");
    if (XmlRaw(next->_prevNode) != this || XmlRaw(prev->_nextNode) != this) return ObjectSmartPointer<XmlNode>();
    // The successor's link is the one that owns this node: hold it so the node outlives the relinking.
    ObjectSmartPointer<XmlNode> self = next->_prevNode;
    prev->_nextNode = _nextNode;
    next->_prevNode = _prevNode;
    _nextNode = ObjectWeakPointer<XmlNode>();
    _prevNode = ObjectSmartPointer<XmlNode>();
    // The layout before it belonged to its place in the list.
    SetSpaceBefore(nullptr, 0);
    return self;
}

ObjectWeakPointer<XmlNode> XmlNode::ReplaceWith(const ObjectSmartPointer<XmlNode>& newNode) {
    XML_ASSERT(_nextNode != NULL);
    XML_ASSERT(_prevNode != NULL);
    XmlNode* next = XmlRaw(_nextNode);
    XmlNode* prev = XmlRaw(_prevNode);
    XmlNode* node = XmlRaw(newNode);
    if (next == nullptr || prev == nullptr || node == nullptr || node == this) return ObjectWeakPointer<XmlNode>();
    XML_CHECK(XmlRaw(next->_prevNode) == this, "_nextNode->_prevNode == thisNode");
    XML_CHECK(XmlRaw(prev->_nextNode) == this, "_prevNode->_nextNode == thisNode");
    if (XmlRaw(next->_prevNode) != this || XmlRaw(prev->_nextNode) != this) return ObjectWeakPointer<XmlNode>();
    // This node may be freed by the relinking below; it stays alive until the call returns.
    ObjectSmartPointer<XmlNode> self = next->_prevNode;
    node->_nextNode = _nextNode;
    node->_prevNode = _prevNode;
    // The new node stands where this one stood, with the layout before it.
    if (node->_spaceBeforeLength == 0) node->SetSpaceBefore(_spaceBefore, _spaceBeforeLength);
    SetSpaceBefore(nullptr, 0);
    prev->_nextNode = newNode;
    next->_prevNode = newNode;
    return ObjectWeakPointer<XmlNode>(newNode);
}

void XmlNode::CheckAllVisited() {
    if (IsVisited()) return;
    {
        ObjectSmartPointer<XmlOutText> out(new XmlOutText("not-visited-marked.xml"));
        WriteMarked(ObjectWeakPointer<XmlOutText>(out));
    }
    // "не посещённые места помечены << и >> в файле not-visited-marked.xml"
    REPORT_ERROR(
        "\xED\xE5 \xEF\xEE\xF1\xE5\xF9\xB8\xED\xED\xFB\xE5 \xEC\xE5\xF1\xF2\xE0 \xEF\xEE\xEC\xE5\xF7\xE5\xED\xFB << "
        "\xE8 >> \xE2 \xF4\xE0\xE9\xEB\xE5 not-visited-marked.xml");
}

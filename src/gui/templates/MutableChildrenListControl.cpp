/*
 * Holds a list of child controls, bottom first, that messages grow and shrink at run time from
 * templates copied out of TemplateLib. A "template" message prepares a copy in _currentTemplate,
 * "defineText" messages fill it in, and a create message builds one child from it and uses it up.
 * Draw and Update walk the list bottom up, and mouse events walk it top down, each inside an
 * Iteration. A child released during such a walk leaves a null place and goes to DeferredRelease,
 * and Iteration drops the null places afterwards. Indices in messages count only the places that
 * still hold a child.
 */
#include "gui/templates/MutableChildrenListControl.h"

#include "core/convert/Int.h"
#include "core/convert/String.h"
#include "core/report/NoThrowAssert.h"
#include "core/report/ReportError.h"
#include "core/time/TimePauser.h"
#include "core/xml/model/XmlElement.h"
#include "gui/framework/factory/ControlFactory.h"
#include "gui/framework/DeferredRelease.h"
#include "gui/framework/input/MouseDownEvent.h"
#include "gui/framework/input/MouseMoveEvent.h"
#include "gui/framework/input/MouseUpEvent.h"
#include "gui/templates/TemplateLib.h"

#include <utility>

// Marks the list as calling its children for the length of one loop. Children taken out
// meanwhile leave an empty place, so the loop's position stays valid; the places are dropped
// when the outermost loop ends (also when a report leaves it by an exception).
class MutableChildrenListControl::Iteration {
public:
    // The outer state is kept, so a nested loop, which the assert reports, hands the flag and the
    // null places back to the outermost loop.
    explicit Iteration(MutableChildrenListControl& list) : _list(list), _wasInside(list._isControlFlowInside) {
        ASSERT(!_wasInside);
        _list._isControlFlowInside = true;
    }
    ~Iteration() {
        _list._isControlFlowInside = _wasInside;
        // Only the outermost loop compacts the list; compacting in an inner loop would invalidate
        // the outer loop's iterator.
        if (!_wasInside)
            _list._children.remove_if([](const ObjectSmartPointer<Control>& child) { return child == NULL; });
    }
    Iteration(const Iteration&) = delete;
    Iteration& operator=(const Iteration&) = delete;

private:
    MutableChildrenListControl& _list;
    const bool _wasInside;
};

MutableChildrenListControl::MutableChildrenListControl(
    const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
    : Control(parent, xe), MessageReceiver(xe) {}

MutableChildrenListControl::~MutableChildrenListControl() {
    // A prepared copy still unused at this point is reported and never built.
    ASSERT_NOTHROW(_currentTemplate == NULL);
    // The children are moved out before they are released, so a message from a dying child finds
    // the list already empty.
    Children children;
    children.swap(_children);
    for (ObjectSmartPointer<Control>& child : children) child = nullptr;
}

template <class Call>
void MutableChildrenListControl::BottomUp(Call call) {
    Iteration iteration(*this);
    // Bottom first, so the top child draws last and ends up over the others.
    for (Children::iterator i = _children.begin(); i != _children.end(); ++i) {
        // Held for its own call: whatever the call does to the list, the child outlives it.
        const ObjectSmartPointer<Control> child = *i;
        // A null place is a child released earlier in this loop or in an enclosing one, and it is
        // skipped.
        if (child != NULL) call(*child.operator->());
    }
}

template <class Call>
void MutableChildrenListControl::TopDown(Call call) {
    Iteration iteration(*this);
    // Top first: the topmost child gets each mouse event before the children under it.
    for (Children::iterator i = _children.end(); i != _children.begin();) {
        --i;
        const ObjectSmartPointer<Control> child = *i;
        if (child != NULL) call(*child.operator->());
    }
}

void MutableChildrenListControl::MouseDown(ObjectWeakPointer<MouseDownEvent> event) {
    TopDown([&event](Control& child) { child.MouseDown(event); });
}

void MutableChildrenListControl::MouseUp(ObjectWeakPointer<MouseUpEvent> event) {
    TopDown([&event](Control& child) { child.MouseUp(event); });
}

void MutableChildrenListControl::MouseMove(ObjectWeakPointer<MouseMoveEvent> event) {
    TopDown([&event](Control& child) { child.MouseMove(event); });
}

void MutableChildrenListControl::Draw() {
    BottomUp([](Control& child) { child.Draw(); });
}

void MutableChildrenListControl::Update(float dt) {
    BottomUp([dt](Control& child) { child.Update(dt); });
}

int MutableChildrenListControl::GetChildCount() const {
    // Null places left by a running loop are not counted: [A, null, B] has two children.
    int count = 0;
    for (const ObjectSmartPointer<Control>& child : _children)
        if (child != NULL) ++count;
    return count;
}

ObjectWeakPointer<Control> MutableChildrenListControl::GetChild(int index) {
    Children::iterator child = FindChild(index);
    // An index past the last child gives an empty pointer.
    return child != _children.end() ? ObjectWeakPointer<Control>(*child) : ObjectWeakPointer<Control>();
}

MutableChildrenListControl::Children::iterator MutableChildrenListControl::FindChild(int index) {
    for (Children::iterator i = _children.begin(); i != _children.end(); ++i) {
        if (*i == NULL) continue;  // a place emptied during the current loop
        // Example: in [A, null, B], index 1 skips the null and finds B, and index 2 runs off the
        // end and gives end().
        if (index-- == 0) return i;
    }
    return _children.end();
}

bool MutableChildrenListControl::ReadIndex(const std::string& text, bool mayBeTop, int& index) const {
    index = Int::Parse(text);
    // Outside the range the list stays as it is: the place after the top child is no child.
    if (!CHECK(index >= 0)) return false;
    // An insert may use the count itself: with 3 children, index 3 inserts at the top, while
    // erasing or replacing needs 0 to 2.
    if (mayBeTop) return CHECK_AS(index <= GetChildCount(), "index <= (int)_children.size()");
    return CHECK_AS(index < GetChildCount(), "index < (int)_children.size()");
}

ObjectSmartPointer<Control> MutableChildrenListControl::BuildChild() {
    // The copy is forgotten before the build, so a child may prepare the next one as it is built.
    const ObjectSmartPointer<XmlElement> copy = std::move(_currentTemplate);
    _currentTemplate = nullptr;
    // The copy is checked before the build and, through CheckAllVisited, after it; the list itself
    // is the new child's parent.
    TemplateLib::CheckFullyInstantiated(ObjectWeakPointer<XmlElement>(copy));
    ObjectSmartPointer<Control> child =
        ControlFactory::CreateControl(ObjectWeakPointer<XmlElement>(copy), ObjectWeakPointer<Control>(this));
    copy->CheckAllVisited();
    return child;
}

void MutableChildrenListControl::InsertBefore(int index, const ObjectSmartPointer<Control>& child) {
    // A build that failed adds nothing.
    if (child == NULL) return;
    // Found again after the build, which may have changed the list.
    _children.insert(FindChild(index), child);
}

void MutableChildrenListControl::Release(Children::iterator child) {
    // The place is emptied first, so FindChild and GetChildCount no longer see the child, even
    // inside a loop.
    ObjectSmartPointer<Control> old = std::move(*child);
    *child = nullptr;
    if (!_isControlFlowInside) {
        _children.erase(child);
        // Goes here, before anything new is built.
        old = nullptr;
        return;
    }
    // Inside a loop the place stays null until the Iteration drops it, and DeferredRelease
    // releases the child later.
    DeferredRelease::Release(std::move(old));
}

void MutableChildrenListControl::Clear() {
    ASSERT(_currentTemplate == NULL);
    ASSERT(!_isControlFlowInside);
    TimePauser pauser;
    // Reached only after a reported assert: inside a loop, each child goes to DeferredRelease and
    // leaves a null place.
    if (_isControlFlowInside) {
        for (ObjectSmartPointer<Control>& child : _children) {
            if (child == NULL) continue;
            DeferredRelease::Release(std::move(child));
            child = nullptr;
        }
        return;
    }
    // Taken out whole first: a child may send the list a message as it goes.
    Children children;
    children.swap(_children);
    for (ObjectSmartPointer<Control>& child : children) child = nullptr;
}

void MutableChildrenListControl::CreateReplacing(const std::string& text) {
    ASSERT(!_isControlFlowInside);
    int index = 0;
    if (!ReadIndex(text, false, index)) return;  // the prepared copy stays
    if (!CHECK(_currentTemplate != NULL)) return;
    // Example: with [A, B, C], "create instance replacing 1" releases B to give [A, C], then
    // builds the new child and inserts it before C, giving [A, new, C].
    Release(FindChild(index));
    InsertBefore(index, BuildChild());
}

void MutableChildrenListControl::EraseAt(const std::string& text) {
    ASSERT(!_isControlFlowInside);
    int index = 0;
    // A bad index is reported and nothing is erased.
    if (ReadIndex(text, false, index)) Release(FindChild(index));
}

void MutableChildrenListControl::AcceptMessage(std::string message) {
    std::string rest = message;
    if (message == "clear children list") {
        Clear();
    } else if (String::IsHeadCut(rest, "template ")) {
        ASSERT(_currentTemplate == NULL);
        if (!CHECK_AS(rest != "", "templateName != \"\"")) return;
        // If a copy is still pending, the assert above reports it and the new copy takes its
        // place.
        _currentTemplate = TemplateLib::CopyTemplate(rest, true);
        ASSERT(_currentTemplate != NULL);
    } else if (String::IsHeadCut(rest, "defineText ")) {
        if (CHECK(_currentTemplate != NULL)) TemplateLib::ApplyDefineTextMessage(_currentTemplate, rest);
    } else if (message == "create top instance") {
        // Top means index GetChildCount(), which FindChild turns into end(), so the new child is
        // appended.
        if (CHECK(_currentTemplate != NULL)) InsertBefore(GetChildCount(), BuildChild());
    } else if (message == "create bottom instance") {
        // Index 0 inserts before the first live child, which makes the new child the bottom one.
        if (CHECK(_currentTemplate != NULL)) InsertBefore(0, BuildChild());
    } else if (String::IsHeadCut(rest, "create instance before ")) {
        int index = 0;
        if (ReadIndex(rest, true, index) && CHECK(_currentTemplate != NULL)) InsertBefore(index, BuildChild());
    } else if (String::IsHeadCut(rest, "create instance replacing ")) {
        CreateReplacing(rest);
    } else if (message == "erase top child") {
        ASSERT(!_isControlFlowInside);
        // The top child is the last live one, at index count minus one.
        if (CHECK_AS(GetChildCount() > 0, "_children.size() > 0")) Release(FindChild(GetChildCount() - 1));
    } else if (message == "erase bottom child") {
        ASSERT(!_isControlFlowInside);
        if (CHECK_AS(GetChildCount() > 0, "_children.size() > 0")) Release(FindChild(0));
    } else if (String::IsHeadCut(rest, "erase child at ")) {
        EraseAt(rest);
    } else {
        MessageReceiver::AcceptMessage(message);
    }
}

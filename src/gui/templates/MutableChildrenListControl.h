#pragma once
#include "core/messages/MessageReceiver.h"
#include "core/object/ObjectSmartPointer.h"
#include "gui/framework/Control.h"

#include <list>
#include <string>

// A stack of children that others create from templates and erase by messages, sent to the
// receiver named by "messageReceiver/@name":
//
//   "template " + name                  copies a template to fill in (the prepared copy)
//   "defineText [parameter] value"      fills one parameter of the copy
//   "create top instance", "create bottom instance", "create instance before " + index,
//   "create instance replacing " + index
//                                       builds a child from the copy and forgets the copy
//   "erase top child", "erase bottom child", "erase child at " + index, "clear children list"
//
// Indices count from the bottom child, 0 first. The bottom child is drawn first; the top child
// is drawn last and gets the mouse first. A child may add siblings while the list calls its
// children (a later iteration step visits them). Erasing, replacing or clearing from inside one
// of those calls is reported; it is carried out all the same, and the children taken out live
// until the dispatch is over, since their own calls may still be running.
class MutableChildrenListControl : public Control, public MessageReceiver {
public:
    MutableChildrenListControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe);
    ~MutableChildrenListControl() override;

    void MouseDown(ObjectWeakPointer<MouseDownEvent> event) override;
    void MouseUp(ObjectWeakPointer<MouseUpEvent> event) override;
    void MouseMove(ObjectWeakPointer<MouseMoveEvent> event) override;
    void Draw() override;
    void Update(float dt) override;
    void AcceptMessage(std::string message) override;

    // The children from the bottom up.
    int GetChildCount() const;
    ObjectWeakPointer<Control> GetChild(int index);

private:
    using Children = std::list<ObjectSmartPointer<Control>>;
    class Iteration;

    // Calls each child from the bottom up, or from the top down.
    template <class Call>
    void BottomUp(Call call);
    template <class Call>
    void TopDown(Call call);

    // The index-th child from the bottom, or the end.
    Children::iterator FindChild(int index);
    // Reads an index of a child, or (mayBeTop) of the place above the top child; false
    // (reported) when it is outside.
    bool ReadIndex(const std::string& text, bool mayBeTop, int& index) const;
    // Builds a child from the prepared copy and forgets the copy.
    ObjectSmartPointer<Control> BuildChild();
    // Puts a built child before the index-th child (at the top when there is none).
    void InsertBefore(int index, const ObjectSmartPointer<Control>& child);
    // Takes a child out and releases it: at once, or at the end of the dispatch when the list is
    // calling its children (its place then stays empty until the calls are done).
    void Release(Children::iterator child);
    void Clear();

    void CreateReplacing(const std::string& text);
    void EraseAt(const std::string& text);

    Children _children;
    ObjectSmartPointer<XmlElement> _currentTemplate;
    bool _isControlFlowInside = false;
};

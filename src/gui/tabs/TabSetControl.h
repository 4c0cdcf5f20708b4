#pragma once
#include "core/messages/MessageReceiver.h"
#include "core/object/ObjectSmartPointer.h"
#include "core/storage/PlayerChangeListener.h"
#include "gui/framework/Control.h"

#include <list>
#include <string>
#include <vector>

class OneTabControl;

// A stack of overlapping tabs, like the tabbed pages of a folder: one tab in front, the others
// behind it in an order from front to back. A press that a tab behind captures brings it to the
// front, plays "tab_change" and sends an armed report once ("report tab change to " + receiver,
// then "set change message " + message). The order is kept per player in the string variable
// "<name> tab order" (tab indices front first, "2 0 1"), written before a change of player and
// when the set goes, read back after a change and when it is built; a stored order that is no
// permutation of the tabs gives way to the document order.
//
// The set owns its tabs (the OneTabControl children of its "tabs" element, in document order)
// and passes every call to them in the current order: drawing back to front, events and updates
// front to back. For each pass but the update its front tab is told it is in front. Where the
// front tab's page has an opaque ground that holds the pages behind, those are not drawn (their
// ears are), and the tabs behind update as unseen.
class TabSetControl : public Control, public MessageReceiver, public PlayerChangeListener {
public:
    TabSetControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe);
    ~TabSetControl() override;

    void MouseDown(ObjectWeakPointer<MouseDownEvent> event) override;
    void MouseUp(ObjectWeakPointer<MouseUpEvent> event) override;
    void MouseMove(ObjectWeakPointer<MouseMoveEvent> event) override;
    void Draw() override;
    void Update(float dt) override;
    // The ground of the front page, drawn over every other page.
    bool GetHidingCover(Rect* cover) override;

    // "report tab change to " + receiver, "set change message " + message.
    void AcceptMessage(std::string message) override;

    void BeforePlayerChange() override;
    void AfterPlayerChange() override;

    // Whether the order holds every tab index exactly once.
    bool IsOrderValid();
    // The document order.
    void ResetOrder();

    // Whether the tabs behind a front page whose ground covers theirs skip drawing their pages
    // (on by default); off, every page is drawn back to front, to compare the pictures.
    static void SetSkipCoveredPages(bool skip) { _skipCoveredPages = skip; }

private:
    // Tells the front tab it is in front for the length of one pass.
    class FrontPass {
    public:
        explicit FrontPass(TabSetControl& set);
        ~FrontPass();
        FrontPass(const FrontPass&) = delete;
        FrontPass& operator=(const FrontPass&) = delete;

    private:
        TabSetControl& _set;
    };

    // The front page's cover when it hides the pages behind it as drawn now.
    bool GetFrontCover(Rect* cover);
    OneTabControl& Tab(int index) const { return *_tabs[index].operator->(); }
    void SetFrontState(int state);
    // The order as it is stored: decimal indices separated by single blanks, front first.
    std::string OrderText() const;

    std::vector<ObjectSmartPointer<OneTabControl>> _tabs;
    int _tabCount = 0;
    std::list<int> _order;
    std::string _orderVariableName;
    std::string _reportTo;
    std::string _changeMessage;
    static bool _skipCoveredPages;
};

#pragma once
#include "core/messages/MessageReceiver.h"
#include "gui/framework/SingleChildControl.h"

#include <string>

// Shows a scroll panel's buttons only while there is somewhere to scroll. Named
// "<panel> button dispatcher", it gets the panel's status instead of the buttons: at both ends at
// once (everything fits) its child is built from the "hidden" template; otherwise from the
// "normal" one, which holds the two buttons, and it tells them at once which end the panel stands
// at, so freshly built buttons start right.
class ScrollDispatcherControl : public SingleChildControl, public MessageReceiver {
public:
    ScrollDispatcherControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe);

    // "pos min, max", "pos min, not max", "pos not min, max", "pos not min, not max".
    void AcceptMessage(std::string message) override;

    bool IsShown() const { return _isShown; }

private:
    void Show();

    bool _isShown = false;
    std::string _normalTemplate;
    std::string _hiddenTemplate;
    std::string _minButtonName;
    std::string _maxButtonName;
};

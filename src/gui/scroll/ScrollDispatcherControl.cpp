/*
 * Swaps a scroll panel's button area between a hidden and a normal template according to the
 * panel's four-way status message. It also forwards each end to the two buttons, whose names are
 * derived from its own receiver name. It starts with the hidden child and _isShown false. Show
 * builds the normal child only on the first message that is not "both ends" after a hide, so the
 * buttons keep their state while the panel scrolls.
 */
#include "gui/scroll/ScrollDispatcherControl.h"

#include "core/messages/MessageServer.h"
#include "core/xml/ElementReader.h"
#include "gui/templates/TemplateLib.h"
#include "gui/scroll/ScrollData.h"

ScrollDispatcherControl::ScrollDispatcherControl(
    const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
    : SingleChildControl(parent, xe), MessageReceiver(xe) {
    const ScrollDispatcherData data = ScrollDispatcherData::Read(ElementReader(xe));
    _normalTemplate = data.normalTemplate;
    _hiddenTemplate = data.hiddenTemplate;
    // E.g. "fish button dispatcher" gives "fish", then "fish min button" and "fish max button".
    const std::string panelName = CutReceiverSuffix(_receiverName, " button dispatcher");
    _minButtonName = panelName + " min button";
    _maxButtonName = panelName + " max button";
    // Without a hidden template name, no child is set here.
    if (!_hiddenTemplate.empty()) SetChild(TemplateLib::GetTemplate(_hiddenTemplate));
}

void ScrollDispatcherControl::Show() {
    if (_isShown) return;
    if (!_normalTemplate.empty()) SetChild(TemplateLib::GetTemplate(_normalTemplate));
    _isShown = true;
}

void ScrollDispatcherControl::AcceptMessage(std::string message) {
    if (message == "pos min, max") {
        if (!_isShown) return;
        if (!_hiddenTemplate.empty()) SetChild(TemplateLib::GetTemplate(_hiddenTemplate));
        _isShown = false;
    } else if (message == "pos min, not max") {
        Show();
        // At the minimum, the max button (whose limit is "position minimal") is disabled and the
        // min button is enabled.
        SendMessage(_maxButtonName, "position minimal");
        SendMessage(_minButtonName, "position not maximal");
    } else if (message == "pos not min, max") {
        Show();
        SendMessage(_maxButtonName, "position not minimal");
        SendMessage(_minButtonName, "position maximal");
    } else if (message == "pos not min, not max") {
        Show();
        SendMessage(_maxButtonName, "position not minimal");
        SendMessage(_minButtonName, "position not maximal");
    } else {
        // Any other message goes to the receiver's default handling.
        MessageReceiver::AcceptMessage(message);
    }
}

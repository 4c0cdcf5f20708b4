#pragma once
#include "core/math/Point.h"
#include "core/messages/MessageReceiver.h"
#include "gui/framework/MouseTransparentControl.h"
#include "hiddenobject/text/WrappedText.h"

#include <string>

// The welcome panel's words: the mode's title at `titlePos` and its description wrapped into
// `descRect`, each line centred, both relative to the control's place. It takes every message
// and ignores it.
//
//   <InfoPanelControl titleFont="name_of_level" descFont="white18">
//     <position x="140" y="190"/>
//     <messageReceiver name="info panel"/>
//     <titlePos x="180" y="190"/>
//     <descRect x="20" y="30" width="320" height="130"/>
//   </InfoPanelControl>
class InfoPanelControl : public MouseTransparentControl, public MessageReceiver {
public:
    InfoPanelControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe);

    void Draw() override;
    void Update(float) override {}
    void AcceptMessage(std::string) override {}

    const std::string& GetTitle() const { return _title; }
    const WrappedText& GetDescription() const { return _description; }

private:
    std::string _title;
    std::string _titleFont;
    std::string _descFont;
    WrappedText _description;
    Point _titlePos;
};

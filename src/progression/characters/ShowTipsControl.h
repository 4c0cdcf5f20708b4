#pragma once
#include "core/messages/MessageReceiver.h"
#include "gui/framework/MouseTransparentControl.h"

#include <string>
#include <vector>

class ElementReader;

// Shows one short tip when its screen opens and a tip is due: a special tip that the state of
// the game calls for (an indicator far behind the others, a first cup, a first lost level, a
// second tank to open) or else the next ordinary tip of the tips file, once each, in order. After
// a pause it makes the tip window's template and has "ShopTipsScreen" build it, then tells
// "ShopTips" to show. It draws nothing and never takes the mouse.
//
// XML: "messagesFile" `name` (the tips file: "Order" and "Special", each child's name the tip's
// id and its text the tip); "options": `varShowTips`, `varShowNext` (the player's bools that
// allow tips and say one is due), and, when one is due, `pauseBeforeShow`, `x`, `y`,
// `textWidth`, with `visibleTime` optional. Messages: "Pause", "Continue".
class ShowTipsControl : public MouseTransparentControl, public MessageReceiver {
public:
    // An indicator tip is considered at most once in this many seconds of play.
    static constexpr float SPAM_PERIOD = 600.0f;

    ShowTipsControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe);
    ~ShowTipsControl() override;

    void Draw() override {}
    void Update(float dt) override;
    void AcceptMessage(std::string message) override;

private:
    static bool IsDue(const std::string& varShowTips, const std::string& varShowNext);
    void PrepareTip(const std::string& fileName);
    // The id of the special tip due now, or "" for none; sets its one-time marker.
    static std::string ChooseSpecialTip();
    void ShowTip();

    std::string _currentTip;
    std::vector<std::string> _tipLines;
    float _countdown = 0.0f;
    bool _paused = false;
    float _visibleTime = 0.0f;
    int _x = 0;
    int _y = 0;
    int _textWidth = 0;
};

#pragma once
#include "core/messages/MessageReceiver.h"
#include "core/object/ObjectSmartPointer.h"
#include "core/storage/Variable.h"
#include "gui/framework/MouseTransparentControl.h"

#include <string>

// The invisible controller of the options panel ("Options dispatcher" in the screens). The
// panel's check boxes and sliders write the stored settings themselves; this control applies
// the window mode and the two volumes whenever they change (so the game window also follows
// Alt+Enter and maximising), takes a snapshot of the six settings when the panel opens, puts it
// back on cancel, slides the panel in and out through "Options mover" and tells its opener when
// it closes.
//
// A window that refuses to change its mode is reported once; the switch is tried again only
// when the stored mode changes, so a display that cannot go full screen does not grow the log
// every frame.
class OptionsDispatcherControl : public MouseTransparentControl, public MessageReceiver {
public:
    OptionsDispatcherControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe);

    void Update(float dt) override;
    void Draw() override {}

    void AcceptMessage(std::string message) override;

private:
    struct Snapshot {
        float soundVolume = 0.0f;
        float musicVolume = 0.0f;
        bool isFullScreen = false;
        bool isCursorCustom = false;
        bool showGameFieldHints = true;
        bool showShopTips = true;
    };

    void FollowWindowMode();
    void Close();

    bool _isShowing = false;
    std::string _reportFinishTo;
    std::string _finishMessage;
    Snapshot _snapshot;
    // The mode the window last refused to take, while the stored mode still asks for it.
    enum class Refused { None, FullScreen, Windowed } _refused = Refused::None;

    ObjectSmartPointer<Variable<bool>> _screensaverMode;
    ObjectSmartPointer<Variable<bool>> _isFullScreen;
    ObjectSmartPointer<Variable<bool>> _isCursorCustom;
    ObjectSmartPointer<Variable<bool>> _showGameFieldHints;
    ObjectSmartPointer<Variable<bool>> _showShopTips;
    ObjectSmartPointer<Variable<float>> _soundVolume;
    ObjectSmartPointer<Variable<float>> _musicVolume;
};

#pragma once
#include "core/messages/MessageReceiver.h"
#include "gui/basebuttons/BaseButtonManager.h"
#include "gui/framework/SafeControl.h"
#include "progression/characters/DialogMessage.h"
#include "progression/characters/DialogStage.h"
#include "progression/characters/MessageFades.h"

#include <map>
#include <memory>
#include <string>

class Button;

// The character dialog panel: a speech panel with text, a talking avatar and buttons, opened by
// other parts with "show " + a message id from its message file. An id ending in "*" is the next
// member of a numbered series (tip* shows tip1, then tip2, ...); "next" goes on to the next
// member of the series the current message belongs to, or closes the panel; "hide" closes it and,
// when it has faded, the "Hide" pair tells the screen. After `hidePause` seconds a click on the
// panel (outside its transparent rectangles, which let clicks through) advances it, as Enter and
// space do through its button.
//
// XML: `hidePause`, `file` and the stage (see DialogStage): `panel`, `avatarBack`, `x`, `y`,
// "custo", "jenni"; buttons "Next", "Yes", "No" (required) and "Ok" (optional); "Hide"
// (optional: `receiver`, `message`). Messages: "show <id>", "next", "hide",
// "Set arrow pos to <x>:<y>".
class PersDialogControl : public SafeControl, public MessageReceiver {
public:
    static constexpr float TRANSITION_TIME = MessageFades::TRANSITION_TIME;
    static constexpr float SHOW_DELAY = 0.15f;

    PersDialogControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe);
    ~PersDialogControl() override;

    void Draw() override;
    void Update(float dt) override;
    void MouseMove(ObjectWeakPointer<MouseMoveEvent> event) override;
    bool HitTest() override;
    bool OnPress() override;
    void OnRelease() override;
    bool OnKeyDown(int keyCode) override;

    void AcceptMessage(std::string message) override;

    // What tests read.
    bool IsHidden() const { return _hidden; }
    const DialogMessage& GetCurrent() const { return _current; }
    const std::string& GetCurrentId() const { return _currentId; }
    int GetSeriesCounter() const { return _seriesCounter; }
    const std::map<std::string, DialogMessage>& GetMessages() const { return _messages; }
    bool IsSpeakerChanged() const { return _speakerChanged; }
    Pers* Speaker(const std::string& pers) { return _stage.Speaker(pers); }

private:
    void ReadMessages(const std::string& path);
    void Show(const std::string& id);
    void Next();
    void Hide();
    void SetArrowPos(const std::string& position);
    BaseButtonManager& ButtonsOf(const DialogMessage& message);
    void DrawMessage(const DialogMessage& message, DialogStage::Phase phase, float t);
    bool IsTransitionRunning() const;

    float _hidePause = 0.0f;
    DialogStage _stage;
    std::map<std::string, DialogMessage> _messages;
    DialogMessage _current;
    DialogMessage _previous;
    std::string _currentId;
    int _seriesCounter = 0;
    MessageFades _fades;
    bool _hidden = true;
    bool _speakerChanged = true;
    float _hideCountdown = 0.0f;
    std::string _hideReceiver;
    std::string _hideMessage;
    BaseButtonManager _nextButtons;
    BaseButtonManager _okButtons;
    BaseButtonManager _questionButtons;
    Button* _nextButton = nullptr;
    Button* _okButton = nullptr;
};

#pragma once
#include "core/messages/MessageReceiver.h"
#include "gui/basebuttons/BaseButtonManager.h"
#include "gui/framework/SafeControl.h"
#include "progression/characters/DialogMessage.h"
#include "progression/characters/DialogStage.h"
#include "progression/characters/MessageFades.h"
#include "progression/characters/FadeState.h"

#include <memory>
#include <string>
#include <vector>

// Walks a new player through the tank screen with a numbered series of character messages. The
// number of the current message is the player's "Current tutorial messages", so the tutorial
// resumes where it stopped; the player's bool named by `stateVariable` is true while it runs.
// The shop, the tank scene and the panel's own buttons drive it with messages to its receiver as
// the player does what a message asked. A Skip button leads to a yes/no question whose
// confirmation ends the tutorial. While the player's "inItemBuy" is true (an item being placed)
// every click goes through it.
//
// XML: the stage (see DialogStage: `panel`, `avatarBack`, `x`, `y`, "custo", "jenni"),
// "sandArrow" (optional arrow), "cancelQuestion" (a message), `stateVariable`, `file` (the
// messages, numbered by file order) and the buttons "Next", "Yes", "No", "Skip".
// Messages: "next", "next delayed", "show delayed", "change arrow", "repeat from <n>", "clear",
// "cancel", "hide".
class TutorialControl : public SafeControl, public MessageReceiver {
public:
    static constexpr float TRANSITION_TIME = MessageFades::TRANSITION_TIME;
    static constexpr float SHOW_DELAY = 0.15f;
    static constexpr float REPEAT_ARROW_DELAY = 1.5f;

    TutorialControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe);
    ~TutorialControl() override;

    void Draw() override;
    void Update(float dt) override;
    void MouseMove(ObjectWeakPointer<MouseMoveEvent> event) override;
    bool HitTest() override;
    bool OnPress() override;
    void OnRelease() override;

    void AcceptMessage(std::string message) override;

    // What tests read.
    int GetCurrentNumber() const;
    bool IsRunning() const;
    bool IsHidden() const { return _hidden; }
    bool IsQuestionShowing() const { return _questionShowing; }
    const DialogMessage& GetCurrent() const { return _current; }
    const std::vector<DialogMessage>& GetMessages() const { return _messages; }
    FadeState::State GetSkipState() const { return _skipFade.GetState(); }
    FadeState::State GetSandArrowState() const { return _sandArrowFade.GetState(); }
    FadeState::State GetMessageArrowState() const { return _messageArrowFade.GetState(); }
    bool HasShowTimer() const { return _fades.show != nullptr; }

private:
    void ReadMessages(const std::string& path);
    DialogMessage ReadMessage(const ElementReader& element);
    void SetCurrentNumber(int number);
    void SetRunning(bool running);
    bool HasMessage(int number) const { return number >= 0 && number < int(_messages.size()); }
    void StartShow(float delay);
    void StartLeaving();
    void StartHide();
    void Next();
    void NextDelayed();
    void ShowDelayed();
    void RepeatFrom(const std::string& number);
    void Clear();
    void Cancel();
    void Hide();
    void LogBeta(const std::string& line) const;
    BaseButtonManager* ButtonsOf(const DialogMessage& message);
    bool HasOneTransparentRect(const DialogMessage& message) const { return message.transparentRects.size() == 1; }
    void DrawMessage(const DialogMessage& message, DialogStage::Phase phase, float t);
    bool IsTransitionRunning() const;

    DialogStage _stage;
    ObjectSmartPointer<DirectArrow> _sandArrow;
    DialogMessage _cancelQuestion;
    std::string _stateVariable;
    std::vector<DialogMessage> _messages;
    DialogMessage _current;
    DialogMessage _previous;
    MessageFades _fades;
    bool _hidden = false;
    bool _speakerChanged = true;
    bool _questionShowing = false;
    FadeState _messageArrowFade{FadeState::State::Shown};
    FadeState _skipFade{FadeState::State::Hidden};
    FadeState _sandArrowFade{FadeState::State::Hidden};
    BaseButtonManager _nextButtons;
    BaseButtonManager _questionButtons;
    BaseButtonManager _skipButtons;
};

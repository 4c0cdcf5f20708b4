/*
 * Runs a numbered tutorial through a DialogStage. The constructor reads the message file into a
 * vector in file order, the cancel question, the buttons and an optional sand arrow, then shows
 * the stored message if the tutorial is running. The message number lives in player progress and
 * the running flag in the stored bool named by stateVariable, so every command reads and writes
 * them there rather than keeping copies. Each command from AcceptMessage changes _current and
 * _previous and starts show, leaving or hide fades in MessageFades, while separate fades drive the
 * skip buttons, the sand arrow and the message arrow. Update advances them all and Draw uses the
 * alphas they give.
 */
#include "progression/characters/TutorialControl.h"

#include "aquarium/progress/PlayerProgress.h"
#include "core/convert/String.h"
#include "core/messages/MessageServer.h"
#include "core/report/ReportError.h"
#include "core/storage/PermanentStorage.h"
#include "core/xml/ElementReader.h"
#include "core/xml/GameFilePath.h"
#include "core/xml/model/XmlElement.h"
#include "core/xml/read/XmlDocumentRead.h"
#include "engine/files/Log.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderScopes.h"
#include "engine/resources/Locale.h"
#include "engine/sound/SoundSystemImpl.h"
#include "gui/basebuttons/Button.h"
#include "gui/framework/input/MouseMoveEvent.h"

#include <cctype>

namespace PS = PermanentStorage;

namespace {

// An absent element adds nothing; no pointer is kept, since this control handles no keys.
void AddTutorialButton(BaseButtonManager& list, const ElementReader& element) {
    if (element) list.Add(new Button(ObjectWeakPointer<XmlElement>(element.GetElement())));
}

// Both stage flags are set the other way from the dialog panel's style.
DialogStage::Style TutorialStyle() {
    DialogStage::Style style;
    style.replaceMarkers = false;
    style.plainWithoutSpeaker = true;
    return style;
}

}  // namespace

TutorialControl::TutorialControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
    : SafeControl(parent, xe), MessageReceiver(xe), _stage(ElementReader(xe), TutorialStyle()) {
    Locale::SubstituteLocale(xe);
    const ElementReader reader(xe);
    // Optional; without it the sand arrow's fade still runs but nothing is drawn.
    if (const ElementReader sandArrow = reader.FindChild("sandArrow"))
        _sandArrow = ObjectSmartPointer<DirectArrow>(new DirectArrow(sandArrow));
    // Read through the same ReadMessage as the file's messages, so it gets a panel mesh the same
    // way.
    _cancelQuestion = ReadMessage(reader.GetChild("cancelQuestion"));
    _stateVariable = reader.GetString("stateVariable");
    ReadMessages(ReadGameFilePath(reader, "file"));
    AddTutorialButton(_nextButtons, reader.GetChild("Next"));
    AddTutorialButton(_questionButtons, reader.GetChild("Yes"));
    AddTutorialButton(_questionButtons, reader.GetChild("No"));
    AddTutorialButton(_skipButtons, reader.GetChild("Skip"));

    // Running defaults to true and the number to 0; skip buttons fade in once past the first
    // message.
    const bool running = PS::GetLocalBoolOrDef(_stateVariable, true);
    const int number = PlayerProgress::CurrentTutorialMessage().GetOrStore(0);
    if (number > 0) _skipFade.FadeIn();
    if (running && HasMessage(number)) {
        _current = _messages[number];
        _stage.Say(_current, 0.0f);
        // Only message 0 waits for its own pause here; a tutorial resumed at a later number shows
        // after SHOW_DELAY alone.
        StartShow(SHOW_DELAY + (number == 0 ? _current.pause : 0.0f));
    }
}

TutorialControl::~TutorialControl() = default;

DialogMessage TutorialControl::ReadMessage(const ElementReader& element) {
    DialogMessage message = ReadTutorialMessage(element, _stage.GetPanelHeight());
    // A message's own panel picture is used for its mesh when it has one, otherwise the stage's.
    CreatePanelMesh(message, message.panelPicture != nullptr ? message.panelPicture : _stage.GetPanelPicture());
    return message;
}

void TutorialControl::ReadMessages(const std::string& path) {
    if (path.empty()) return;  // missing, or outside the game's folder: reported where it was read
    const ObjectSmartPointer<XmlDocumentRead> document(new XmlDocumentRead(path));
    const ObjectWeakPointer<XmlElement> root = document->GetRoot();
    if (root == NULL || root->PeekName().empty()) return;  // the reader has said why
    for (const ElementReader& element : ElementReader(root).GetChildren()) {
        // The index in _messages is the position in the file, not this value: messages numbered 1,
        // 2, 3 are stored at 0, 1, 2.
        element.GetInt("msg");  // the file's own numbering; the order in the file counts
        _messages.push_back(ReadMessage(element));
    }
    root->CheckAllVisited();
}

int TutorialControl::GetCurrentNumber() const { return PlayerProgress::CurrentTutorialMessage().GetOrStore(0); }

void TutorialControl::SetCurrentNumber(int number) { PlayerProgress::CurrentTutorialMessage().Set(number); }

bool TutorialControl::IsRunning() const { return PS::GetLocalBoolOrDef(_stateVariable, true); }

void TutorialControl::SetRunning(bool running) { PS::SetLocalBool(_stateVariable, running); }

void TutorialControl::StartShow(float delay) { _fades.StartShow(delay); }

void TutorialControl::StartLeaving() { _fades.StartLeaving(); }

void TutorialControl::StartHide() { _fades.StartHide(); }

void TutorialControl::LogBeta(const std::string& line) const {
    // Lines reach the log only when the global "betaLog" bool is set; it defaults to false.
    if (PS::GetGlobalBoolOrDef("betaLog", false)) Log::Write(line);
}

void TutorialControl::AcceptMessage(std::string message) {
    // Every command stops the voices first, unknown ones included.
    _stage.StopVoices();
    static const std::string repeat = "repeat from ";
    if (message == "next") {
        Next();
    } else if (message == "next delayed") {
        NextDelayed();
    } else if (message == "show delayed") {
        ShowDelayed();
    } else if (message == "change arrow") {
        // Hands the pointing over from the message's arrow to the sand arrow.
        _messageArrowFade.FadeOut();
        _sandArrowFade.FadeIn();
    } else if (String::StartsWith(message, repeat)) {
        RepeatFrom(message.substr(repeat.size()));
    } else if (message == "clear") {
        Clear();
    } else if (message == "cancel") {
        Cancel();
    } else if (message == "hide") {
        Hide();
    } else {
        MessageReceiver::AcceptMessage(message);
    }
}

void TutorialControl::Next() {
    // While the cancel question is up, "next" ends the tutorial: it logs the stored message's
    // first line, clears the running flag, starts the hide fade and lets the question leave.
    if (_questionShowing) {
        const int number = GetCurrentNumber();
        const std::string first =
            HasMessage(number) && !_messages[number].textLines.empty() ? _messages[number].textLines.front() : "";
        LogBeta("Skip Tutorial: " + first);
        SetRunning(false);
        StartHide();
        _previous = _current;
        _questionShowing = false;
        StartLeaving();
        return;
    }
    const int count = int(_messages.size());
    // Past the end the number stays at the count: a late "next" has nothing to go on to.
    const int number = std::min(GetCurrentNumber() + 1, count);
    SetCurrentNumber(number);
    _fades.show.reset();
    StartLeaving();
    _previous = _current;
    if (number >= count) {
        // The end is handled once: only while still running are the flag cleared and the skip
        // buttons faded out.
        if (IsRunning()) {
            LogBeta("Tutorial: All");
            SetRunning(false);
            _speakerChanged = true;
            _skipFade.FadeOut();
        }
        return;
    }
    CHECK_AS(number > 0, "_current->GetValue() > 0");
    _current = _messages[number];
    _stage.Say(_current, _current.pause);
    // A newScreen message gets no show fade here and stays unshown until a later StartShow, such
    // as "show delayed".
    if (!_current.newScreen) StartShow(SHOW_DELAY + _current.pause);
    _speakerChanged = _current.pers != _previous.pers;
    // The skip buttons fade in when message 1 arrives.
    if (number == 1) _skipFade.FadeIn();
}

void TutorialControl::NextDelayed() {
    const int number = GetCurrentNumber() + 1;
    // At the last message this reports and leaves the number unchanged.
    if (!HasMessage(number)) {
        REPORT_ERROR("Tutorial: \"next delayed\" after the last message");
        return;
    }
    SetCurrentNumber(number);
    _previous = _current;
    _current = _messages[number];
    _stage.Say(_current, 0.0f);
    // The new message is prepared and the old one leaves, but nothing is shown until "show
    // delayed"; the sand arrow fades out.
    _fades.show.reset();
    StartLeaving();
    _sandArrowFade.FadeOut();
}

void TutorialControl::ShowDelayed() {
    const int number = GetCurrentNumber();
    // Shows the already prepared current message after its pause and fades the message arrow in.
    if (!CHECK_AS(number > 0, "_current->GetValue() > 0") || !HasMessage(number)) return;
    StartShow(SHOW_DELAY + _current.pause);
    _messageArrowFade.FadeIn();
    _speakerChanged = _current.pers != _previous.pers;
}

void TutorialControl::RepeatFrom(const std::string& text) {
    // Only a whole decimal number of an existing message: anything else would reach outside the
    // list.
    bool digits = !text.empty() && text.size() <= 9;
    for (char c : text) digits = digits && std::isdigit(static_cast<unsigned char>(c)) != 0;
    const int number = digits ? std::stoi(text) : -1;
    if (!HasMessage(number)) {
        REPORT_ERROR("Tutorial: no message to repeat from '" + text + "'");
        return;
    }
    SetCurrentNumber(number);
    _current = _messages[number];
    _stage.Say(_current, 0.0f);
    StartShow(SHOW_DELAY + _current.pause);
    _messageArrowFade.FadeIn(REPEAT_ARROW_DELAY);
    _speakerChanged = true;
}

void TutorialControl::Clear() {
    // Shown skip buttons are hidden at once rather than faded.
    if (_skipFade.GetState() == FadeState::State::Shown) _skipFade.Hide();
    SetRunning(true);
    // The shop and its overlay stand on the tank screen; a page of the characters alone has neither.
    if (IsReceiver("New Shop")) SendMessage("New Shop", "set tab 1");
    if (IsReceiver("Over shop screen")) SendMessage("Over shop screen", "clear children list");
    // Clear restarts at 0 with no pause; the show starts and _hidden clears even if message 0 is
    // missing.
    SetCurrentNumber(0);
    if (HasMessage(0)) {
        _current = _messages[0];
        _stage.Say(_current, 0.0f);
    }
    StartShow(0.0f);
    _speakerChanged = true;
    _hidden = false;
}

void TutorialControl::Cancel() {
    // Cancel toggles: the first call swaps in the question and keeps the number; the second goes
    // back to the numbered message. Both let the old message leave and show the new one after
    // SHOW_DELAY.
    if (!_questionShowing) {
        _previous = _current;
        _current = _cancelQuestion;
        _stage.Say(_current, 0.0f);
        if (_skipFade.GetState() == FadeState::State::Shown) _skipFade.Hide();
        _questionShowing = true;
    } else {
        const int number = GetCurrentNumber();
        if (!HasMessage(number)) return;
        _previous = _current;
        _current = _messages[number];
        _stage.Say(_current, 0.0f);
        _questionShowing = false;
        // The skip buttons come back unless the tutorial is at message 0.
        if (number > 0) _skipFade.FadeIn();
    }
    StartLeaving();
    StartShow(SHOW_DELAY);
    _speakerChanged = _current.pers != _previous.pers;
}

void TutorialControl::Hide() {
    // Does nothing once the tutorial has stopped; _hidden is set only in Update, when the hide
    // fade has flared.
    if (!IsRunning()) return;
    StartHide();
    _skipFade.FadeOut();
}

void TutorialControl::Update(float dt) {
    _stage.UpdateSpeakers(dt);
    _skipFade.Update(dt);
    _sandArrowFade.Update(dt);
    _messageArrowFade.Update(dt);
    if (_fades.hide) {
        _fades.hide->Update(dt);
        if (_fades.hide->HasFlared()) {
            _fades.hide.reset();
            _hidden = true;
        }
    }
    _nextButtons.Update(dt);
    _questionButtons.Update(dt);
    _skipButtons.Update(dt);
    // The message arrow moves only while the stored message exists and the tutorial runs.
    if (HasMessage(GetCurrentNumber()) && IsRunning() && _current.arrow != NULL) _current.arrow->Update(dt);
    _fades.Update(dt);
    if (_sandArrow != NULL) _sandArrow->Update(dt);
}

BaseButtonManager* TutorialControl::ButtonsOf(const DialogMessage& message) {
    // A question gets Yes and No, a message passing HasOneTransparentRect gets Next, any other
    // gets no buttons.
    if (message.twoButton) return &_questionButtons;
    if (HasOneTransparentRect(message)) return &_nextButtons;
    return nullptr;
}

void TutorialControl::DrawMessage(const DialogMessage& message, DialogStage::Phase phase, float t) {
    BaseButtonManager* buttons = ButtonsOf(message);
    _stage.DrawMessage(message, phase, t, _speakerChanged, GetScreenPos(), [buttons] {
        if (buttons != nullptr) buttons->Draw();
    });
    // A negative fade alpha means the arrow is not drawn; otherwise the alphas multiply: appearing
    // at t 0.5 with a fade of 0.8 gives 0.4.
    const float fade = _messageArrowFade.Alpha();
    if (message.arrow == NULL || fade < 0.0f) return;
    const float phaseAlpha =
        phase == DialogStage::Phase::Leaving ? 1.0f - t : (phase == DialogStage::Phase::Appearing ? t : 1.0f);
    RenderDevice& device = Render::device;
    AlphaScope alpha(device, phaseAlpha * fade);
    MatrixScope matrix(device);
    const Point at = GetScreenPos();
    device.Translate(float(at.x), float(at.y), 0.0f);
    message.arrow->Draw();
}

void TutorialControl::Draw() {
    const bool showing = HasMessage(GetCurrentNumber()) && IsRunning() && !_hidden;
    // The skip buttons keep drawing while their fade has a timer, even after the tutorial has
    // ended.
    if (!showing && !_fades.leaving && !_fades.hide && !_skipFade.HasTimer()) return;
    RenderDevice& device = Render::device;
    const Point at = GetScreenPos();
    const bool bodyVisible = !_fades.hide || _fades.hide->IsFlaring();
    if (bodyVisible) {
        AlphaScope fade(device, _fades.hide ? 1.0f - _fades.hide->GetPosition() : 1.0f);
        _fades.DrawMessages(
            _previous, _current, [this](const DialogMessage& message, DialogStage::Phase phase, float t) {
                DrawMessage(message, phase, t);
            });
        const float skip = _skipFade.Alpha();
        if (skip >= 0.0f) {
            AlphaScope alpha(device, skip);
            MatrixScope matrix(device);
            device.Translate(float(at.x), float(at.y), 0.0f);
            _skipButtons.Draw();
        }
    }
    // The sand arrow is drawn outside the hide fade's alpha scope, so only its own fade dims it.
    const float sand = _sandArrowFade.Alpha();
    if (_sandArrow != NULL && sand >= 0.0f) {
        AlphaScope alpha(device, sand);
        MatrixScope matrix(device);
        device.Translate(float(at.x), float(at.y), 0.0f);
        _sandArrow->Draw();
    }
}

// Uses IsLeaving, where the panel tests the leaving pointer itself.
bool TutorialControl::IsTransitionRunning() const { return _fades.IsLeaving() || _fades.IsShowing() || _fades.hide; }

void TutorialControl::MouseMove(ObjectWeakPointer<MouseMoveEvent> event) {
    SafeControl::MouseMove(event);
    if (!IsMousePosRemembered() || !IsRunning() || !HasMessage(GetCurrentNumber()) || IsTransitionRunning()) return;
    const Point mouse = GetMousePos();
    if (BaseButtonManager* buttons = ButtonsOf(_current)) {
        const Point at = _stage.ToButtonFrame(mouse, GetScreenPos(), _current);
        buttons->OnMove(at.x, at.y);
    }
    // The skip buttons take control-local coordinates; the message's buttons get the stage's
    // button frame.
    const Point local = mouse - GetScreenPos();
    _skipButtons.OnMove(local.x, local.y);
}

// A tutorial with no message to show takes no click either: a stored number past the end of a
// shorter message file (the tutorial of another language, or of an older game) would otherwise
// leave an invisible panel over the whole screen.
bool TutorialControl::HitTest() {
    // While an item is being bought, clicks pass through as well.
    if (!IsRunning() || !HasMessage(GetCurrentNumber()) || PlayerProgress::InItemBuy().GetOrStore(false)) return false;
    const Point mouse = GetMousePos();
    for (const Rect& rect : _current.transparentRects)
        if (rect.Contains(mouse.x, mouse.y)) return false;
    return true;
}

bool TutorialControl::OnPress() {
    // No press is taken while a show or leaving fade runs.
    if (_fades.IsShowing() || _fades.IsLeaving()) return false;
    if (BaseButtonManager* buttons = ButtonsOf(_current)) {
        buttons->OnPress();
        if (buttons->GetPressedButton() != nullptr) return true;
    }
    // Skip buttons take a press only when fully shown.
    if (_skipFade.GetState() != FadeState::State::Shown) return false;
    _skipButtons.OnPress();
    return _skipButtons.GetPressedButton() != nullptr;
}

void TutorialControl::OnRelease() {
    // All three groups are released whichever took the press; a click here never advances the
    // tutorial itself.
    _nextButtons.OnRelease();
    _questionButtons.OnRelease();
    _skipButtons.OnRelease();
}

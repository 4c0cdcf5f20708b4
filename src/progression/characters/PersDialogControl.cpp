/*
 * Runs the character dialog panel. The constructor reads the settings, the message file and three
 * button groups, and AcceptMessage routes text commands to Show, Next, Hide and SetArrowPos. Show
 * looks up a message id, turning a trailing '*' into the next number of a series, then has the
 * shared DialogStage speak it and starts the show fade in MessageFades. Next moves on and starts
 * the leaving fade, so the previous and current messages cross-fade. Update advances speakers, the
 * hide fade, buttons and fades; Draw renders both messages through DrawMessage, and input goes to
 * the button group that the current message's kind selects.
 */
#include "progression/characters/PersDialogControl.h"

#include "core/convert/Int.h"
#include "core/convert/String.h"
#include "core/messages/MessageServer.h"
#include "core/report/ReportError.h"
#include "core/xml/ElementReader.h"
#include "core/xml/GameFilePath.h"
#include "core/xml/model/XmlElement.h"
#include "core/xml/read/XmlDocumentRead.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderScopes.h"
#include "engine/resources/Locale.h"
#include "engine/sound/SoundSystemImpl.h"
#include "gui/basebuttons/Button.h"
#include "gui/framework/input/MouseMoveEvent.h"

namespace {

// Key codes compared in OnKeyDown; only these two advance the panel.
const int KEY_ENTER = 13;
const int KEY_SPACE = 32;

// Returns the raw pointer as well as adding the button, so the control can press it from the
// keyboard; an absent element adds nothing and gives nullptr.
Button* AddButton(BaseButtonManager& list, const ElementReader& element) {
    if (!element) return nullptr;
    Button* button = new Button(ObjectWeakPointer<XmlElement>(element.GetElement()));
    list.Add(button);
    return button;
}

// The panel sets both stage flags the other way from the tutorial's style: replaceMarkers on,
// plainWithoutSpeaker off.
DialogStage::Style PanelStyle() {
    DialogStage::Style style;
    style.replaceMarkers = true;
    style.plainWithoutSpeaker = false;
    return style;
}

}  // namespace

PersDialogControl::PersDialogControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
    : SafeControl(parent, xe), MessageReceiver(xe), _stage(ElementReader(xe), PanelStyle()) {
    // Locale substitution is applied to the element before any of its values are read below.
    Locale::SubstituteLocale(xe);
    const ElementReader reader(xe);
    _hidePause = reader.GetFloat("hidePause");
    ReadMessages(ReadGameFilePath(reader, "file"));
    // "Next" is read with GetChild and "Ok" with FindChild; only these two pointers are kept, for
    // OnKeyDown, while "Yes" and "No" live only in _questionButtons.
    _nextButton = AddButton(_nextButtons, reader.GetChild("Next"));
    _okButton = AddButton(_okButtons, reader.FindChild("Ok"));
    AddButton(_questionButtons, reader.GetChild("Yes"));
    AddButton(_questionButtons, reader.GetChild("No"));
    // Without a "Hide" child both strings stay empty, and Update sends nothing when the hide fade
    // ends.
    if (const ElementReader hide = reader.FindChild("Hide")) {
        _hideReceiver = hide.GetString("receiver");
        _hideMessage = hide.GetString("message");
    }
}

PersDialogControl::~PersDialogControl() = default;

void PersDialogControl::ReadMessages(const std::string& path) {
    if (path.empty()) return;  // missing, or outside the game's folder: reported where it was read
    const ObjectSmartPointer<XmlDocumentRead> document(new XmlDocumentRead(path));
    const ObjectWeakPointer<XmlElement> root = document->GetRoot();
    if (root == NULL || root->PeekName().empty()) return;  // the reader has said why
    // The stage's panel height goes to every message read, and each message gets its panel mesh
    // from the stage's panel picture before it is stored.
    const int minHeight = _stage.GetPanelHeight();
    for (const ElementReader& element : ElementReader(root).GetChildren()) {
        const std::string id = element.GetString("id");
        DialogMessage message = ReadDialogMessage(element, minHeight);
        CreatePanelMesh(message, _stage.GetPanelPicture());
        // A later message of the same id replaces the earlier one.
        _messages[id] = message;
    }
    // Runs once every child has been read, so it covers everything the loop consumed.
    root->CheckAllVisited();
}

void PersDialogControl::AcceptMessage(std::string message) {
    // Voices stop before any command is routed, including ones passed on to the base class.
    _stage.StopVoices();
    static const std::string show = "show ";
    static const std::string arrow = "Set arrow pos to ";
    if (String::StartsWith(message, show)) {
        Show(message.substr(show.size()));
    } else if (message == "next") {
        Next();
    } else if (message == "hide") {
        Hide();
    } else if (String::StartsWith(message, arrow)) {
        SetArrowPos(message.substr(arrow.size()));
    } else {
        MessageReceiver::AcceptMessage(message);
    }
}

void PersDialogControl::Show(const std::string& id) {
    // Show clears the leaving fade; only Next starts it again afterwards, so a direct "show"
    // replaces the panel without a leaving fade.
    _fades.leaving.reset();
    _previous = _current;
    _currentId = id;
    std::string lookUp = id;
    // Series trace: with the counter at 0, "tip*" looks up "tip1", the next "tip*" looks up
    // "tip2"; if "tip3" is missing the panel hides, and Hide resets the counter to 0.
    if (!id.empty() && id.back() == '*') {
        ++_seriesCounter;
        lookUp = id.substr(0, id.size() - 1) + Int::ToString(_seriesCounter);
        if (_messages.count(lookUp) == 0) {
            Hide();
            return;
        }
    }
    const auto found = _messages.find(lookUp);
    if (found == _messages.end()) return;
    _current = found->second;
    _stage.Say(_current, 0.0f);
    // The show fade waits SHOW_DELAY plus the message's pause: 0.15 + 0.5 = 0.65 s for a pause of
    // 0.5.
    _fades.StartShow(SHOW_DELAY + _current.pause);
    _speakerChanged = true;
    _hidden = false;
    // OnRelease ignores clicks until Update has counted this down to 0 or below.
    _hideCountdown = _hidePause;
}

void PersDialogControl::Next() {
    // Before any message there is no series to go on with.
    if (_currentId.empty()) {
        REPORT_ERROR("PersDialogControl: \"next\" with no message shown");
        return;
    }
    // The on-close pair goes out before the current message is replaced.
    if (_current.hasOnClose) SendMessage(_current.onCloseReceiver, _current.onCloseMessage);
    std::string id = _currentId;
    // The last character becomes '*', so "tip2" turns into "tip*" and Show looks up "tip3" through
    // the counter. A plain id such as "intro" becomes "intr*", looks up "intr" plus the counter,
    // and hides the panel when that is missing.
    id.back() = '*';
    Show(id);
    _fades.StartLeaving();
    // Set after Show, which always sets it true; it stays true only when the speaker changes.
    _speakerChanged = _current.pers != _previous.pers;
}

void PersDialogControl::Hide() {
    // Repeated hides do nothing while the panel is hidden or already fading out.
    if (_hidden || _fades.hide) return;
    _hideCountdown = 0.0f;
    _seriesCounter = 0;
    _fades.StartHide();
    _hidden = true;
}

void PersDialogControl::SetArrowPos(const std::string& position) {
    // "12:34" gives x 12 and y 34; "12" without a colon gives x 12 and y 0.
    const size_t colon = position.find(':');
    const int x = Int::Parse(position.substr(0, colon));
    const int y = colon == std::string::npos ? 0 : Int::Parse(position.substr(colon + 1));
    // With no arrow in the current message, CHECK_AS reports it and the position is dropped.
    if (!CHECK_AS(_current.arrow != NULL, "_current._arrow != NULL")) return;
    _current.arrow->SetPosition(x, y);
}

BaseButtonManager& PersDialogControl::ButtonsOf(const DialogMessage& message) {
    // A two-button question wins over buttonKind; any kind other than "ok" uses the Next group.
    if (message.twoButton) return _questionButtons;
    if (message.buttonKind == "ok") return _okButtons;
    return _nextButtons;
}

void PersDialogControl::Update(float dt) {
    if (_hideCountdown > 0.0f) _hideCountdown -= dt;
    _stage.UpdateSpeakers(dt);
    // When the hide fade ends, the panel is marked hidden and the "Hide" pair, if configured, is
    // sent.
    if (_fades.hide) {
        _fades.hide->Update(dt);
        if (_fades.hide->HasFlared()) {
            _fades.hide.reset();
            _hidden = true;
            if (!_hideMessage.empty()) SendMessage(_hideReceiver, _hideMessage);
        }
    }
    (_current.buttonKind == "ok" ? _okButtons : _nextButtons).Update(dt);
    _questionButtons.Update(dt);
    if (_current.arrow != NULL) _current.arrow->Update(dt);
    _fades.Update(dt);
}

void PersDialogControl::DrawMessage(const DialogMessage& message, DialogStage::Phase phase, float t) {
    BaseButtonManager& buttons = ButtonsOf(message);
    _stage.DrawMessage(message, phase, t, _speakerChanged, GetScreenPos(), [&buttons] { buttons.Draw(); });
    if (message.arrow == NULL) return;
    RenderDevice& device = Render::device;
    // Arrow alpha follows the phase: leaving at t 0.3 gives 0.7, appearing at t 0.3 gives 0.3,
    // otherwise 1. The scopes restore alpha and matrix when the function returns.
    AlphaScope alpha(
        device, phase == DialogStage::Phase::Leaving ? 1.0f - t : (phase == DialogStage::Phase::Appearing ? t : 1.0f));
    MatrixScope matrix(device);
    const Point at = GetScreenPos();
    device.Translate(float(at.x), float(at.y), 0.0f);
    message.arrow->Draw();
}

void PersDialogControl::Draw() {
    // A hidden panel still draws while a leaving or hide fade has something to show.
    if (_hidden && !_fades.leaving && !_fades.hide) return;
    float alpha = 1.0f;
    if (_fades.hide) {
        // Nothing is drawn before the hide fade flares; during it, alpha falls as its position
        // rises.
        if (!_fades.hide->IsFlaring()) return;
        alpha = 1.0f - _fades.hide->GetPosition();
    }
    AlphaScope fade(Render::device, alpha);
    _fades.DrawMessages(_previous, _current,
        [this](const DialogMessage& message, DialogStage::Phase phase, float t) { DrawMessage(message, phase, t); });
}

bool PersDialogControl::IsTransitionRunning() const { return _fades.leaving || _fades.IsShowing() || _fades.hide; }

void PersDialogControl::MouseMove(ObjectWeakPointer<MouseMoveEvent> event) {
    SafeControl::MouseMove(event);
    // Hover is tracked only when no transition runs; the stage converts the mouse into the frame
    // of the message's buttons.
    if (IsTransitionRunning() || !IsMousePosRemembered()) return;
    const Point at = _stage.ToButtonFrame(GetMousePos(), GetScreenPos(), _current);
    ButtonsOf(_current).OnMove(at.x, at.y);
}

bool PersDialogControl::HitTest() {
    if (_hidden) return false;
    const Point mouse = GetMousePos();
    // Points inside the current message's transparent rectangles don't take the mouse, so clicks
    // reach the controls below.
    for (const Rect& rect : _current.transparentRects)
        if (rect.Contains(mouse.x, mouse.y)) return false;
    return true;
}

bool PersDialogControl::OnPress() {
    BaseButtonManager& buttons = ButtonsOf(_current);
    buttons.OnPress();
    // True only when a button of the current group took the press.
    return buttons.GetPressedButton() != nullptr;
}

void PersDialogControl::OnRelease() {
    const bool ours = IsPressedInside();
    // Every group is released, not only the current one, so a button pressed before the message
    // changed is let go too.
    _nextButtons.OnRelease();
    _okButtons.OnRelease();
    _questionButtons.OnRelease();
    // A click on the panel goes on once the message has stood for its pause; the release of a
    // press elsewhere (through a transparent rectangle, say) is not the panel's.
    if (ours && _hideCountdown <= 0.0f && !_hidden) Next();
}

bool PersDialogControl::OnKeyDown(int keyCode) {
    if (keyCode != KEY_ENTER && keyCode != KEY_SPACE) return false;
    if (_hidden && !_fades.leaving && !_fades.hide) return false;
    // For an "ok" message the Ok button is used when it exists, else Next; if neither exists the
    // key is still consumed.
    Button* button = _current.buttonKind == "ok" && _okButton != nullptr ? _okButton : _nextButton;
    if (button != nullptr) button->SendPressedMessage();
    return true;
}

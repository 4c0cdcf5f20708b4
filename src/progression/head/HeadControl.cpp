/*
 * Drives the main menu's animated head: a set of picture layers that fade between textures, an
 * idle state machine, a poke reaction to the mouse, and two spoken phrases. The constructor loads
 * the pictures and phrases from XML and decides whether the greeting is due. Each frame, Update
 * advances the fading layers. It then either plays the showing phrase's current mouth and brow
 * step, or runs the idle machine and tells the frame loop when the next visible change falls.
 * Mouse events feed the poke test and the goodbye phrase's buttons and check box, and messages
 * start, end or clear the phrases.
 */
#include "progression/head/HeadControl.h"

#include "aquarium/progress/PlayerProgress.h"
#include "core/convert/String.h"
#include "core/math/Math.h"
#include "core/report/ReportError.h"
#include "core/storage/PermanentStorage.h"
#include "core/xml/ElementReader.h"
#include "core/xml/model/XmlElement.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderScopes.h"
#include "engine/resources/ResourceManager.h"
#include "engine/system/ScreensaverInstaller.h"
#include "engine/window/ApplicationHooks.h"
#include "engine/window/ComingChanges.h"
#include "gui/basebuttons/Button.h"
#include "gui/framework/factory/ControlFactory.h"
#include "gui/framework/input/MouseDownEvent.h"
#include "gui/framework/input/MouseMoveEvent.h"
#include "gui/framework/input/MouseUpEvent.h"
#include "gui/pictures/PictureLookup.h"
#include "gui/templates/TemplateLib.h"

#include <algorithm>
#include <cmath>

namespace {

const float MOUTH_CHANGE_TIME = 0.125f;
const float FACE_CHANGE_TIME = 1.0f / 7.0f;
const float BLINK_TIME = 0.15f;
// How long a look to the left and to the right lasts.
const float kLookLeftTime = 2.5f;
const float kLookRightTime = 2.8f;
const float GREETING_DELAY = 2.0f;
const int POKE_RADIUS = 80;

// An absent element gives an empty picture instead of a lookup, so optional parts such as the
// goggle stay null and are skipped when drawn.
UsingPointer<Texture> Picture(const ElementReader& reader) {
    if (!reader) return nullptr;
    return UsingPointer<Texture>(resourceManager.GetTexture(reader.GetString("textureId")));
}

ObjectWeakPointer<Texture> Weak(const UsingPointer<Texture>& texture) { return PointerTo(texture); }

}  // namespace

HeadControl::HeadControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
    : Control(parent, xe), MessageReceiver(xe) {
    const ElementReader reader(xe);
    _eyeClose = Picture(reader.GetChild("eyeClose"));
    _goggle = Picture(reader.GetChild("eyeGoggle"));
    for (const ElementReader& lips : reader.GetChildren("lips")) {
        lips.GetFloat("minTime");
        lips.GetFloat("maxTime");
        _lips.push_back(Picture(lips.GetChild("texture")));
    }
    for (const ElementReader& brow : reader.GetChildren("eyebrow"))
        _eyebrow.push_back(Picture(brow.GetChild("texture")));
    for (const ElementReader& eye : reader.GetChildren("eye")) {
        _eyeLids.push_back(Picture(eye.GetChild("lid")));
        _eyeIris.push_back(Picture(eye.GetChild("iris")));
    }
    // The padding below keeps every index the idle code uses in range, even for a face with fewer
    // pictures than it shows.
    CHECK_AS(!_eyebrow.empty(), "_eyebrow.size()>0");
    CHECK_AS(_eyeLids.size() == 3, "_eyeLids.size()==3");
    CHECK_AS(_eyeIris.size() == 3, "_eyeIris.size()==3");
    // The idle animation shows mouths 0 to 2, brows 0 and 1 and lids 0 to 2: a face with fewer
    // pictures gets empty ones in their place, which show nothing.
    while (_lips.size() < 3) _lips.emplace_back();
    while (_eyebrow.size() < 2) _eyebrow.emplace_back();
    while (_eyeLids.size() < 3) _eyeLids.emplace_back();
    while (_eyeIris.size() < 3) _eyeIris.emplace_back();
    // Each layer starts from its resting picture: the first mouth, the first brow, lid 2 (matching
    // the starting _lidIndex) and the last iris.
    _mouth = ObjectSmartPointer<SmoothTextureChanger>(new SmoothTextureChanger(Weak(_lips[0]), MOUTH_CHANGE_TIME));
    _brow = ObjectSmartPointer<SmoothTextureChanger>(new SmoothTextureChanger(Weak(_eyebrow[0]), FACE_CHANGE_TIME));
    _lids = ObjectSmartPointer<SmoothTextureChanger>(new SmoothTextureChanger(Weak(_eyeLids[2]), FACE_CHANGE_TIME));
    _iris = ObjectSmartPointer<SmoothTextureChanger>(new SmoothTextureChanger(Weak(_eyeIris.back()), FACE_CHANGE_TIME));
    // The iris is drawn at the point _eyePosition picks on this three-key path: left and up,
    // centre, right and down.
    _eyePath.addKey(FPoint(-2.3f, -0.9f));
    _eyePath.addKey(FPoint(0.0f, 0.0f));
    _eyePath.addKey(FPoint(2.7f, 1.1f));
    _eyePath.CalculateGradient(false);

    // GetOrStore reads the flag and stores true when it is unset. The flag is cleared right away,
    // so a second head built in the same run does not find the greeting due.
    const bool greetingDue = PlayerProgress::FirstMainMenuEnter().GetOrStore(true);
    const std::string playerName = PermanentStorage::GetActivePlayerName();
    PlayerProgress::FirstMainMenuEnter().Set(false);
    if (const ElementReader greeting = reader.FindChild("greeting")) {
        _greeting.reset(
            new HeadPhrase(ElementReader(TemplateLib::GetTemplate(greeting.GetString("templateName"))), playerName));
        // Without a due greeting or a player name, the phrase is marked hiding and waits for a
        // "hello user" message to start it.
        if (greetingDue && !playerName.empty()) {
            // Every start makes the greeting due again (the application sets "first main menu
            // enter"): the welcome is for a player who has not yet ended a session ("New User",
            // cleared as the game ends); one who comes back hears the phrase's own text.
            if (PlayerProgress::NewUser().GetIfDefined(true))
                _greeting->PrepareLines(resourceManager.GetString("helloUser2"));
            // The greeting shows only when this delay runs out in Update.
            _greetingDelay = GREETING_DELAY;
        } else {
            _greeting->MarkHiding();
        }
    }
    if (const ElementReader bye = reader.FindChild("bye")) {
        _goodbye.reset(
            new HeadPhrase(ElementReader(TemplateLib::GetTemplate(bye.GetString("templateName"))), playerName));
        // The Yes and No buttons are looked for among the head's own children, not the template's,
        // and each one is optional.
        for (const char* name : {"Yes", "No"}) {
            if (const ElementReader button = reader.FindChild(name))
                _goodbye->Buttons().Add(new Button(ObjectWeakPointer<XmlElement>(button.GetElement())));
        }
        // The goodbye waits hidden until SayGoodbye starts it.
        _goodbye->MarkHiding();
    }
}

HeadControl::~HeadControl() = default;

// Out-of-range indices are ignored, so a phrase step naming a mouth the face lacks keeps the
// current one.
void HeadControl::ShowMouth(int index) {
    if (index < 0 || index >= static_cast<int>(_lips.size())) return;
    _mouthIndex = index;
    _mouth->ChangeTexture(Weak(_lips[index]));
}

void HeadControl::ShowBrow(int index) {
    if (index < 0 || index >= static_cast<int>(_eyebrow.size())) return;
    _browIndex = index;
    _brow->ChangeTexture(Weak(_eyebrow[index]));
}

// Opens the eyes onto the lid chosen by _lidIndex, which ChangeLid and the poke reactions set
// beforehand.
void HeadControl::ShowLid() {
    _eyesClosed = false;
    _lids->ChangeTexture(Weak(_eyeLids[_lidIndex]));
}

void HeadControl::CloseEyes() { _lids->ChangeTexture(Weak(_eyeClose)); }

// Only picks a new lid index, which shows at the next ShowLid. It goes on with a chance of about
// chance per cent: for 50 it needs a draw of at least 50 out of 100. The new index comes from
// Math::random(2.0f) truncated, and is redrawn until it differs from the current one.
void HeadControl::ChangeLid(float chance) {
    if (100.0f - chance > Math::random(100.0f)) return;
    int lid = _lidIndex;
    while (lid == _lidIndex) lid = static_cast<int>(Math::random(2.0f));
    _lidIndex = lid;
}

// The new-step flag is cleared first, so later frames of the same step do nothing. The index is
// held at the last step, which an auto-hiding phrase steps past. An eyebrow of 0 keeps the current
// brow, and every step reopens the eyes on lid 2.
void HeadControl::ApplyStep(HeadPhrase& phrase) {
    if (!phrase.IsNewStep()) return;
    phrase.ClearNewStep();
    const std::vector<HeadPhraseStep>& steps = phrase.GetSteps();
    const size_t index = std::min(phrase.GetStepIndex(), steps.empty() ? 0 : steps.size() - 1);
    if (steps.empty()) return;
    ShowMouth(steps[index].number);
    if (steps[index].eyebrow > 0) ShowBrow(steps[index].eyebrow);
    _lidIndex = 2;
    ShowLid();
}

void HeadControl::Update(float dt) {
    _mouth->Update(dt);
    _brow->Update(dt);
    _lids->Update(dt);
    _iris->Update(dt);
    if (_goodbye) _goodbye->Update(dt);
    // The delay counts down only while it is positive. Setting it to -1 on expiry keeps this
    // branch from firing again, and -1 is also how other methods cancel a pending greeting.
    if (_greetingDelay > 0.0f) {
        _greetingDelay -= dt;
        if (_greetingDelay <= 0.0f) {
            _greetingDelay = -1.0f;
            _isGreetingShowing = _greeting != nullptr;
        }
    }
    // Announcing the remaining delay lets the frame loop wake in time even when nothing else
    // moves.
    if (_greetingDelay > 0.0f) ComingChanges::Announce(_greetingDelay);
    // While a phrase shows, the idle animation and its timers are frozen and only the phrase's
    // steps move the face. The goodbye is updated above on every frame, the greeting only here.
    if (_isGreetingShowing) {
        _greeting->Update(dt);
        if (_greeting->IsHiding())
            _isGreetingShowing = false;
        else
            ApplyStep(*_greeting);
        return;
    }
    if (_isGoodbyeShowing) {
        if (_goodbye->IsHiding())
            _isGoodbyeShowing = false;
        else
            ApplyStep(*_goodbye);
        return;
    }
    UpdateIdle(dt);
    AnnounceNextMove();
}

void HeadControl::AnnounceNextMove() const {
    // While the face fades from one picture to the next every frame shows it; only the face that
    // holds a picture waits on its timers, and only the first of them that shows is announced.
    if (_mouth->GetQueueLength() > 0 || _brow->GetQueueLength() > 0 || _lids->GetQueueLength() > 0 ||
        _iris->GetQueueLength() > 0)
        return;
    switch (_idleState) {
        case 0:
            break;
        case 1:
        case 2:
        case 3:
        case 7:
            // Eyes closed for a blink, or open between the blinks of a series.
            ComingChanges::Announce(BLINK_TIME - _stateTime);
            return;
        case 4:
        case 5:
            // Looking aside: once the eyes rest there, the look ends on its own time. Its chances of a
            // new mouth or brow are drawn at each frame the loop builds, as ever.
            ComingChanges::Announce((_idleState == 4 ? kLookLeftTime : kLookRightTime) - _eyeTime);
            return;
        default:
            // The eyes move every frame.
            ComingChanges::Announce(0);
            return;
    }
    // In state 0 a blink needs both the blink countdown and the poke cooldown to run out, so it
    // waits for the later of the two. A mouth other than 0 returns when its countdown ends, and a
    // brow other than 1 after 4 s. Each counts only when it would change something. Example: blink
    // 3.2, cooldown -0.5 and mouth 2 with 1.4 left give 1.4.
    double next = std::max(_blinkCountdown, _pokeCooldown);
    if (_mouthIndex != 0) next = std::min(next, double(_mouthCountdown));
    if (_browIndex != 1) next = std::min(next, 4.0 - _browTime);
    ComingChanges::Announce(next);
}

// States: 0 rests and waits for a blink; 1 is a single blink; 2 a blink before a look aside; 4 and
// 5 look left and right; 3 the blink ending a look; 6 returns the eyes to the centre; 7 a series
// of blinks; 8 the poke bounce. All timers run in every state.
void HeadControl::UpdateIdle(float dt) {
    _mouthCountdown -= dt;
    _eyeTime += dt;
    _stateTime += dt;
    _browTime += dt;
    _blinkCountdown -= dt;
    _pokeCooldown -= dt;
    // Only values at or below zero matter to the cooldown, so a long rest resets it to 0 to keep
    // it bounded.
    if (_pokeCooldown <= -1100.0f) _pokeCooldown = 0.0f;
    switch (_idleState) {
        case 0:
            if (_blinkCountdown <= 0.0f && _pokeCooldown <= 0.0f) {
                // The chance of a look aside grows with the time since the last one: below 8 s it
                // is never chosen, and at 16 s about half the draws reach 8. Otherwise one blink
                // in five starts a series and the rest are single blinks.
                if (Math::random(_eyeTime) >= 8.0f) {
                    CloseEyes();
                    _eyeTime = 0.0f;
                    _idleState = 2;
                } else if (Math::random(100.0f) > 80.0f) {
                    CloseEyes();
                    _browIndex = 0;
                    _browTime = 0.0f;
                    _blinkCount = 3;
                    _eyesClosed = true;
                    _idleState = 7;
                } else {
                    CloseEyes();
                    _idleState = 1;
                }
                _stateTime = 0.0f;
                _blinkCountdown = Math::randomRange(3.0f, 7.0f);
            }
            // A resting lid other than 0 is swapped almost surely once 15 s pass without a look
            // and the next blink is at least 3 s away. The swap shows at that blink's ShowLid.
            if (_lidIndex != 0 && _eyeTime >= 15.0f && _blinkCountdown >= 3.0f) ChangeLid(99.9f);
            // Mouth and brow drift back to rest: mouth 0 once its countdown ends, brow 1 after 4
            // s.
            if (_mouthCountdown <= 0.0f) ShowMouth(0);
            if (_browTime >= 4.0f) ShowBrow(1);
            break;
        case 1:
            if (_stateTime >= BLINK_TIME) {
                ShowLid();
                _idleState = 0;
            }
            break;
        // _eyeTime was zeroed on entering this state, so the look's length counts from the blink.
        // A draw from -50 to 100 that falls below 0 sends the eyes left about one time in three;
        // otherwise they go right.
        case 2:
            if (_stateTime >= BLINK_TIME) {
                ChangeLid(50.0f);
                ShowLid();
                if (Math::randomRange(-50.0f, 100.0f) < 0.0f) {
                    _idleState = 4;
                    _leftTarget = Math::random(0.2f);
                } else {
                    _idleState = 5;
                    _rightTarget = Math::randomRange(0.7f, 0.85f);
                }
            }
            break;
        // Each frame of the look may change the mouth, and with lid 0 also the brow, at 10% per
        // frame. The eyes move toward the target at 1/_speedDivisor per second and stop there.
        case 5:
            if (_lidIndex == 0 && Math::random(100.0f) < 10.0f) {
                ShowMouth(2);
                _mouthCountdown = Math::randomRange(5.0f, 15.0f);
                ShowBrow(0);
                _browTime = 0.0f;
            } else if (_lidIndex == 1 && Math::random(100.0f) < 10.0f) {
                ShowMouth(1);
                _mouthCountdown = Math::randomRange(5.0f, 12.0f);
            }
            if (_eyePosition < _rightTarget) _eyePosition = std::min(_eyePosition + dt / _speedDivisor, _rightTarget);
            // The look ends in a blink (state 3) that leads into the return, with a direction
            // pointing back to the centre.
            if (_eyeTime >= kLookRightTime) {
                CloseEyes();
                _stateTime = 0.0f;
                _direction = -1.0f;
                _idleState = 3;
            }
            break;
        case 4:
            if (_lidIndex == 1 && Math::random(100.0f) < 10.0f) {
                ShowMouth(1);
                _mouthCountdown = Math::randomRange(5.0f, 12.0f);
            }
            if (_eyePosition > _leftTarget) _eyePosition = std::max(_eyePosition - dt / _speedDivisor, _leftTarget);
            if (_eyeTime >= kLookLeftTime) {
                CloseEyes();
                _stateTime = 0.0f;
                _direction = 1.0f;
                _idleState = 3;
            }
            break;
        case 3:
            if (_stateTime >= BLINK_TIME) {
                ShowLid();
                _idleState = 6;
            }
            break;
        // The eyes move at one unit per second toward 0.5 and snap onto it when they reach or pass
        // it; a zero direction ends the return at once.
        case 6:
            _eyePosition += _direction * dt;
            if ((_direction > 0.0f && _eyePosition >= 0.5f) || (_direction < 0.0f && _eyePosition <= 0.5f) ||
                _direction == 0.0f) {
                _eyePosition = 0.5f;
                _idleState = 0;
            }
            break;
        // Alternates open and closed every BLINK_TIME. Each opening spends one of _blinkCount, and
        // the opening that finds it at 0 ends the series, so a count of 3 gives four blinks and a
        // count of 1 gives two.
        case 7:
            if (_stateTime >= BLINK_TIME) {
                _stateTime = 0.0f;
                if (_eyesClosed) {
                    ShowLid();
                    if (_blinkCount > 0) {
                        --_blinkCount;
                    } else {
                        _idleState = 0;
                    }
                } else {
                    CloseEyes();
                    _eyesClosed = true;
                }
            }
            break;
        case 8:
            // The speed falls off from the centre: the factor is 1.1 at 0.5 and 0.1 at 0 or 1.
            // With a direction of 1.5 the eyes cross the centre at 1.65 per second and slow to
            // 0.15 at the edges.
            _eyePosition += (1.1f - 2.0f * std::fabs(_eyePosition - 0.5f)) * _direction * dt;
            if ((_direction > 0.0f && _eyePosition >= _rightTarget) ||
                (_direction < 0.0f && _eyePosition <= _leftTarget)) {
                _eyePosition = _direction > 0.0f ? _rightTarget : _leftTarget;
                _direction = -_direction;
                // Each turn at a target spends one bounce; with none left, state 6 brings the eyes
                // back from that side, its direction already reversed.
                if (_bounceCount > 0) {
                    --_bounceCount;
                    _eyeTime = 0.0f;
                } else {
                    _idleState = 6;
                }
            }
            // Lid 0 is forced and shown on every frame of the bounce.
            _lidIndex = 0;
            ShowLid();
            break;
        // An unknown state is reported and the face goes back to rest.
        default:
            CHECK_AS(false, "false");
            _idleState = 0;
            break;
    }
}

// The face counts as touched within 80 pixels of the point (80, 50) from the control's screen
// position: with the control at (100, 200), a mouse at (150, 260) is about 32 away and pokes.
// Moving the mouse pokes too, limited by the 2.5 to 3 s cooldown, and nothing pokes while the
// greeting shows.
void HeadControl::TryPoke() {
    const Point position = GetScreenPos();
    const float dx = static_cast<float>(_mousePos.x - (position.x + 80));
    const float dy = static_cast<float>(_mousePos.y - (position.y + 50));
    if (std::sqrt(dx * dx + dy * dy) > POKE_RADIUS || _pokeCooldown > 0.0f || _isGreetingShowing) return;
    _pokeCooldown = Math::randomRange(2.5f, 3.0f);
    int reaction = _pokeReaction;
    while (reaction == _pokeReaction) reaction = static_cast<int>(Math::randomRange(1.0f, 3.5f));
    _pokeReaction = reaction;
    switch (reaction) {
        case 1:
            _lidIndex = 1;
            ShowLid();
            ShowBrow(0);
            _browTime = 0.0f;
            ShowMouth(1);
            _mouthCountdown = 3.0f;
            break;
        case 2:
            CloseEyes();
            _eyesClosed = true;
            _blinkCount = 1;
            _stateTime = 0.0f;
            _idleState = 7;
            ShowBrow(0);
            _browTime = 0.0f;
            ShowMouth(2);
            _mouthCountdown = 3.0f;
            break;
        default:
            _eyeTime = 0.0f;
            _idleState = 8;
            // Truncating 0.5..2.5 gives 0, 1 or 2 extra turns, and the sign of the direction is a
            // coin toss.
            _bounceCount = static_cast<int>(Math::randomRange(0.5f, 2.5f));
            _leftTarget = 0.0f;
            _rightTarget = 1.0f;
            _direction = Math::randomRange(-1.0f, 1.0f) > 0.0f ? 1.5f : -1.5f;
            _lidIndex = 2;
            break;
    }
}

// The goodbye's buttons and check box get the press only while the question shows; the poke test
// runs on every press.
void HeadControl::MouseDown(ObjectWeakPointer<MouseDownEvent> event) {
    if (_isGoodbyeShowing) {
        _goodbye->Buttons().OnPress();
        if (_goodbye->CheckBox() != nullptr) _goodbye->CheckBox()->MouseDown(event);
    }
    TryPoke();
}

void HeadControl::MouseUp(ObjectWeakPointer<MouseUpEvent> event) {
    if (!_isGoodbyeShowing) return;
    _goodbye->Buttons().OnRelease();
    if (_goodbye->CheckBox() != nullptr) _goodbye->CheckBox()->MouseUp(event);
}

// The phrase's controls work in its own coordinates: the mouse is shifted by the head's screen
// position plus the phrase's position. For the check box, the shifted point is pushed onto the
// event and popped afterwards, so later handlers see the screen point again.
void HeadControl::MouseMove(ObjectWeakPointer<MouseMoveEvent> event) {
    _mousePos = event->GetMousePos();
    if (_isGoodbyeShowing) {
        const Point origin = GetScreenPos() + _goodbye->GetPosition();
        const Point inPhrase(_mousePos.x - origin.x, _mousePos.y - origin.y);
        _goodbye->Buttons().OnMove(inPhrase.x, inPhrase.y);
        if (_goodbye->CheckBox() != nullptr) {
            event->PushMousePos(FPoint(inPhrase.x, inPhrase.y));
            _goodbye->CheckBox()->MouseMove(event);
            event->PopMousePos();
        }
    }
    TryPoke();
}

// Layers draw back to front: mouth, goggle, iris at its path point, lids over the iris, brow, and
// then the phrases on top.
void HeadControl::Draw() {
    MatrixScope matrix(Render::device);
    const Point position = GetScreenPos();
    Render::device.Translate(static_cast<float>(position.x), static_cast<float>(position.y), 0.0f);
    _mouth->Draw(0, 0);
    if (_goggle != nullptr) _goggle->Draw(Point(0, 0));
    const FPoint eye = _eyePath.getGlobalFrame(std::clamp(_eyePosition, 0.0f, 1.0f));
    _iris->Draw(static_cast<int>(eye.GetX()), static_cast<int>(eye.GetY()));
    _lids->Draw(0, 0);
    _brow->Draw(0, 0);
    if (_isGreetingShowing) _greeting->Draw();
    if (_isGoodbyeShowing) _goodbye->Draw();
}

// A greeting that shows is hidden with brow 0; a pending one is cancelled.
void HeadControl::SayGoodbye() {
    if (_isGreetingShowing) {
        _greeting->StartHiding();
        ShowBrow(0);
    } else {
        _greetingDelay = -1.0f;
    }
    // GetOrStore treats an unset flag as a new player and stores that. Where the screensaver can
    // be installed, a new player gets it switched on before the question is asked.
    const bool isNewUser = PlayerProgress::NewUser().GetOrStore(true);
    // The question offers only what the desktop can do: where its screensaver cannot become the
    // game's, nothing is switched on and nothing is asked.
    const bool canInstall = CanInstallScreensaver();
    if (isNewUser && canInstall) PermanentStorage::SetGlobalBool("isScreensaverEnabled", true);
    if (!_goodbye) return;  // a head without a goodbye has nothing to ask
    const bool enabled = PermanentStorage::GetGlobalBoolOrDef("isScreensaverEnabled", false);
    // Any previous check box is dropped, so a repeated request builds a new one or leaves none.
    _goodbye->CheckBox() = ObjectSmartPointer<Control>();
    if (canInstall && (!enabled || isNewUser)) {
        _goodbye->CheckBox() =
            ControlFactory::CreateControl(TemplateLib::GetTemplate("ScreensaverCheckboxTemplate"), nullptr);
    }
    _isGoodbyeShowing = true;
    _goodbye->Start(PermanentStorage::GetActivePlayerName());
    // This is set after Start, whose PrepareLines zeroes the progress. At 1 no appear fade is
    // started, and without auto-hide the phrase stays on its last step until it is answered.
    _goodbye->SetProgress(1.0f);
    _goodbye->SetAutoHide(false);
}

// Hides whichever phrases show; a greeting not yet shown loses its pending delay.
void HeadControl::Clear() {
    if (_isGoodbyeShowing) {
        _goodbye->StartHiding();
        ShowBrow(0);
    }
    if (_isGreetingShowing) {
        _greeting->StartHiding();
        ShowBrow(0);
    } else {
        _greetingDelay = -1.0f;
    }
}

void HeadControl::AcceptMessage(std::string message) {
    // Starts the greeting at once, dropping any pending delay; a head without a greeting ignores
    // the message.
    if (message == "hello user") {
        if (!_greeting) return;
        _greetingDelay = -1.0f;
        _isGreetingShowing = true;
        _greeting->Start(PermanentStorage::GetActivePlayerName());
    } else if (String::StartsWith(message, "bye user ")) {
        if (_isGoodbyeShowing) {
            // The answer to the check box, given with the quit: the tick makes the tank the
            // desktop's screensaver (an untouched or cleared box changes nothing).
            if (_goodbye && _goodbye->CheckBox() != nullptr &&
                PermanentStorage::GetGlobalBoolOrDef("isScreensaverEnabled", false))
                InstallScreensaver();
            // The second request ends the game whether or not a check box was offered.
            if (ApplicationHooks* application = GetApplicationHooks()) application->StopRunning();
        } else {
            SayGoodbye();
        }
    } else if (String::StartsWith(message, "clear")) {
        Clear();
    } else {
        MessageReceiver::AcceptMessage(message);
    }
}

/*
 * Applies the stored window mode and volumes on each frame and handles the messages that open,
 * confirm and cancel the options panel. The opener must send "report finish to" and "set finish
 * message" before "Show dialog". Both are cleared on close, so each opening needs them again.
 * "Show dialog" snapshots the six settings; cancel writes the snapshot back, while ok keeps the
 * edits and asks for a store commit.
 */
#include "progression/startup/OptionsDispatcherControl.h"

#include "core/convert/String.h"
#include "core/messages/MessageServer.h"
#include "core/report/ReportError.h"
#include "core/storage/GlobalLocal.h"
#include "core/storage/PermanentGlobalLocalVariable.h"
#include "core/storage/PermanentVariable.h"
#include "core/storage/PermanentVariableOrDef.h"
#include "core/storage/StoreCommitReceiver.h"
#include "engine/sound/SoundSystemImpl.h"
#include "engine/window/Window.h"

#include <cmath>

namespace {

// Stored volumes are shares of the full volume; the sound system counts in percent.
int Percent(float volume) { return static_cast<int>(std::lround(volume * 100.0f)); }

}  // namespace

OptionsDispatcherControl::OptionsDispatcherControl(
    const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
    : MouseTransparentControl(parent, xe), MessageReceiver(xe),
      _screensaverMode(new PermanentVariable<Global, bool>("temp:ScreensaverMode")),
      _isFullScreen(new PermanentGlobalLocalVariable<bool>("isFullScreen")),
      _isCursorCustom(new PermanentGlobalLocalVariable<bool>("isCursorCustom")),
      _showGameFieldHints(new PermanentVariableOrDef<Local, bool>("Show game field hints", true)),
      _showShopTips(new PermanentVariableOrDef<Local, bool>("Show shop tips", true)),
      _soundVolume(new PermanentGlobalLocalVariable<float>("Sound Volume")),
      _musicVolume(new PermanentGlobalLocalVariable<float>("Music Volume")) {}

void OptionsDispatcherControl::Update(float) {
    // The window mode is left alone while the temporary screensaver flag is set.
    if (!_screensaverMode->GetValue()) FollowWindowMode();
    // IsChanged limits the sound system calls to frames where the stored volume moved; a stored
    // 0.75 is sent as 75.
    if (_soundVolume->IsChanged()) Sound::soundSystem.SetSoundVolume(Percent(_soundVolume->GetValue()));
    if (_musicVolume->IsChanged()) Sound::soundSystem.SetMusicVolume(Percent(_musicVolume->GetValue()));
}

void OptionsDispatcherControl::FollowWindowMode() {
    Window* window = Window::Current();
    if (!window) return;
    const bool wanted = _isFullScreen->GetValue();
    const Refused wish = wanted ? Refused::FullScreen : Refused::Windowed;
    // Example: the window refuses full screen, so _refused becomes FullScreen and nothing is
    // retried while the stored value stays true. If the stored value turns false, wish becomes
    // Windowed, _refused resets and the switch to windowed goes ahead.
    if (_refused != wish) _refused = Refused::None;  // the stored mode changed: try again
    if (wanted == window->IsFullscreen() || _refused == wish) return;
    if (wanted) {
        window->SwitchToFullscreen();
        // When the switch did not take, the check reports it and the refusal is remembered, so
        // later frames do not retry.
        if (!CHECK_AS(window->IsFullscreen(), "Core::appInstance->GetWindow()->IsFullscreen()")) _refused = wish;
    } else {
        window->SwitchToWindowed();
        if (!CHECK_AS(!window->IsFullscreen(), "!Core::appInstance->GetWindow()->IsFullscreen()")) _refused = wish;
    }
}

void OptionsDispatcherControl::AcceptMessage(std::string message) {
    std::string argument;
    // StartsWith puts the text after the prefix into argument. An empty argument is stored and
    // then fails the check that follows.
    if (String::StartsWith(message, "report finish to ", &argument)) {
        CHECK_AS(!_isShowing, "!_isShowing");
        CHECK_AS(_reportFinishTo.empty(), "_reportFinishTo == \"\"");
        _reportFinishTo = argument;
        CHECK_AS(!_reportFinishTo.empty(), "_reportFinishTo != \"\"");
    } else if (String::StartsWith(message, "set finish message ", &argument)) {
        CHECK_AS(!_isShowing, "!_isShowing");
        CHECK_AS(_finishMessage.empty(), "_finishMessage == \"\"");
        _finishMessage = argument;
        CHECK_AS(!_finishMessage.empty(), "_finishMessage != \"\"");
    } else if (message == "Show dialog") {
        CHECK_AS(!_isShowing, "!_isShowing");
        CHECK_AS(!_reportFinishTo.empty(), "_reportFinishTo != \"\"");
        CHECK_AS(!_finishMessage.empty(), "_finishMessage != \"\"");
        // The snapshot is taken before the panel slides in, so it holds the values from before any
        // edit.
        _snapshot.soundVolume = _soundVolume->GetValue();
        _snapshot.musicVolume = _musicVolume->GetValue();
        _snapshot.isFullScreen = _isFullScreen->GetValue();
        _snapshot.isCursorCustom = _isCursorCustom->GetValue();
        _snapshot.showGameFieldHints = _showGameFieldHints->GetValue();
        _snapshot.showShopTips = _showShopTips->GetValue();
        SendMessage("Options mover", "move to in");
        _isShowing = true;
    } else if (message == "Options ok") {
        // Ok leaves the edited variables as they are and then asks for them to be committed.
        Close();
        StoreCommitReceiver::RequestCommit("after the options");
    } else if (message == "Options cancel") {
        CHECK_AS(_isShowing, "_isShowing");
        // Written through the variables, so the next update applies the window and volumes.
        _soundVolume->SetValue(_snapshot.soundVolume);
        _musicVolume->SetValue(_snapshot.musicVolume);
        _isFullScreen->SetValue(_snapshot.isFullScreen);
        _isCursorCustom->SetValue(_snapshot.isCursorCustom);
        _showGameFieldHints->SetValue(_snapshot.showGameFieldHints);
        _showShopTips->SetValue(_snapshot.showShopTips);
        Close();
    } else {
        // Any other message goes to the base receiver's handling.
        MessageReceiver::AcceptMessage(message);
    }
}

void OptionsDispatcherControl::Close() {
    CHECK_AS(_isShowing, "_isShowing");
    SendMessage("Options mover", "move to out");
    // The opener is told only after the slide-out has been requested, using the receiver and
    // message given before "Show dialog".
    SendMessage(_reportFinishTo, _finishMessage);
    _isShowing = false;
    // Clearing both means the next opening must send them again; "Show dialog" checks this.
    _reportFinishTo.clear();
    _finishMessage.clear();
}

#pragma once
#include "core/math/Point.h"
#include "core/math/SplinePath.h"
#include "core/messages/MessageReceiver.h"
#include "core/object/ObjectSmartPointer.h"
#include "core/object/UsingPointer.h"
#include "engine/textures/SmoothTextureChanger.h"
#include "engine/textures/Texture.h"
#include "gui/framework/Control.h"
#include "progression/head/HeadPhrase.h"

#include <memory>
#include <string>
#include <vector>

// The animated face of the main menu. At rest it blinks, looks left and right, changes mouth
// and brow, and reacts when the player's mouse touches its face. It greets the player at the
// first main menu of each start (2 s in, by name): with the welcome "helloUser2" until the player
// has ended a session, later with the phrase's own text. It asks its goodbye question when the
// player wants to quit, with a check box "keep the tank as a screensaver" (the global
// "isScreensaverEnabled") for a new player or one whose screensaver is off, where the desktop's
// screensaver can be made the game's; a second quit request while the question shows ends the
// game, and with the box ticked first makes the game's screensaver the desktop's
// (InstallScreensaver).
//
// Messages: "hello user" shows the greeting again; "bye user " + anything asks the goodbye
// question (or, while it shows, ends the game); "clear" + anything takes both phrases away.
class HeadControl : public Control, public MessageReceiver {
public:
    HeadControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe);
    ~HeadControl() override;

    void MouseDown(ObjectWeakPointer<MouseDownEvent> event) override;
    void MouseUp(ObjectWeakPointer<MouseUpEvent> event) override;
    void MouseMove(ObjectWeakPointer<MouseMoveEvent> event) override;
    void Draw() override;
    void Update(float dt) override;

    void AcceptMessage(std::string message) override;

    // What tests read.
    int GetIdleState() const { return _idleState; }
    float GetEyePosition() const { return _eyePosition; }
    int GetPokeReaction() const { return _pokeReaction; }
    bool IsGreetingShowing() const { return _isGreetingShowing; }
    bool IsGoodbyeShowing() const { return _isGoodbyeShowing; }
    float GetGreetingDelay() const { return _greetingDelay; }
    HeadPhrase* GetGreeting() const { return _greeting.get(); }
    HeadPhrase* GetGoodbye() const { return _goodbye.get(); }

private:
    void UpdateIdle(float dt);
    // Tells the frame loop when the face at rest moves next (see ComingChanges).
    void AnnounceNextMove() const;
    void ApplyStep(HeadPhrase& phrase);
    void ShowMouth(int index);
    void ShowBrow(int index);
    void ShowLid();
    void CloseEyes();
    void ChangeLid(float chance);
    void TryPoke();
    void SayGoodbye();
    void Clear();

    // Pictures.
    UsingPointer<Texture> _eyeClose;
    UsingPointer<Texture> _goggle;
    std::vector<UsingPointer<Texture>> _lips;
    std::vector<UsingPointer<Texture>> _eyebrow;
    std::vector<UsingPointer<Texture>> _eyeLids;
    std::vector<UsingPointer<Texture>> _eyeIris;
    ObjectSmartPointer<SmoothTextureChanger> _mouth;
    ObjectSmartPointer<SmoothTextureChanger> _brow;
    ObjectSmartPointer<SmoothTextureChanger> _lids;
    ObjectSmartPointer<SmoothTextureChanger> _iris;
    SplinePath<FPoint> _eyePath;

    // The idle animation.
    int _idleState = 0;
    float _stateTime = 0.0f;
    float _eyeTime = 0.0f;
    float _blinkCountdown = 0.0f;
    float _pokeCooldown = 0.0f;
    int _pokeReaction = 0;
    int _mouthIndex = 0;
    float _mouthCountdown = 0.0f;
    int _browIndex = 0;
    float _browTime = 0.0f;
    int _lidIndex = 2;
    int _blinkCount = 0;
    bool _eyesClosed = false;
    float _eyePosition = 0.5f;
    float _leftTarget = 0.0f;
    float _rightTarget = 1.0f;
    float _direction = 1.0f;
    int _bounceCount = 0;
    float _greetingDelay = -1.0f;
    float _speedDivisor = 1.0f;
    Point _mousePos;

    // The phrases.
    std::unique_ptr<HeadPhrase> _greeting;
    std::unique_ptr<HeadPhrase> _goodbye;
    bool _isGreetingShowing = false;
    bool _isGoodbyeShowing = false;
};

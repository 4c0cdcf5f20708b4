#pragma once
#include "core/motion/FlarePosition.h"

#include <memory>

// Whether something of the tutorial (its Skip button, an arrow) shows, and its fade between
// shown and hidden: a fade runs for its own 0.3 s timer, after which fading in becomes shown and
// fading out hidden.
class FadeState {
public:
    enum class State { FadingIn, FadingOut, Shown, Hidden };
    static constexpr float FADE_TIME = 0.3f;

    explicit FadeState(State state) : _state(state) {}

    // A fade in that starts after delay seconds (until then it draws nothing).
    void FadeIn(float delay = 0.0f) { Start(State::FadingIn, delay); }
    void FadeOut() { Start(State::FadingOut, 0.0f); }
    // At once, without a fade.
    void Hide() {
        _state = State::Hidden;
        _timer.reset();
    }
    void Update(float dt) {
        if (!_timer) return;
        _timer->Update(dt);
        if (!_timer->HasFlared()) return;
        _timer.reset();
        _state = _state == State::FadingIn ? State::Shown : State::Hidden;
    }
    // The alpha to draw with; below 0 when nothing is drawn.
    float Alpha() const {
        switch (_state) {
            case State::Shown:
                return 1.0f;
            case State::Hidden:
                return -1.0f;
            case State::FadingIn:
                return _timer && _timer->IsFlaring() ? _timer->GetPosition() : 0.0f;
            case State::FadingOut:
                return _timer && _timer->IsFlaring() ? 1.0f - _timer->GetPosition() : 1.0f;
        }
        return -1.0f;
    }
    State GetState() const { return _state; }
    bool HasTimer() const { return _timer != nullptr; }

private:
    void Start(State state, float delay) {
        _state = state;
        _timer.reset(new FlarePosition(FADE_TIME, true, 0.0f, 0.0f, delay));
    }

    State _state;
    std::unique_ptr<FlarePosition> _timer;
};

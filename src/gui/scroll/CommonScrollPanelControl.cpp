/*
 * Runs the scroll panel's motion frame by frame, driven by messages. AcceptMessage turns button
 * presses and releases into a direction, a previous direction and a signed count of checkpoints
 * still to pass; MouseMove does the same for wheel steps over a child. Update advances the
 * position by whole steps, counts the checkpoints crossed and coasts after a release until the
 * count runs out. It then stores the position and reports the ends. The motion goes into its
 * variables only around a player change.
 */
#include "gui/scroll/CommonScrollPanelControl.h"

#include "core/messages/MessageServer.h"
#include "core/report/ReportError.h"
#include "core/storage/GlobalLocal.h"
#include "core/storage/PermanentVariableOrDef.h"
#include "core/storage/SimpleVariable.h"
#include "core/xml/ElementReader.h"
#include "gui/framework/input/MouseMoveEvent.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>

namespace {

// Local mode ties the value to the active player's storage under name; any other mode keeps it in
// memory, so each build starts from defaultValue.
template <class T>
Variable<T>* MakeVariable(ScrollStorageMode mode, const std::string& name, const T& defaultValue) {
    if (mode == ScrollStorageMode::Local) return new PermanentVariableOrDef<Local, T>(name, defaultValue);
    return new SimpleVariable<T>(defaultValue);
}

}  // namespace

CommonScrollPanelControl::CommonScrollPanelControl(
    const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
    : FixedChildrenListControl(parent, xe), MessageReceiver(xe) {
    const ElementReader reader(xe);
    // The buttons and dispatcher must be registered under exactly these derived names.
    _minButtonName = _receiverName + " min button";
    _maxButtonName = _receiverName + " max button";
    const ScrollPanelData data = ScrollPanelData::Read(reader);
    if (data.isButtonDispatcher) _dispatcherName = _receiverName + " button dispatcher";
    _speed = data.speed;
    _speeds = data.speeds;
    _storageMode = data.storageMode;
    _directionVariable =
        ObjectSmartPointer<Variable<int>>(MakeVariable<int>(_storageMode, _receiverName + " current direction", 0));
    _prevDirectionVariable =
        ObjectSmartPointer<Variable<int>>(MakeVariable<int>(_storageMode, _receiverName + " previous direction", 0));
    _timeVariable =
        ObjectSmartPointer<Variable<float>>(MakeVariable<float>(_storageMode, _receiverName + " time", 0.0f));
    _nCheckpointsToGoVariable =
        ObjectSmartPointer<Variable<int>>(MakeVariable<int>(_storageMode, _receiverName + " checkpoints to go", 0));
    _checkpoints = data.checkpoints;
    // Loads the stored motion: in local mode the player's last values, in object mode the zero
    // defaults, that is, at rest.
    AfterPlayerChange();
}

CommonScrollPanelControl::~CommonScrollPanelControl() {
    // The motion is stored one last time while the panel is whole.
    AllowDestructor();
}

// The checkpoint set must not be empty: its first and last elements are read here and in every
// method below.
void CommonScrollPanelControl::InitPositionVariable(int defaultPos) {
    ASSERT(_posVariable == NULL);
    ASSERT(*_checkpoints.begin() <= defaultPos && defaultPos <= *_checkpoints.rbegin());
    _posVariable =
        ObjectSmartPointer<Variable<int>>(MakeVariable<int>(_storageMode, _receiverName + " pos", defaultPos));
}

int CommonScrollPanelControl::GetPosition() {
    if (!CHECK(_posVariable != NULL)) return *_checkpoints.begin();
    int pos = _posVariable->GetValue();
    if (pos > *_checkpoints.rbegin()) pos = *_checkpoints.rbegin();
    ASSERT(*_checkpoints.begin() <= pos && pos <= *_checkpoints.rbegin());
    return pos;
}

void CommonScrollPanelControl::SetPosition(int pos) {
    ASSERT(*_checkpoints.begin() <= pos && pos <= *_checkpoints.rbegin());
    MoveTo(pos);
    if (CHECK(_posVariable != NULL)) _posVariable->SetValue(pos);
}

void CommonScrollPanelControl::Update(float dt) {
    // Press time grows only while a side is held, and every press or release message resets it, so
    // after a release the speed comes from the table at time 0.
    if (_direction != 0) _pressTime += dt;
    if (!_speeds.empty()) {
        ASSERT(_pressTime >= 0.0f);
        // Picks the entry with the largest time not above the press time: with {0: 10, 1.5: 20}, a
        // press held for 2 seconds moves at 20.
        auto i = _speeds.upper_bound(_pressTime);
        if (CHECK(i != _speeds.begin())) {
            --i;
            ASSERT(i->first <= _pressTime);
            _speed = i->second;
        }
    }
    const int first = *_checkpoints.begin();
    const int last = *_checkpoints.rbegin();
    const int old = GetPosition();
    int pos = old;

    // Whole steps only; the rest of the time is carried to the next frame, also at rest.
    const float t = dt + _time;
    const int steps = static_cast<int>(t * _speed);
    pos += steps * _direction;
    // At speed 10, dt 0.25 with 0.02 carried gives t 0.27, 2 steps and 0.07 carried on.
    _time = t - static_cast<float>(steps) / _speed;
    pos = std::min(std::max(pos, first), last);

    // While held: the checkpoints passed count against those still to go.
    if (pos > old) {
        ASSERT(_direction == 1);
        ASSERT(_nCheckpointsToGo >= 0);
        // Moving up, every checkpoint from old up to but not including pos uses up one of those
        // still to go, never going below zero.
        for (auto c = _checkpoints.lower_bound(old); c != _checkpoints.end() && *c < pos; ++c)
            _nCheckpointsToGo = std::max(_nCheckpointsToGo - 1, 0);
    } else if (pos < old) {
        ASSERT(_direction == -1);
        ASSERT(_nCheckpointsToGo <= 0);
        // Moving down, the checkpoints above pos up to old bring the negative count back toward
        // zero.
        for (auto c = _checkpoints.upper_bound(pos); c != _checkpoints.end() && *c <= old; ++c)
            _nCheckpointsToGo = std::min(_nCheckpointsToGo + 1, 0);
    }

    // Only after a release: the previous direction picks the way to coast; once the count is
    // spent, the panel should be resting on a checkpoint.
    if (_direction == 0) {
        if (_prevDirection == 1) {
            if (_nCheckpointsToGo > 0) {
                pos = CoastUp(old, pos, steps);
            } else {
                CheckAtRest(pos);
            }
        } else if (_prevDirection == -1) {
            if (_nCheckpointsToGo < 0) {
                pos = CoastDown(old, pos, steps);
            } else {
                CheckAtRest(pos);
            }
        }
    }

    SendPositionStatus(pos == first, pos == last);
    SetPosition(pos);
    FixedChildrenListControl::Update(dt);
}

// Checkpoints in (old, old + steps] each use up one of the count. With {0, 100, 200}, old 95, 10
// steps and a count of 1, the panel stops on 100, not 105. With a count of 2 it reaches 105 and
// coasts on.
int CommonScrollPanelControl::CoastUp(int old, int pos, int steps) {
    pos += steps;
    for (auto c = _checkpoints.upper_bound(old); c != _checkpoints.end() && *c <= pos; ++c) {
        if (--_nCheckpointsToGo == 0) {
            pos = *c;  // exactly on it, however far this frame's step would have gone
            break;
        }
    }
    return std::min(pos, *_checkpoints.rbegin());
}

// Mirrors CoastUp: it walks the checkpoints below old downward while they are not below old -
// steps, raising the negative count, and stops on the one where the count reaches zero.
int CommonScrollPanelControl::CoastDown(int old, int pos, int steps) {
    pos -= steps;
    auto c = _checkpoints.lower_bound(old);
    while (c != _checkpoints.begin()) {
        --c;
        if (*c < pos) break;
        if (++_nCheckpointsToGo == 0) {
            pos = *c;
            break;
        }
    }
    return std::max(pos, *_checkpoints.begin());
}

// Resting on a checkpoint with the count spent clears the flag, so a later stop off a checkpoint
// is reported again, once.
void CommonScrollPanelControl::CheckAtRest(int pos) {
    const bool isCountDone = _nCheckpointsToGo == 0;
    const bool isOnCheckpoint = _checkpoints.find(pos) != _checkpoints.end();
    if (isCountDone && isOnCheckpoint) {
        _isOffCheckpointReported = false;
        return;
    }
    if (_isOffCheckpointReported) return;
    _isOffCheckpointReported = true;
    CHECK_AS(isCountDone, "_nCheckpointsToGo == 0");
    CHECK_AS(isOnCheckpoint, "_checkpoints.find(pos) != _checkpoints.end()");
}

void CommonScrollPanelControl::SendIfChanged(const std::string& receiver, const std::string& text, std::string& last) {
    if (text == last) return;
    last = text;
    SendMessage(receiver, text);
}

void CommonScrollPanelControl::SendPositionStatus(bool isMinimal, bool isMaximal) {
    if (_dispatcherName.empty()) {
        // The max button, which moves toward the first checkpoint, is told of the minimal end; the
        // min button is told of the maximal one.
        SendIfChanged(_maxButtonName, isMinimal ? "position minimal" : "position not minimal", _lastMinimalStatus);
        SendIfChanged(_minButtonName, isMaximal ? "position maximal" : "position not maximal", _lastMaximalStatus);
        return;
    }
    const std::string status = std::string(isMinimal ? "pos min" : "pos not min") + (isMaximal ? ", max" : ", not max");
    SendIfChanged(_dispatcherName, status, _lastDispatcherStatus);
}

bool CommonScrollPanelControl::ParseSetMessage(const std::string& message, const char* head, int& value) {
    const std::string prefix = head;
    if (message.compare(0, prefix.size(), prefix) != 0) return false;
    const std::string number = message.substr(prefix.size());
    // The whole rest is the number: a sign and digits, nothing before or after.
    if (number.empty() ||
        !(std::isdigit(static_cast<unsigned char>(number[0])) || number[0] == '-' || number[0] == '+'))
        return false;
    char* end = nullptr;
    errno = 0;
    const long parsed = std::strtol(number.c_str(), &end, 10);
    // strtol must consume the whole rest, and the value must fit in an int, so "set 12x" is
    // refused. The first-character test above also refuses leading spaces, which strtol would
    // skip.
    if (end == number.c_str() || *end != '\0' || errno == ERANGE || parsed < INT_MIN || parsed > INT_MAX) return false;
    value = static_cast<int>(parsed);
    return true;
}

void CommonScrollPanelControl::AcceptMessage(std::string message) {
    int value = 0;
    // A set message moves the panel directly and leaves the motion as it is.
    if (ParseSetMessage(message, "set ", value)) {
        SetPosition(value);
        return;
    }
    // Read before the motion changes and stored again at the end, so every message reapplies the
    // current position, lowered to the last checkpoint if it is above it.
    const int pos = GetPosition();
    if (message == "min pressed") {
        // A new press sets the direction, clears the carried time and drops a leftover downward
        // count; pressing again while already moving up only restarts the press time.
        if (_direction != 1) {
            _direction = 1;
            _time = 0.0f;
            if (_nCheckpointsToGo < 0) _nCheckpointsToGo = 0;
        }
        _pressTime = 0.0f;
    } else if (message == "min not pressed") {
        if (_direction == 1) {
            _direction = 0;
            _prevDirection = 1;
            // Releasing asks for one more checkpoint than is still owed: a count of 0 becomes 1,
            // so the panel coasts to the next checkpoint up, and a count of 2 becomes 3.
            _nCheckpointsToGo = _nCheckpointsToGo > 0 ? _nCheckpointsToGo + 1 : 1;
        }
        _pressTime = 0.0f;
    } else if (message == "max pressed") {
        if (_direction != -1) {
            _direction = -1;
            _time = 0.0f;
            if (_nCheckpointsToGo > 0) _nCheckpointsToGo = 0;
        }
        _pressTime = 0.0f;
    } else if (message == "max not pressed") {
        if (_direction == -1) {
            _direction = 0;
            _prevDirection = -1;
            _nCheckpointsToGo = _nCheckpointsToGo < 0 ? _nCheckpointsToGo - 1 : -1;
        }
        _pressTime = 0.0f;
    } else {
        MessageReceiver::AcceptMessage(message);
    }
    SetPosition(pos);
}

void CommonScrollPanelControl::MouseMove(ObjectWeakPointer<MouseMoveEvent> event) {
    MouseMoveEvent* move = event.GetIfAlive();
    if (!CHECK(move != NULL)) return;
    const bool wasHandled = move->IsMouseHandled();
    FixedChildrenListControl::MouseMove(event);
    // Only a step over one of the panel's own children scrolls it.
    if (move->IsMouseCaptured() || wasHandled || !move->IsMouseHandled()) return;
    MouseWheelEvent* wheel = dynamic_cast<MouseWheelEvent*>(move);
    if (wheel == nullptr || wheel->IsWheelHandled()) return;
    // Wheel up is a click on the max side: the press and release together add one checkpoint
    // downward to the count.
    if (wheel->IsWheelUp()) {
        AcceptMessage("max pressed");
        AcceptMessage("max not pressed");
    } else {
        AcceptMessage("min pressed");
        AcceptMessage("min not pressed");
    }
    wheel->SetWheelHandled();
}

void CommonScrollPanelControl::BeforePlayerChange() {
    _directionVariable->SetValue(_direction);
    _prevDirectionVariable->SetValue(_prevDirection);
    _timeVariable->SetValue(_time);
    _nCheckpointsToGoVariable->SetValue(_nCheckpointsToGo);
}

void CommonScrollPanelControl::AfterPlayerChange() {
    _direction = _directionVariable->GetValue();
    _prevDirection = _prevDirectionVariable->GetValue();
    _time = _timeVariable->GetValue();
    _nCheckpointsToGo = _nCheckpointsToGoVariable->GetValue();
    // A stored motion out of range (another version's data, an edited file) would send the panel
    // off at several times its speed, or carry a time that never runs out: it is reported and the
    // panel starts from rest in that respect.
    if (!CHECK(-1 <= _direction && _direction <= 1)) _direction = 0;
    if (!CHECK(-1 <= _prevDirection && _prevDirection <= 1)) _prevDirection = 0;
    if (!CHECK(0.0f <= _time && _time < _speed)) _time = 0.0f;
}

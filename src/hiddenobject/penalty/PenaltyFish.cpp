/*
 * Runs one penalty fish: it reads its life and bubble periods from a template, swims along a speed
 * curve while its life runs out, and at intervals posts a request to the game field for a bubble.
 * Once scared, by the end of its life or by a click, it heads for an exit point off the field and
 * marks itself dead when the segment from that exit begins. A waiting fish never ages, so only
 * Scare sends it away.
 */
#include "hiddenobject/penalty/PenaltyFish.h"

#include "core/convert/Float.h"
#include "core/math/Math.h"
#include "core/messages/MessageServer.h"
#include "core/xml/ElementReader.h"
#include "engine/sound/SoundSystemImpl.h"
#include "gui/templates/TemplateLib.h"

namespace {

// The exit waypoint's tag; OnSegmentStart tests for it to know the fish has reached the exit.
const char* const kExitTag = "kill me here";

}  // namespace

PenaltyFish::PenaltyFish(const std::string& templateName, bool waits)
    : PenaltyFish(ElementReader(TemplateLib::GetTemplate(templateName)), waits) {}

PenaltyFish::PenaltyFish(const ElementReader& description, bool waits)
    : FishBase(description.GetChild("FishBase")), _waits(waits) {
    Init();
    SetTimeScale(2.0f);
    // Seconds, each up to an hour: a penalty fish lives and blows its bubbles for a time of data.
    const float longest = 3600.0f;
    _life = description.GetChild("lifeTime").GetFloatInRange("value", 0.0f, longest);
    const ElementReader bubbles = description.FindChild("bubbles");
    _bubbleMinPeriod = bubbles.GetFloatInRangeOrDef("minPeriod", 0.0f, longest, 0.0f);
    _bubbleMaxPeriod = bubbles.GetFloatInRangeOrDef("maxPeriod", 0.0f, longest, 0.0f);
}

void PenaltyFish::Update(float dt) {
    _time += dt;
    float speed = 1.0f;
    if (_isScared) {
        // Once scared, the speed follows the scare curve timed from the scare, and the life
        // countdown stops.
        speed = _scareSpeed.Ask(_time - _scareTime);
    } else {
        speed = _speed.Ask(_time);
        if (!_waits && _life > 0.0f) {
            _life -= dt;
            // Life ends only for a fish that does not wait and had a positive life; a life of 0 in
            // the data means it never leaves by itself.
            if (_life <= 0.0f) Scare(false);
        }
    }
    SetTimeScale(speed);
    FishBase::Update(dt);
    // The countdown runs at the fish's own speed, so a faster fish posts bubbles more often in
    // real time.
    _bubbleCountdown -= speed * dt;
    if (_bubbleCountdown < 0.0f) {
        _bubbleCountdown = Math::randomRange(_bubbleMinPeriod, _bubbleMaxPeriod);
        const FPoint p = GetPosition();
        const int r = Math::randomInt(20);
        // The bubble is requested from the game field, not made here; its y is the fish's minus 30
        // and a random amount.
        SendMessage("post:GameField", "Make penalty bubble at " + Float::ToStringExact(p.GetX()) + ":" +
                                          Float::ToStringExact(p.GetY() - static_cast<float>(30 + r)));
    }
}

// A fixed radius of 50 around the fish's position, whatever its size.
bool PenaltyFish::HitTest(const FPoint& point) const { return point.Distance(GetPosition()) < 50.0f; }

void PenaltyFish::Scare(bool byClick) {
    // A second scare is ignored, so the exit is set and the click sound played at most once.
    if (_isScared) return;
    _isScared = true;
    _scareTime = _time;
    // On the way it swims already, so it need not turn.
    const float y = GetToPoint().GetY();
    // The exit lies on the side the fish is heading toward: moving toward larger x it leaves at x
    // 1000, otherwise at x -200, at its current target's height.
    const FPoint exit = GetToPoint().GetX() < GetNextPoint().GetX() ? FPoint(1000.0f, y) : FPoint(-200.0f, y);
    SetNextWaypoint(exit, kExitTag);
    if (byClick) Sound::soundSystem.PlaySample("fish_click");
}

void PenaltyFish::OnSegmentStart() {
    if (GetFromTag() == kExitTag) _isDead = true;
}

// FishControl's messages: what the tank, the shop and other fish tell a fish, and what it tells
// itself. A message that is none of these is a command for the action picker.
#include "aquarium/fish/FishControl.h"
#include "aquarium/fish/FishWishes.h"
#include "core/convert/Int.h"
#include "core/convert/String.h"
#include "core/math/Math.h"
#include "core/messages/MessageServer.h"
#include "core/report/ReportError.h"
#include "engine/resources/ResourceManager.h"

#include <cctype>
#include <string>
#include <vector>

namespace {

// The comma-separated decimal ints of a message's argument; false when a field holds no number
// (leading blanks and a sign are allowed, text after the digits is ignored) or the count differs.
bool ParseInts(const std::string& text, size_t count, std::vector<int>& out) {
    out.clear();
    size_t start = 0;
    while (true) {
        const size_t comma = text.find(',', start);
        const std::string field = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        size_t i = 0;
        while (i < field.size() && std::isspace(static_cast<unsigned char>(field[i]))) ++i;
        if (i < field.size() && (field[i] == '+' || field[i] == '-')) ++i;
        if (i >= field.size() || !std::isdigit(static_cast<unsigned char>(field[i]))) return false;
        out.push_back(Int::Parse(field));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return out.size() == count;
}

}  // namespace

bool FishControl::AcceptMessage(const std::string& message) {
    if (message == "start sell" && _pillPending) return false;
    if (message == "group ready") return _stateId < GROUPED;
    if (message == "show harts") {
        ShowHearts();
        return true;
    }
    if (message == "show love") {
        ShowLove();
        return false;
    }
    if (message == "slow speed") return _speed <= _minSpeed + 1.0f;
    std::string argument = message;
    if (String::IsHeadCut(argument, "run away ")) {
        RunAway(argument);
        return false;
    }
    if (message == "try create group") return TryCreateGroup();
    argument = message;
    if (String::IsHeadCut(argument, "show wish ")) return ShowWish(argument, false);
    if (message == "show wish") return ShowWish("", true);
    if (message == "ungroup") {
        LeaveGroup();
        return false;
    }
    if (message == "stop if study") {
        StopActivity();
        return false;
    }
    if (message == "start sell") {
        ChooseAction("start_sell");
        return false;
    }
    argument = message;
    if (String::IsHeadCut(argument, "order to ")) return OrderTo(argument);
    return ChooseAction(message);
}

void FishControl::ShowHearts() {
    ParticleEffectHandle hearts = _hearts.StartEffect("FastHearts");
    if (ParticleEffect* effect = hearts.Get()) {
        effect->_x = 0.0f;
        effect->_y = float(_sideHeight) / 2;
        effect->Reset();
    }
}

void FishControl::ShowLove() {
    _loveEffect = _hearts.StartEffect("LoveIsEffect");
    if (ParticleEffect* effect = _loveEffect.Get()) {
        effect->_x = 0.0f;
        effect->_y = 0.0f;
        effect->Reset();
    }
}

void FishControl::RunAway(const std::string& argument) {
    std::vector<int> fields;
    if (!ParseInts(argument, 2, fields)) return;
    const float x = float(fields[0]);
    StopActivity();
    if (_stateId != GROUPED && GetSideCount() <= 1 && _turnTimer <= 0.0f) {
        RebuildSpeedFlare();
        float angle = GetAngle(-1.0f);
        FishPoint p = _position;
        if (x < _position.x && _pointB.x < _pointA.x) {
            // The danger lies ahead of a fish swimming left: it turns away.
            p.x = _position.x + 100.0f;
            angle = -angle;
        } else if (x > _position.x && _pointB.x > _pointA.x) {
            p.x = _position.x - 100.0f;
        }
        _pointB = _position;
        BuildCurve(angle, 0.0f);
        SetDestination(p, 0.5f, 0.0f, false);
        _speed = _maxSpeed;
        return;
    }
    if ((_stateId == GROUPED && _joinNumber == 1) || (_stateId != GROUPED && _turnTimer > 0.0f)) {
        RebuildSpeedFlare();
        _speed = _maxSpeed;
    }
}

void FishControl::RebuildSpeedFlare() {
    // With no pause before it the flare runs at once: the fish darts off.
    _speedFlare.reset(new FlarePosition(_accTime, false, _minPause, _maxPause, 0.0f));
}

bool FishControl::ShowWish(const std::string& iconId, bool askShop) {
    if (_stateId == SOLD || _stateId == BOUGHT) return false;
    std::string kind = "Wish";
    std::string texture = iconId;
    if (askShop) {
        if (!IsReceiver("New Shop")) return false;
        const std::string reply = SendMessageReply("New Shop", "get hint icon");
        if (reply.empty()) return false;
        struct Prefix {
            const char* head;
            const char* kind;
        };
        static const Prefix prefixes[] = {{"fish ", "Fish"}, {"beauty ", "WaterPlant"}, {"comfort ", "Comfort"}};
        kind.clear();
        texture = reply;
        for (const Prefix& prefix : prefixes) {
            std::string rest = reply;
            if (String::IsHeadCut(rest, prefix.head)) {
                kind = prefix.kind;
                texture = rest;
                break;
            }
        }
        ASSERT(!kind.empty());
    }
    const float showing = _inTutorial->GetValue() ? 10.0f : 4.0f;
    // The old bubble goes first, so "FishWishVisible" stays true while the new one shows.
    _wishes.reset();
    _wishes.reset(new FishWishes(UsingPointer<Texture>(resourceManager.GetTexture(texture)), kind, showing));
    return true;
}

bool FishControl::OrderTo(const std::string& argument) {
    if (_stateId >= CLICK_STUDYING) return false;
    std::vector<int> fields;
    if (!ParseInts(argument, 5, fields)) return false;
    const int z = fields[2];
    const float y = UnprojectY(float(fields[1]), float(z) / float(FRONT_LEVEL));
    _speed = 100.0f;
    ApproachPoint(FishPoint(float(fields[0]), y, z), float(fields[3]), float(fields[4]), 2.0f);
    return true;
}

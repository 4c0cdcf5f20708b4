// What the tank and other fish ask of a fish: commands, the sale, hearts, flight and wishes.
#include "aquarium/fish/FishControl.h"
#include "aquarium/fish/FishWishSource.h"
#include "aquarium/fish/FishWishes.h"
#include "core/convert/Int.h"
#include "core/convert/String.h"
#include "engine/resources/ResourceManager.h"

#include <cctype>
#include <string>
#include <vector>

namespace {

// The comma-separated decimal ints of a message's argument; false when a field holds no number
// (leading blanks and a sign are allowed, text after the digits is ignored) or the count differs.
bool ParseInts(const std::string& text, size_t count, std::vector<int>& out) {
    // Each call starts from empty, so fields from an earlier, failed parse never linger.
    out.clear();
    size_t start = 0;
    while (true) {
        const size_t comma = text.find(',', start);
        // With no comma left, the rest of the text is the last field: "10,20" gives "10", then
        // "20".
        const std::string field = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        size_t i = 0;
        while (i < field.size() && std::isspace(static_cast<unsigned char>(field[i]))) ++i;
        if (i < field.size() && (field[i] == '+' || field[i] == '-')) ++i;
        // A field needs a digit after its blanks and sign: " -5" passes, while "x5" fails, and so
        // does the empty field of ",," or of a trailing comma.
        if (i >= field.size() || !std::isdigit(static_cast<unsigned char>(field[i]))) return false;
        out.push_back(Int::Parse(field));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    // The count is checked only after every field has been read, so both too few and too many
    // fields fail: "1,2,3" with count 5 returns false.
    return out.size() == count;
}

}  // namespace

bool FishControl::TakeCommand(const std::string& command) {
    // IsHeadCut works on a copy, so OrderTo gets the text after the prefix while any other command
    // reaches ChooseAction untouched.
    std::string argument = command;
    if (String::IsHeadCut(argument, "order to ")) return OrderTo(argument);
    return ChooseAction(command);
}

void FishControl::StartSell() {
    // A fish still waiting for its pill does not start the sale.
    if (!_pillPending) ChooseAction("start_sell");
}

void FishControl::ShowHearts() {
    // The handle is local, so the fast hearts are not kept as _loveEffect is.
    ParticleEffectHandle hearts = _hearts.StartEffect("FastHearts");
    if (ParticleEffect* effect = hearts.Get()) {
        effect->_x = 0.0f;
        // Placed at x 0 and half of _sideHeight, in the hearts holder's frame.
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

void FishControl::RunAwayFrom(int dangerX, int dangerY) {
    (void)dangerY;
    const float x = float(dangerX);
    StopActivity();
    // A free fish with at most one side that is not turning gets a new leg; a grouped leader or a
    // turning fish only speeds up.
    if (_stateId != GROUPED && GetSideCount() <= 1 && _turnTimer <= 0.0f) {
        RebuildSpeedFlare();
        float angle = GetAngle(-1.0f);
        FishPoint p = _position;
        // A fish at x 300 swimming left from a danger at 250 heads for 400 with its angle negated;
        // one swimming right from a danger at 350 heads for 200; otherwise the target stays at its
        // own place.
        if (x < _position.x && _pointB.x < _pointA.x) {
            // The danger lies ahead of a fish swimming left: it turns away.
            p.x = _position.x + 100.0f;
            angle = -angle;
        } else if (x > _position.x && _pointB.x > _pointA.x) {
            p.x = _position.x - 100.0f;
        }
        // The new leg starts where the fish now is, which BuildCurve needs before it shapes the
        // curve.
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

bool FishControl::ShowWish() {
    // Sold and bought fish never show a wish; false tells the caller that nothing was shown.
    if (_stateId == SOLD || _stateId == BOUGHT) return false;
    FishWishSource* source = FishWishSource::Get();
    FishWishSource::Wish wish;
    // With no wish source, or no wish chosen, nothing is shown.
    if (source == nullptr || !source->ChooseWish(wish)) return false;
    ShowWishBubble(wish.textureId, wish.kind);
    return true;
}

bool FishControl::ShowWishPicture(const std::string& textureId) {
    if (_stateId == SOLD || _stateId == BOUGHT) return false;
    ShowWishBubble(textureId, "Wish");
    return true;
}

void FishControl::ShowWishBubble(const std::string& textureId, const std::string& kind) {
    // A tutorial bubble lasts 10 seconds, any other 4; resetting _wishes drops the bubble shown
    // before.
    const float showing = _inTutorial->GetValue() ? 10.0f : 4.0f;
    _wishes.reset(new FishWishes(UsingPointer<Texture>(resourceManager.GetTexture(textureId)), kind, showing));
}

bool FishControl::OrderTo(const std::string& argument) {
    // States from CLICK_STUDYING on refuse orders, which relies on the order of the state ids.
    if (_stateId >= CLICK_STUDYING) return false;
    std::vector<int> fields;
    // The five fields are x, screen y, depth level, distance and angle, as in "order to
    // 400,300,5,50,70".
    if (!ParseInts(argument, 5, fields)) return false;
    const int z = fields[2];
    // The screen y is taken back into the tank at the depth z / FRONT_LEVEL.
    const float y = UnprojectY(float(fields[1]), float(z) / float(FRONT_LEVEL));
    _speed = 100.0f;
    ApproachPoint(FishPoint(float(fields[0]), y, z), float(fields[3]), float(fields[4]), 2.0f);
    return true;
}

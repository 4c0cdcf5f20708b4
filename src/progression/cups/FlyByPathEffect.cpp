/*
 * Builds the fly-by effect from screen data and moves it each update. Read collects the numbered
 * path pieces before the groups, so each group's keys can be checked against them, and then gives
 * every group its items with staggered negative times. Update advances the shared clock and then
 * each item in group order. UpdateItem walks an item from key to key, maps its time within the
 * current piece to a point and a direction, and sends the item onto the first key once the
 * effect's time has run out. Draw places every unfinished item at its point and angle.
 */
#include "progression/cups/FlyByPathEffect.h"

#include "core/xml/ElementReader.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderScopes.h"
#include "engine/resources/ResourceManager.h"

namespace {

// Units of travel per frame of an animated item.
constexpr float STEP_DISTANCE = 10.0f;
// A group releases at most this many items: the count comes from screen data.
constexpr int MAX_ITEMS = 1000;

}  // namespace

FlyByPathEffect::FlyByPathEffect(const ElementReader& reader) { Read(reader); }

FlyByPathEffect::FlyByPathEffect(const ObjectWeakPointer<XmlElement>& xe) { Read(ElementReader(xe)); }

void FlyByPathEffect::Read(const ElementReader& reader) {
    _time = reader.GetFloat("time");
    const ElementReader paths = reader.GetChild("paths");
    const std::vector<ElementReader> pieces = paths.GetChildren("path");
    if (pieces.empty() && paths) paths.GetChild("path", "pathPiece != NULL");
    // Pieces are keyed by "n"; a second path with the same n replaces the first.
    for (const ElementReader& piece : pieces) _pieces[piece.GetInt("n")] = FlyByPathPiece::Read(piece);

    const std::vector<ElementReader> groups = reader.GetChildren("itemsGroup");
    if (groups.empty()) reader.GetChild("itemsGroup", "itemsGroup != NULL");
    for (const ElementReader& groupReader : groups) {
        Group group;
        if (groupReader.Has("textureId")) {
            group.texture = UsingPointer<Texture>(resourceManager.GetTexture(groupReader.GetString("textureId")));
        } else {
            group.animation = resourceManager.UseAnimation(groupReader.GetString("animationId"));
        }
        const int count = groupReader.GetIntInRange("count", 0, MAX_ITEMS);
        const float deltaTime = groupReader.GetFloat("deltaTime");
        const float pause = groupReader.GetFloatOrDef("pause", 0.0f);
        const FPoint start(groupReader.GetFloatOrDef("xS", 0.0f), groupReader.GetFloatOrDef("yS", 0.0f));
        const float startAngle = groupReader.GetFloatOrDef("angleS", 0.0f);
        const std::vector<ElementReader> keys = groupReader.GetChildren("pathKey");
        if (keys.empty()) groupReader.GetChild("pathKey", "pathKey != NULL");
        for (const ElementReader& keyReader : keys) {
            PathKey key;
            key.n = keyReader.GetInt("n");
            key.startTime = keyReader.GetFloat("startTime");
            key.finishTime = keyReader.GetFloat("finishTime");
            key.notRecalc = keyReader.GetBoolOrDef("notRecalc", false);
            // A key of no piece would leave its items nowhere to go: it is left out.
            if (FindPiece(key.n) == nullptr) {
                keyReader.ReportFault("n", "_pieces.count(n) > 0");
                continue;
            }
            group.keys.push_back(key);
        }
        for (int i = 0; i < count; ++i) {
            Item item;
            item.position = start;
            item.previousPosition = start;
            item.angle = AngleFollower(startAngle);
            // Items are released in turn: with deltaTime 0.2 and pause 0.5, item 0 starts at -0.5
            // and item 2 at -0.9, so item 2 first moves after 0.9 s of updates.
            item.t = -(static_cast<float>(i) * deltaTime) - pause;
            group.items.push_back(item);
        }
        _groups.push_back(std::move(group));
    }
}

// Returns null for an unknown n. Read keeps only keys whose piece exists, so UpdateItem uses the
// result without a check.
FlyByPathPiece* FlyByPathEffect::FindPiece(int n) {
    auto found = _pieces.find(n);
    return found == _pieces.end() ? nullptr : &found->second;
}

void FlyByPathEffect::Update(float dt) {
    _elapsed += dt;
    for (Group& group : _groups) {
        // Items go in index order, so item 0 sets a new pieceStartTime before the later items of
        // its group copy it in the same update.
        for (size_t i = 0; i < group.items.size(); ++i) UpdateItem(group, i, dt);
    }
}

void FlyByPathEffect::UpdateItem(Group& group, size_t index, float dt) {
    Item& item = group.items[index];
    item.t += dt;
    // Once the effect's time has run out, each item not yet on the exit key (key 0) restarts there
    // with t 0, including items not yet released; it moves from the next update on. An item that
    // returns early below loses alpha at 2 per second, while a moving item is set back to 1.
    if (_elapsed >= _time) {
        if (item.keyIndex != 0) {
            item.keyIndex = 0;
            item.t = 0.0f;
        }
        item.alpha = std::max(item.alpha - 2.0f * dt, 0.0f);
    }
    if (item.t <= 0.0f || item.finished) return;
    // This covers a group whose only key is the exit, or that has no key at all: its items end at
    // once, since they start at key 1.
    if (item.keyIndex >= group.keys.size()) {
        item.finished = true;
        return;
    }

    const PathKey* key = &group.keys[item.keyIndex];
    FlyByPathPiece* piece = FindPiece(key->n);
    // The key's length in seconds: timeMul 0.5, finishTime 1 and time 4 give 2 s.
    const float duration = piece->timeMul * key->finishTime * _time;
    if (item.t >= duration) {
        if (item.keyIndex == 0) {
            item.finished = true;
        } else {
            const bool notRecalc = key->notRecalc;
            // The overshoot carries into the next piece. With notRecalc the time is kept as it
            // was, so the item enters the next piece at the same t.
            if (!notRecalc) item.t -= duration;
            ++item.keyIndex;
            // The items of a group share the moment their piece began (the first item's), so a
            // forming star grows alike for all of them.
            item.pieceStartTime = index == 0 ? _elapsed - 0.00001f : group.items[0].pieceStartTime;
            if (item.keyIndex >= group.keys.size()) {
                item.alpha = 0.0f;
                item.finished = true;
            } else {
                key = &group.keys[item.keyIndex];
                piece = FindPiece(key->n);
                // The new piece starts part way in: startTime 0.25 on a piece with timeMul 1 and
                // time 4 adds 1 s.
                if (!notRecalc) item.t += piece->timeMul * key->startTime * _time;
            }
        }
    }
    if (item.finished) return;

    item.previousPosition = item.position;
    const float span = piece->timeMul * _time;
    // u runs from 0 to 1 over one pass of the piece, measured by timeMul alone and not by the
    // key's finishTime; with timeMul 0.5, time 4 and t 1, u is 0.5.
    const float u = span != 0.0f ? item.t / span : 0.0f;
    // s reaches 1 a third of the effect's time after the piece began (1.33 s for time 4); with
    // time 0 it is 1 at once.
    const float s = _time != 0.0f ? (_elapsed - item.pieceStartTime) / _time * 3.0f : 1.0f;
    item.position = piece->GetPoint(u, s, item.position);
    item.angle.Follow(piece->GetDirection(item.position, u));
    item.alpha = 1.0f;

    if (group.animation != nullptr) {
        item.distance += item.position.Distance(item.previousPosition);
        // The frame advances once per 10 units travelled. The leftover distance is dropped, and an
        // animation with no frames stays at frame 0.
        if (item.distance >= STEP_DISTANCE) {
            const int frames = group.animation->GetFramesCount();
            item.frame = frames > 0 ? (item.frame + 1) % frames : 0;
            item.distance = 0.0f;
        }
    }
}

void FlyByPathEffect::Draw() {
    for (Group& group : _groups) {
        for (const Item& item : group.items) {
            if (item.finished) continue;
            // The scopes restore alpha and the matrix at the end of each item, also when a missing
            // frame skips the drawing.
            AlphaScope alpha(Render::device, item.alpha);
            MatrixScope matrix(Render::device);
            Render::device.Translate(item.position.GetX(), item.position.GetY(), 0.0f);
            Render::device.Rotate(Vector3(0.0f, 0.0f, 1.0f), item.angle.GetAngle());
            // The picture is centred on the item's point and turned by its angle about the z axis.
            if (group.texture != nullptr) {
                const Rect r = group.texture->GetRectangle();
                group.texture->Draw(Point(-r.width / 2, -r.height / 2));
            } else if (group.animation != nullptr) {
                UsingPointer<Texture> frame = group.animation->GetFrame(item.frame);
                if (frame == nullptr) continue;
                // The animations are drawn facing the other way, a little smaller.
                Render::device.Rotate(Vector3(0.0f, 1.0f, 0.0f), 180.0f);
                Render::device.ScaleUniform(0.7f);
                const Rect r = frame->GetRectangle();
                frame->Draw(Point(-r.width / 2, -r.height / 2));
            }
        }
    }
}

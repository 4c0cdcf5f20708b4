#include "hiddenobject/model/ISpyItem.h"

#include "animation/particles/EffectLibrary.h"
#include "animation/particles/ParticleEffect.h"
#include "core/convert/Int.h"
#include "core/math/Math.h"
#include "core/report/ReportError.h"
#include "core/storage/GameplayConst.h"
#include "core/xml/ElementReader.h"
#include "engine/lua/ScriptMap.h"
#include "engine/textures/Texture.h"
#include "hiddenobject/levels/LevelResourceManager.h"
#include "hiddenobject/model/ISpyItemCommon.h"
#include "hiddenobject/model/LevelMode.h"

#include <algorithm>
#include <cmath>

namespace {

// Degrees to radians as the level's geometry has always turned them.
constexpr float kDegreesToRadians = 3.1415925f * 0.0055555557f;

}  // namespace

ISpyItem::ISpyItem(
    const ElementReader& item, const ObjectSmartPointer<ISpyItemCommon>& common, const std::string& levelFile)
    : itemCommon(common), clickRadius(GameplayConst::GetInt("ItemClickRadius")) {
    const std::string name = item.GetName();
    if (name == "picture") {
        kind = PICTURE;
    } else if (name == "effect") {
        kind = EFFECT;
    } else {
        REPORT_ERROR("Unknown item type \"" + name + "\"");
        _isValid = false;
        return;
    }
    position = FPoint(item.GetFloat("x"), item.GetFloat("y"));
    angle = item.GetFloat("angle");
    _xZoom = item.GetFloat("xZoom");
    _yZoom = item.GetFloat("yZoom");
    _bEnabled = item.GetBoolOrDef("enabled", false);
    _doShow = item.GetBoolOrDef("visible", true);
    const ElementReader attributes = item.FindChild("attributes");
    _isHint = attributes && attributes.Has("hint");
    if (_bEnabled) CHECK_AS(_doShow, "_doShow");
    if (_isHint) {
        _doShow = false;
        _bEnabled = false;
    }
    color = item.GetColor("color");
    color.alpha = static_cast<uint8_t>(item.GetInt("alpha"));
    if (color.alpha == 0) _doShow = false;
    if (kind == PICTURE) {
        group = item.GetStringOrDef("group", "");
        _objectId = item.GetString("objectId");
        if (group.empty()) group = item.GetStringOrDef("name", "");
        if (group.empty()) group = _objectId;
        ObjectSmartPointer<Texture> picture = levelResourceManager.GetTexture(levelFile, item.GetString("textureId"));
        if (picture == NULL) {
            _isValid = false;  // reported by the texture keeper
            return;
        }
        texture = picture;
        const Rect rectangle = picture->GetRectangle();
        halfWidth = rectangle.width / 2;
        halfHeight = rectangle.height / 2;
    } else {
        effectName = item.GetString("effectName");
        // Only a picture can be clicked: an enabled effect would become a target no click finds,
        // and its level could not be won. It is reported and kept as scenery.
        if (_bEnabled) {
            item.ReportFault("enabled", "kind == PICTURE || !_bEnabled");
            _bEnabled = false;
        }
        useAddPeriod = item.GetBoolOrDef("useAddPeriod", false);
        addPeriod = item.GetFloatOrDef("addPeriod", 0.0f);
        variation = item.GetFloatOrDef("variation", 0.0f);
        if (useAddPeriod && effectLibrary.GetEffect(effectName).IsInfinite())
            REPORT_ERROR("Эффект \"" + effectName + "\" должен быть умирающим");
        ScheduleEffect();
    }
    if (_isHint) CHECK_AS(Int::Parse(_objectId) != 0, "Int::Parse(_objectId)");
    if ((IsSubmersion() || IsDiver()) && _bEnabled && !_isHint) {
        _isVisibilityAccessable = true;
        visibility = CallLuaFunction<float>("GetVisibilityOfObject", _objectId);
    }
    // A zero scale would divide by zero wherever the item is hit or drawn: the item is left out.
    const bool xScaled = CHECK_AS(_xZoom != 0, "_xZoom != 0");
    const bool yScaled = CHECK_AS(_yZoom != 0, "_yZoom != 0");
    if (!xScaled || !yScaled) {
        _isValid = false;
        return;
    }
    if (_bEnabled && !_isHint && kind == PICTURE) {
        const Rect rectangle = texture->GetRectangle();
        ComputeShineDistances(rectangle.width, rectangle.height);
    }
    shineRotation.addKey(0.0f, 0.0f);
    shineRotation.addKey(1.0f, 0.0f);
    shineRotation.CalculateGradient(false);
    const float scaleKeys[][2] = {{0, 1}, {0.1f, 1}, {0.3f, 1.1f}, {0.5f, 1}, {0.7f, 1.1f}, {0.9f, 1}, {1, 1}};
    for (const auto& key : scaleKeys) shineScale.addKey(key[0], key[1]);
    shineScale.CalculateGradient(false);
}

ISpyItem::~ISpyItem() = default;

void ISpyItem::ComputeShineDistances(int width, int height) {
    const FPoint corners[4] = {FPoint(0.0f, 0.0f), FPoint(static_cast<float>(width - 1), 0.0f),
        FPoint(0.0f, static_cast<float>(height - 1)),
        FPoint(static_cast<float>(width - 1), static_cast<float>(height - 1))};
    const FPoint half(static_cast<float>(halfWidth), static_cast<float>(halfHeight));
    for (int i = 0; i < 4; ++i) {
        FPoint p = (corners[i] - half).Rotated(angle * kDegreesToRadians);
        p = FPoint(p.GetX() * _xZoom, p.GetY() * _yZoom);
        const float x = static_cast<float>(Math::round(p.GetX()));
        const float y = static_cast<float>(Math::round(p.GetY()));
        // The distance from the line y = x + 1000, along which the shine sweeps.
        const float dx = x - (x + y - 1000.0f) / 2.0f;
        const float dy = y - (x + y + 1000.0f) / 2.0f;
        shineDistances[i] = std::sqrt(dx * dx + dy * dy);
    }
    _shineDistMax = *std::max_element(shineDistances, shineDistances + 4);
    _shineDistMin = *std::min_element(shineDistances, shineDistances + 4);
    CHECK_AS(_shineDistMax > _shineDistMin, "_shineDistMax > _shineDistMin");
}

void ISpyItem::SetWanted(int index) {
    ASSERT(_bEnabled);
    wanted = true;
    targetIndex = index;
}

void ISpyItem::ShowHint() {
    ASSERT(_isHint);
    wanted = true;
    _doShow = true;
}

float ISpyItem::GetVisibility() const {
    ASSERT(_isVisibilityAccessable);
    return visibility;
}

void ISpyItem::ScheduleEffect() {
    if (!useAddPeriod) {
        ownEffects.AddEffect(effectName, 0.0f, 0.0f);
        return;
    }
    const float low = std::max(0.0f, addPeriod - variation);
    const float high = std::max(0.0f, addPeriod + variation);
    if (low == 0.0f && high == 0.0f) {
        useAddPeriod = false;
        return;
    }
    nextEffectTime = Math::randomRange(low, high);
}

/*
 * Draws the loading screen's progress bar from three pictures: a start cap, a stretched body and
 * an end cap. The bar's length comes either from a fixed fill value in the element or from how
 * many times the bar was updated while the application was loading, set against the highest count
 * stored under a global int in permanent storage. Each update that passes the stored count raises
 * it, so the stored count only grows. Draw puts the caps at both ends with the body between, or,
 * when the length is shorter than both caps together, a left part of the start and a right part of
 * the end.
 */
#include "progression/startup/StartupProgressControl.h"

#include "core/storage/PermanentStorage.h"
#include "core/report/ReportError.h"
#include "core/xml/ElementReader.h"
#include "engine/textures/RectangleTexture.h"
#include "engine/render/RenderDevice.h"
#include "engine/resources/ResourceManager.h"
#include "engine/window/ApplicationHooks.h"

#include <cmath>

namespace {

// Raised by each constructor and lowered by the destructor, so it counts the bars alive now.
int startupProgressLiveCount = 0;

// A missing texture counts as width 0, so it adds nothing to the full length.
int Width(const RectangleTexture* texture) { return texture ? texture->_width : 0; }

void DrawPiece(RectangleTexture* texture, const Rect& r, float uMax) {
    if (!texture || r.width <= 0) return;
    Render::device.BindTexture(*texture);
    // The image may sit in a larger hardware texture; e.g. 100 of 128 pixels gives u up to
    // 0.78125, so the padding never shows. A zero hardware size falls back to the whole texture.
    const float uScale = texture->_hwWidth > 0 ? static_cast<float>(texture->_width) / texture->_hwWidth : 1.0f;
    const float vScale = texture->_hwHeight > 0 ? static_cast<float>(texture->_height) / texture->_hwHeight : 1.0f;
    Render::device.DrawTexturedRect(r.x, r.y, r.width, r.height, uMax * uScale, vScale);
}

}  // namespace

// The flag defaults to false, so without it the game's count is used.
std::string StartupProgressControl::CountVariableName() {
    return PermanentStorage::GetGlobalBoolOrDef("temp:ScreensaverMode", false)
               ? "Number of UpdateLoadScreen calls in screensaver"
               : "Number of UpdateLoadScreen calls in game";
}

StartupProgressControlData StartupProgressControlData::Read(const ElementReader& reader) {
    StartupProgressControlData data;
    const ElementReader textures = reader.GetChild("texture", "textures != NULL");
    data.hasTextures = static_cast<bool>(textures);
    data.start = textures.GetString("start");
    data.end = textures.GetString("end");
    data.body = textures.GetString("body");
    data.hasValue = reader.Has("value");
    // The default 0 alone cannot tell a missing value from a value of 0, hence hasValue.
    data.value = reader.GetFloatOrDef("value", 0.0f);
    return data;
}

StartupProgressControl::StartupProgressControl(
    const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
    : MouseTransparentControl(parent, xe), _countName(CountVariableName()) {
    ++startupProgressLiveCount;
    // With no element there are no textures and the full length stays 0, so Draw returns before
    // drawing anything.
    if (xe == NULL) return;
    const StartupProgressControlData data = StartupProgressControlData::Read(ElementReader(xe));
    if (data.hasTextures) {
        _start = resourceManager.GetResource(data.start);
        _end = resourceManager.GetResource(data.end);
        _body = resourceManager.GetResource(data.body);
    }
    _fullLength = Width(_start) + Width(_end) + Width(_body);
    _hasValue = data.hasValue;
    _value = data.value;
}

StartupProgressControl::~StartupProgressControl() { --startupProgressLiveCount; }

int StartupProgressControl::GetLiveCount() { return startupProgressLiveCount; }

int StartupProgressControl::StoredCount() const { return PermanentStorage::GetGlobalIntOrDef(_countName, 1); }

void StartupProgressControl::Update(float) {
    // Only the start file's own steps measure the loading. A bar that stays on the screen after
    // its start file stopped (a script error) would otherwise count every frame of the session
    // into the next start's 100 % mark.
    const ApplicationHooks* application = GetApplicationHooks();
    if (!application || !application->IsLoading()) return;
    ASSERT(_updateCount >= 0);
    ++_updateCount;
    ASSERT(_updateCount > 0);
    // The stored count is only ever raised, so after an update the count never exceeds it and the
    // bar never draws past its full length.
    if (_updateCount > StoredCount()) PermanentStorage::SetGlobalInt(_countName, _updateCount);
}

int StartupProgressControl::GetLength() const {
    // E.g. full length 200 and value 0.375 give 75.
    if (_hasValue) return static_cast<int>(std::lround(_fullLength * _value));
    const int stored = StoredCount();
    // A stored count of 0 or less shows the bar full.
    if (stored <= 0) return _fullLength;
    // The product is taken in long long so that it cannot overflow; e.g. full length 200, 30
    // updates and a stored count of 120 give 50.
    return static_cast<int>(static_cast<long long>(_fullLength) * _updateCount / stored);
}

void StartupProgressControl::Draw() {
    const int length = GetLength();
    if (length <= 0) return;
    const Point at = GetScreenPos();
    const int startWidth = Width(_start), endWidth = Width(_end);
    const int height = _body ? _body->_height : (_start ? _start->_height : 0);
    // When both caps are width 0 this branch takes every positive length, so the division below
    // never divides by zero.
    if (length >= startWidth + endWidth) {
        DrawPiece(_start, Rect(at.x, at.y, startWidth, _start ? _start->_height : 0), 1.0f);
        DrawPiece(_body, Rect(at.x + startWidth, at.y, length - startWidth - endWidth, height), 1.0f);
        DrawPiece(_end, Rect(at.x + length - endWidth, at.y, endWidth, _end ? _end->_height : 0), 1.0f);
        return;
    }
    // Too short for both ends: the left part of the start and the right part of the end.
    const int k = static_cast<int>(std::lround(static_cast<double>(length) * startWidth / (startWidth + endWidth)));
    // A uMax of k / startWidth keeps the start's left part unsqueezed; in the example 10 / 20 =
    // 0.5.
    if (_start && k > 0) DrawPiece(_start, Rect(at.x, at.y, k, _start->_height), static_cast<float>(k) / startWidth);
    if (_end && length - k > 0) {
        // The end's right part: texture coordinates from (1 - part) to 1.
        const float part = static_cast<float>(length - k) / endWidth;
        const float uScale = _end->_hwWidth > 0 ? static_cast<float>(_end->_width) / _end->_hwWidth : 1.0f;
        const float vScale = _end->_hwHeight > 0 ? static_cast<float>(_end->_height) / _end->_hwHeight : 1.0f;
        Render::device.BindTexture(*_end);
        Render::device.DrawTexturedRect(
            Rect(at.x + k, at.y, length - k, _end->_height), (1.0f - part) * uScale, uScale, 0.0f, vScale);
    }
}

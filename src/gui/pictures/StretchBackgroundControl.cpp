#include "gui/pictures/StretchBackgroundControl.h"

#include "core/math/Rect.h"
#include "core/xml/ElementReader.h"
#include "engine/render/FloatRect.h"
#include "gui/pictures/PictureLookup.h"

#include <algorithm>
#include <cstdint>

StretchBackgroundControl::StretchBackgroundControl(
    const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
    : MouseTransparentControl(parent, xe), MessageReceiver(xe) {
    const ElementReader texture = ElementReader(xe).GetChild("texture");
    _texture = LookUpTexture(texture, "id", texture.GetString("id"));
}

namespace {
constexpr int kWidth = 800, kHeight = 600;
}

void StretchBackgroundControl::Draw() {
    if (_texture != NULL) _texture->DrawRect(Rect(0, 0, kWidth, kHeight), FloatRect::Whole());
}

void StretchBackgroundControl::DrawOutside(const Rect& cover) {
    if (_texture == NULL) return;
    // The cover cut to the screen; one that misses it leaves the whole picture to draw.
    const int left = std::max(cover.x, 0), top = std::max(cover.y, 0);
    const int right = int(std::min<int64_t>(int64_t(cover.x) + cover.width, kWidth));
    const int bottom = int(std::min<int64_t>(int64_t(cover.y) + cover.height, kHeight));
    if (left >= right || top >= bottom) {
        Draw();
        return;
    }
    // Each part of the screen shows the same part of the picture as the whole draw would.
    auto part = [this](int x0, int y0, int x1, int y1) {
        if (x0 >= x1 || y0 >= y1) return;
        _texture->DrawRect(Rect(x0, y0, x1 - x0, y1 - y0),
            FloatRect(float(x0) / kWidth, float(x1) / kWidth, float(y0) / kHeight, float(y1) / kHeight));
    };
    part(0, 0, kWidth, top);
    part(0, bottom, kWidth, kHeight);
    part(0, top, left, bottom);
    part(right, top, kWidth, bottom);
}

/*
 * Columns of rising bubbles. BubblesData::Read parses the description. The constructor builds one
 * column per emitter and prefills each as if it had long been running. Update moves each bubble by
 * its own speed, drops those past the height and adds one at y 0 whenever a column's pause runs
 * out. Draw spreads the columns over the width, sways each bubble with the sine of its y and
 * scales it by a spline sampled at its share of the height.
 */
#include "aquarium/decorations/BubblesBackGround.h"

#include "core/math/Math.h"
#include "core/report/ReportContext.h"
#include "core/report/ReportError.h"
#include "core/xml/ElementReader.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderScopes.h"
#include "engine/resources/ResourceManager.h"

#include <algorithm>
#include <cmath>

BubblesData BubblesData::Read(const ElementReader& reader) {
    BubblesData data;
    const ElementReader description = reader.GetChild("description");
    data.textureId = description.GetString("textureId");
    data.width = description.GetSize("width");
    data.height = description.GetSize("height");
    data.minPause = description.GetFloat("minPause");
    data.maxPause = description.GetFloat("maxPause");
    data.minSpeed = description.GetFloat("minSpeed");
    data.maxSpeed = description.GetFloat("maxSpeed");
    data.amplitude = description.GetFloat("amplitude");
    data.period = description.GetFloat("period");
    data.emitters = description.GetIntInRange("emitters", 0, BubblesData::MAX_EMITTERS);
    const std::string blend = description.GetString("blendMode");
    // An unknown name is reported and an empty one is not. Either way, Draw then leaves the
    // device's blend mode as it is.
    data.hasBlendMode = true;
    if (blend == "add") {
        data.blendMode = BlendMode::Add;
    } else if (blend == "alpha") {
        data.blendMode = BlendMode::Alpha;
    } else if (blend == "multiply") {
        data.blendMode = BlendMode::Multiply;
    } else {
        data.hasBlendMode = false;
        if (!blend.empty()) description.ReportFault("blendMode", "false");
    }
    // Each range becomes one size key for every bubble, so all bubbles share the key count. With
    // no ranges, Draw shows nothing.
    for (const ElementReader& range : reader.GetChild("scale").GetChildren("range"))
        data.scale.push_back({range.GetFloat("min"), range.GetFloat("max")});
    return data;
}

BubblesBackGround::BubblesBackGround(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
    : MouseTransparentControl(parent, xe), _data(BubblesData::Read(ElementReader(xe))) {
    const ElementReader reader(xe);
    if (!_data.textureId.empty()) _texture = UsingPointer<Texture>(resourceManager.GetTexture(_data.textureId));
    _columns.resize(size_t(std::max(_data.emitters, 0)));
    for (Column& column : _columns) Fill(column, reader);
}

BubblesBackGround::Bubble BubblesBackGround::NewBubble(float y) const {
    Bubble bubble{y, Math::randomRange(_data.minSpeed, _data.maxSpeed), {}};
    for (const BubblesData::Range& range : _data.scale) bubble.size.addKey(Math::randomRange(range.min, range.max));
    bubble.size.CalculateGradient(false);
    return bubble;
}

float BubblesBackGround::NewPause() const { return Math::randomRange(_data.minPause, _data.maxPause); }

// The loop advances the column one pause at a time, adding a bubble at y 0, until the oldest
// bubble would pass the height within the current pause. With every speed 50, every pause 1 and a
// height of 200, it stops with bubbles at 150, 100, 50 and 0.
void BubblesBackGround::Fill(Column& column, const ElementReader& reader) {
    column.bubbles.push_back(NewBubble(0));
    column.pause = NewPause();
    const float height = float(_data.height);
    while (column.bubbles.front().y + column.bubbles.front().speed * column.pause < height) {
        // A bubble that does not rise, or a column that never pauses, would never fill it.
        if (!(column.bubbles.front().speed * column.pause > 0)) {
            // The flag makes this one report per control, not one per column.
            if (!_fillReported) {
                const ElementReader description = reader.FindChild("description");
                ReportContext where([&description] {
                    return description.DescribeLocation("bubbles must rise and pause (speeds and pauses above 0)");
                });
                REPORT_ERROR("A column of bubbles cannot fill");
                _fillReported = true;
            }
            break;
        }
        // Bubbles that barely rise or pause would fill a tall column with millions of them.
        if (column.bubbles.size() >= BubblesData::MAX_BUBBLES) {
            if (!_crowdReported) {
                const ElementReader description = reader.FindChild("description");
                description.ReportFault("minPause", "a column holds at most 256 bubbles");
                _crowdReported = true;
            }
            break;
        }
        for (Bubble& bubble : column.bubbles) bubble.y += column.pause * bubble.speed;
        column.bubbles.push_back(NewBubble(0));
        column.pause = NewPause();
    }
    // A random share of up to minPause moves each column forward, so the columns do not start in
    // step.
    const float r = Math::randomRange(0, _data.minPause);
    for (Bubble& bubble : column.bubbles) bubble.y += r * bubble.speed;
    column.pause -= r;
}

void BubblesBackGround::Update(float dt) {
    dt = std::min(dt, 0.1f);
    const float height = float(_data.height);
    for (Column& column : _columns) {
        for (Bubble& bubble : column.bubbles) bubble.y += dt * bubble.speed;
        column.bubbles.erase(std::remove_if(column.bubbles.begin(), column.bubbles.end(),
                                 [height](const Bubble& bubble) { return bubble.y > height; }),
            column.bubbles.end());
        column.pause -= dt;
        if (column.pause < 0) {
            // A full column lets this one go by.
            if (column.bubbles.size() < BubblesData::MAX_BUBBLES) {
                Bubble bubble = NewBubble(0);
                // Where it has got since it was due.
                bubble.y = -column.pause * bubble.speed;
                column.bubbles.push_back(std::move(bubble));
            }
            // Adding to the overrun rather than replacing it keeps the spawn rhythm from drifting.
            // A pause of -0.02 s gives the new bubble y 1 at speed 50 and shortens the next pause
            // by 0.02 s.
            column.pause += NewPause();
        }
    }
}

float BubblesBackGround::ColumnX(int column) const {
    // One column stands at x 0 (the spread over width would divide 0 by 0).
    if (_data.emitters < 2) return 0.0f;
    // A width of 400 with 5 emitters puts the columns at 0, 100, 200, 300 and 400.
    return float(_data.width) * float(column) / float(_data.emitters - 1);
}

void BubblesBackGround::Draw() {
    if (_texture == NULL || _data.scale.empty()) return;
    RenderDevice& device = Render::device;
    std::unique_ptr<BlendScope> blend;
    // The scope is held in a pointer so that it exists only when a mode was read, and lasts to the
    // end of Draw.
    if (_data.hasBlendMode) blend = std::make_unique<BlendScope>(device, _data.blendMode);
    MatrixScope control(device);
    const Point at = GetScreenPos();
    device.Translate(float(at.x), float(at.y), 0);
    const Rect size = _texture->GetRectangle();
    const float height = float(_data.height);
    for (size_t i = 0; i < _columns.size(); ++i) {
        const float x0 = ColumnX(int(i));
        for (const Bubble& bubble : _columns[i].bubbles) {
            MatrixScope one(device);
            // With a period of 20, a bubble at y 31.4 sits about a full amplitude to the right,
            // since sin(1.57) is near 1.
            const float x = x0 + std::sin(bubble.y / _data.period) * _data.amplitude;
            device.Translate(x, bubble.y, 0);
            // Size is sampled from 0 at y 0 to 1 at the height; a zero height samples 0 instead of
            // dividing by it.
            device.ScaleUniform(bubble.size.getGlobalFrame(height > 0 ? bubble.y / height : 0.0f));
            // This comes after the scale, so the texture is centred on the bubble and scales about
            // its centre.
            device.Translate(-float(size.width) / 2, -float(size.height) / 2, 0);
            _texture->Draw(Point(0, 0));
        }
    }
}

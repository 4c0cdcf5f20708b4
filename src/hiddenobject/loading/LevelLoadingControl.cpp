/*
 * Runs the level-loading screen through its states on _stageTimer. Opening counts the timer down
 * from firstStageTime + timeIn to firstStageTime while the background mesh fades in and the mask
 * shrinks; it then posts "Load level start" and waits, and Update does nothing while waiting.
 * After "animate" the timer counts back up: the mesh ripples, the bubbles move, the gauge slides
 * and the mask grows. Past firstStageTime + timeIn the screen posts "Load level done" and
 * finishes. Draw derives one fade value p from the same timer, and a child missing from the
 * element leaves its part empty and undrawn.
 */
#include "hiddenobject/loading/LevelLoadingControl.h"

#include "core/math/Math.h"
#include "core/messages/MessageServer.h"
#include "core/report/ReportError.h"
#include "core/xml/ElementReader.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderScopes.h"
#include "engine/resources/ResourceManager.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

UsingPointer<Texture> TextureOf(const ElementReader& reader, const char* attribute) {
    const std::string id = reader.GetString(attribute);
    if (id.empty()) return nullptr;
    return UsingPointer<Texture>(resourceManager.GetTexture(id));
}

void DrawCentredAt(const UsingPointer<Texture>& texture, const FPoint& at) {
    if (texture == nullptr) return;
    const Rect r = texture->GetRectangle();
    texture->DrawAt(at - FPoint(static_cast<float>(r.width) / 2.0f, static_cast<float>(r.height) / 2.0f));
}

}  // namespace

LevelLoadingControl::LevelLoadingControl(
    const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
    : MouseTransparentControl(parent, xe), MessageReceiver(xe) {
    const ElementReader reader(xe);
    _gauge.Read(reader.GetChild("progress"));

    const ElementReader background = reader.GetChild("background");
    _firstStageTime = background.GetFloat("firstStageTime");
    _timeIn = background.GetFloat("timeIn");
    // timeIn divides the timer in Update and Draw, so a value not above 0 is reported and replaced
    // by 1.
    if (!CHECK_AS(_timeIn > 0.0f, "timeIn > 0")) _timeIn = 1.0f;
    const int rows = std::max(background.GetInt("rows"), 1);
    const int cols = std::max(background.GetInt("cols"), 1);
    const UsingPointer<Texture> picture = background ? TextureOf(background, "textureId") : nullptr;
    if (picture != nullptr) {
        _background = ObjectSmartPointer<TextureMesh>(new TextureMesh(picture, cols, rows, 1.0f, 1.0f));
        const int columns = _background->GetColumns();
        const int meshRows = _background->GetRows();
        // There is one phase per grid node, indexed j * (columns + 1) + i. Only nodes at least two
        // in from every edge get a random phase and move. A mesh of 8 columns and 8 rows moves
        // nodes 2..6 each way, 25 in all; the others stay on the grid.
        _phases.assign(static_cast<size_t>((columns + 1) * (meshRows + 1)), 0.0f);
        const FPoint center = Center();
        for (int i = 2; i <= columns - 2; ++i) {
            for (int j = 2; j <= meshRows - 2; ++j) {
                const float phase = Math::randomRange(0.0f, 1.0f);
                _phases[static_cast<size_t>(j * (columns + 1) + i)] = phase;
                const FPoint grid = _background->GetGridPoint(i, j);
                const FPoint away = grid - center;
                const float distance = away.Length();
                // Each inner node is pushed straight away from the centre by 30 * sin(PI * phase),
                // which is 0 to 30 pixels. A node within 1 of the centre is left in place instead
                // of being divided by a near-zero distance.
                if (distance > 1.0f)
                    _background->GetPosition(i, j) = grid + away * (30.0f * std::sin(Math::PI * phase) / distance);
            }
        }
    }
    // Starting at firstStageTime + timeIn makes Draw's p equal 0, so the screen begins invisible.
    _stageTimer = _firstStageTime + _timeIn;

    const ElementReader mask = reader.GetChild("maska");
    if (mask) {
        _mask = TextureOf(mask, "textureId");
        _secondMask = TextureOf(mask, "maskId");
        _maskPosition = mask.GetPoint();
    }
    // The mask factor starts at timeIn and falls by dt until the opening ends near 0; DrawMask
    // squares it.
    _maskFactor = _timeIn;

    const ElementReader bubbles = reader.GetChild("bubbles");
    if (bubbles) {
        _bubble = TextureOf(bubbles, "textureId");
        _xAmplitude = bubbles.GetFloat("xAmplitude");
        _ySpeed = bubbles.GetFloat("ySpeed");
        std::vector<ElementReader> places = bubbles.GetChildren("pos");
        if (places.size() > kMaxBubbles) {
            REPORT_ERROR(bubbles.DescribeLocation("holds more bubbles than the loading screen draws; the first " +
                                                  std::to_string(kMaxBubbles) + " are kept"));
            places.resize(kMaxBubbles);
        }
        for (const ElementReader& place : places) {
            Bubble bubble;
            bubble.phase = Math::randomRange(0.0f, 1.0f);
            const float x = place.GetFloat("x");
            bubble.position = FPoint(x, place.GetFloat("y"));
            // baseX is chosen so that Update's sway formula, baseX + sin(PI * phase) * xAmplitude,
            // starts from the file's x.
            bubble.baseX = x - std::sin(Math::PI * bubble.phase) * _xAmplitude;
            bubble.speed = _ySpeed * Math::randomRange(0.8f, 1.2f);
            bubble.size = place.GetFloat("size");
            _bubbles.push_back(bubble);
        }
        const size_t n = _bubbles.size();
        // n / 2 random swaps mix the list, so the order in which the progress reveals bubbles does
        // not follow the file.
        for (size_t swap = 0; swap < n / 2; ++swap) {
            const size_t a = static_cast<size_t>(Math::randomInt(static_cast<int>(n)));
            const size_t b = static_cast<size_t>(Math::randomInt(static_cast<int>(n)));
            std::swap(_bubbles[a], _bubbles[b]);
        }
    }

    const ElementReader text = reader.GetChild("text");
    if (text) {
        _textPosition = text.GetPoint();
        _text = resourceManager.GetString(text.GetString("textResource"));
        _font = text.GetString("font");
    }
}

FPoint LevelLoadingControl::Center() const {
    const Rect r = _background->GetRectangle();
    return FPoint(static_cast<float>(r.width) / 2.0f, static_cast<float>(r.height) / 2.0f);
}

void LevelLoadingControl::AcceptMessage(std::string message) {
    // A finished screen stays finished: closing again would tell the scripts twice that the
    // level is done.
    if (message == "animate" && _state != FINISHED) _state = CLOSING;
}

// k runs from 1 to 0 while opening and from 0 to 1 while closing, and r = 300 * k. Nodes nearer
// the centre than r - 200 get alpha 0, nodes beyond r get 255, and the 200 pixels between ramp
// linearly. For example, r = 300 and d = 200 give (1 - 0.5) * 255, about 128. At k = 0 every node
// is opaque.
void LevelLoadingControl::SetNodeAlphas(float k) {
    if (_background == nullptr) return;
    const float r = 300.0f * Math::clamp(0.0f, 1.0f, k);
    const FPoint center = Center();
    for (int i = 0; i <= _background->GetColumns(); ++i) {
        for (int j = 0; j <= _background->GetRows(); ++j) {
            const float d = _background->GetGridPoint(i, j).Distance(center);
            unsigned char alpha = 255;
            if (d < r - 200.0f)
                alpha = 0;
            else if (d < r)
                alpha = static_cast<unsigned char>(Math::round((1.0f - (r - d) * 0.005f) * 255.0f));
            _background->GetAlpha(i, j) = alpha;
        }
    }
}

void LevelLoadingControl::Update(float dt) {
    if (_state == OPENING) {
        _stageTimer -= dt;
        if (_stageTimer > _firstStageTime) {
            SetNodeAlphas((_stageTimer - _firstStageTime) / _timeIn);
            _maskFactor -= dt;
        } else {
            SendMessage("post:lua:ISpyFunc", "Load level start");
            _state = WAITING;
        }
    } else if (_state == CLOSING) {
        for (Bubble& bubble : _bubbles) {
            // Each bubble sways about baseX with a 2-second period and moves its y by its own
            // speed per second.
            bubble.phase += dt;
            bubble.position = FPoint(bubble.baseX + std::sin(Math::PI * bubble.phase) * _xAmplitude,
                bubble.position.GetY() + bubble.speed * dt);
        }
        _stageTimer += dt;
        if (_background != nullptr) {
            const FPoint center = Center();
            const int columns = _background->GetColumns();
            for (int i = 2; i <= columns - 2; ++i) {
                for (int j = 2; j <= _background->GetRows() - 2; ++j) {
                    // The same inner nodes now ripple with half the push. Once phase passes 1 the
                    // sine turns negative and pulls them toward the centre.
                    float& phase = _phases[static_cast<size_t>(j * (columns + 1) + i)];
                    phase += dt;
                    const FPoint grid = _background->GetGridPoint(i, j);
                    const FPoint away = grid - center;
                    const float distance = away.Length();
                    if (distance > 1.0f)
                        _background->GetPosition(i, j) = grid + away * (15.0f * std::sin(Math::PI * phase) / distance);
                }
            }
        }
        // The gauge moves one dial height per second; without a dial it stays where it is.
        _gauge.MoveDown(_gauge.GetDialHeight() * dt);
        // The opening ended with the timer at or just below firstStageTime, so the fade and the
        // mask wait until the timer climbs back there.
        if (_stageTimer >= _firstStageTime) {
            _maskFactor += dt;
            SetNodeAlphas((_stageTimer - _firstStageTime) / _timeIn);
        }
        if (_stageTimer > _firstStageTime + _timeIn) {
            SendMessage("post:lua:ISpyFunc", "Load level done");
            _state = FINISHED;
        }
    }
}

// The last bubbles of the list show, and more of them as progress rises. With 10 bubbles, progress
// 0.3 gives first = round(7) = 7, so bubbles 7..9 are drawn. Progress 0 shows none and 1 shows
// all.
size_t LevelLoadingControl::GetFirstShownBubble() const {
    const float v = _gauge.GetProgress();
    const int first = Math::round(static_cast<float>(_bubbles.size()) * (1.0f - v));
    return static_cast<size_t>(std::max(0, std::min(first, static_cast<int>(_bubbles.size()))));
}

void LevelLoadingControl::Draw() {
    if (_state == FINISHED) return;
    RenderDevice& device = Render::device;
    // p is 0 with the timer at firstStageTime + timeIn and 1 at firstStageTime. The whole screen
    // is fully opaque from p = 1/3, and the text appears only above p = 2/3.
    const float p = Math::clamp(0.0f, 1.0f, 1.0f - (_stageTimer - _firstStageTime) / _timeIn);
    AlphaScope whole(device, std::min(3.0f * p, 1.0f));
    const Point at = GetScreenPos();
    MatrixScope matrix(device);
    device.Translate(static_cast<float>(at.x), static_cast<float>(at.y), 0.0f);
    if (_background != nullptr) _background->Draw();
    if (!_text.empty()) {
        AlphaScope alpha(device, Math::clamp(0.0f, 1.0f, 3.0f * p - 2.0f));
        device.SetCurrentFont(_font);
        device.PrintString(_textPosition, _text, 1.0f, 2, false);
    }
    _gauge.Draw();
    if (_bubble != nullptr) {
        for (size_t i = GetFirstShownBubble(); i < _bubbles.size(); ++i) {
            const Bubble& b = _bubbles[i];
            const float half = b.size / 2.0f;
            _bubble->DrawFloatRect(FloatRect(b.position.GetX() - half, b.position.GetX() + half,
                                       b.position.GetY() - half, b.position.GetY() + half),
                FloatRect::Whole());
        }
    }
    DrawMask(p);
}

// The masks are scaled about the mask position by 1 + 4 * m2 and placed at (0, -60 * m2) in the
// scaled frame. A factor of 0.5 gives scale 2 and place (0, -15). The second mask shares that
// place but fades with p.
void LevelLoadingControl::DrawMask(float p) {
    if (_mask == nullptr && _secondMask == nullptr) return;
    RenderDevice& device = Render::device;
    const float m2 = _maskFactor * _maskFactor;
    MatrixScope matrix(device);
    device.Translate(static_cast<float>(_maskPosition.x), static_cast<float>(_maskPosition.y), 0.0f);
    device.ScaleUniform(1.0f + 4.0f * m2);
    const FPoint place(0.0f, -60.0f * m2);
    DrawCentredAt(_mask, place);
    AlphaScope alpha(device, p);
    DrawCentredAt(_secondMask, place);
}

/*
 * Holds one speech bubble of the head: its text cut into lines, a panel mesh, a list of timed
 * mouth and brow steps, and optional buttons and a check box. PrepareLines fills the lines and the
 * bubble and rewinds the steps; Start does the same again with a new player name. Update fades the
 * bubble in and out through its mesh columns and advances the steps, raising a new-step flag that
 * the head reads and clears. Draw places, fades and scales the bubble, then prints the lines.
 */
#include "progression/head/HeadPhrase.h"

#include "aquarium/progress/PlayerProgress.h"
#include "core/report/ReportError.h"
#include "core/storage/PermanentStorage.h"
#include "core/xml/ElementReader.h"
#include "core/xml/ReadCoordinate.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderScopes.h"
#include "engine/resources/ResourceManager.h"
#include "engine/window/ComingChanges.h"
#include "gui/framework/Control.h"
#include "gui/text/TextCuter.h"
#include "progression/characters/DialogMessage.h"

#include <algorithm>

namespace {

const int LINE_WIDTH = 300;
const int MIN_BUBBLE_HEIGHT = 138;
const float APPEAR_TIME = 0.8f;
const float HIDE_TIME = 0.7f;

}  // namespace

HeadPhrase::HeadPhrase(const ElementReader& reader, const std::string& playerName) : _playerName(playerName) {
    _text = resourceManager.GetString(reader.GetChild("string").GetString("stringId"));
    const ElementReader params = reader.GetChild("textParams");
    _x = ReadCoordinate(params, "x");
    _y = ReadCoordinate(params, "y");
    _fontName = params.GetString("fontName");
    // The panel picture's id is the params' texture name with "_small" appended.
    if (params)
        _panelPicture = UsingPointer<Texture>(resourceManager.GetTexture(params.GetString("panelTexture") + "_small"));
    // Steps start at the first "lips" child: children before it are skipped, and every child after
    // it is read as a step.
    bool inQueue = false;
    for (const ElementReader& step : reader.GetChild("lipsqueue").GetChildren()) {
        inQueue = inQueue || step.GetName() == "lips";
        if (!inQueue) continue;
        HeadPhraseStep s;
        s.number = step.GetInt("number");
        s.time = step.GetFloat("time");
        s.eyebrow = step.GetIntOrDef("eyebrow", 0);
        _steps.push_back(s);
    }
    CHECK_AS(!_steps.empty(), "!lipsQueue.empty()");
    PrepareLines(_text);
}

HeadPhrase::~HeadPhrase() = default;

// Only the first "_username_" (10 characters) is replaced. The bubble height leaves one spare line
// but never drops below 138: with a 24-pixel font, 4 lines give 120 and so 138, while 6 lines give
// 168.
void HeadPhrase::PrepareLines(const std::string& text) {
    std::string named = text;
    const size_t at = named.find("_username_");
    if (at != std::string::npos) named.replace(at, 10, _playerName);
    _lines.clear();
    TextCuter::CutText(LINE_WIDTH, _fontName, named, _lines);
    const int fontHeight = _fontName.empty() ? 0 : Render::device.GetFontHeight(_fontName);
    _height = std::max(fontHeight * static_cast<int>(_lines.size() + 1), MIN_BUBBLE_HEIGHT);
    if (_panelPicture != nullptr) {
        // The head speaks from the left: the bubble is the mirrored one of the shop's advisor.
        DialogMessage message;
        message.pers = "custo";
        message.height = _height;
        CreatePanelMesh(message, _panelPicture);
        _mesh = message.panel;
        // The mesh starts fully opaque; the fade timers later set its first and second columns.
        for (int i = 0; i <= _mesh->GetColumns(); ++i)
            for (int j = 0; j <= _mesh->GetRows(); ++j) _mesh->GetAlpha(i, j) = 255;
    }
    // Rewinding raises the new-step flag, so the head shows the first step's mouth on its next
    // frame.
    _stepIndex = 0;
    _progress = 0.0f;
    _isStarted = true;
    _isNewStep = true;
    _isHiding = false;
}

void HeadPhrase::Start(const std::string& playerName) {
    _appearTimer.reset();
    _hideTimer.reset();
    _playerName = playerName;
    PrepareLines(_text);
    _stepTime = 0.0f;
}

void HeadPhrase::StartHiding() {
    if (_isHiding) return;
    _isHiding = true;
    _hideTimer.reset(new FlarePosition(HIDE_TIME, true, 0.0f, 0.0f, 0.0f));
}

void HeadPhrase::SetColumnAlpha(int column, float progress) {
    if (_mesh == nullptr || column > _mesh->GetColumns()) return;
    const unsigned char alpha = static_cast<unsigned char>(std::clamp(progress, 0.0f, 1.0f) * 255.0f);
    for (int j = 0; j <= _mesh->GetRows(); ++j) _mesh->GetAlpha(column, j) = alpha;
}

void HeadPhrase::Update(float dt) {
    // While appearing, the progress follows the timer and drives column 0's alpha. While hiding, 1
    // minus the timer drives column 1, and the end of hiding clears "first main menu enter".
    if (_appearTimer) {
        _appearTimer->Update(dt);
        if (_appearTimer->HasFlared()) {
            _appearTimer.reset();
            _progress = 1.0f;
        } else {
            _progress = _appearTimer->GetPosition();
        }
        SetColumnAlpha(0, _progress);
    }
    if (_hideTimer) {
        _hideTimer->Update(dt);
        if (_hideTimer->HasFlared()) {
            _hideTimer.reset();
            _progress = 0.0f;
            PlayerProgress::FirstMainMenuEnter().Set(false);
        } else {
            _progress = 1.0f - _hideTimer->GetPosition();
        }
        SetColumnAlpha(1, _progress);
    }
    _buttons.Update(dt);
    if (_checkBox != nullptr) _checkBox->Update(dt);
    if (_isHiding || !_isStarted) return;
    // A started phrase at zero progress begins its appear fade here, so a Start followed by an
    // Update fades it in.
    if (!_appearTimer && _progress == 0.0f) _appearTimer.reset(new FlarePosition(APPEAR_TIME, true, 0.0f, 0.0f, 0.0f));
    _stepTime += dt;
    // With auto-hide the index may step past the end, which starts hiding: 3 steps go 0, 1, 2, 3
    // and then hide. Without auto-hide the phrase stops on step 2.
    const size_t last = _autoHide ? _steps.size() : (_steps.empty() ? 0 : _steps.size() - 1);
    if (_stepIndex < last && _stepTime >= _steps[_stepIndex].time) {
        _stepTime = 0.0f;
        ++_stepIndex;
        _isNewStep = true;
        if (_stepIndex >= _steps.size() && _autoHide) StartHiding();
    }
    // The next line shows after the current one's time, while the panel may stand still.
    if (_stepIndex < last) ComingChanges::Announce(_steps[_stepIndex].time - _stepTime);
}

int HeadPhrase::LineHeight() const { return _fontName.empty() ? 0 : Render::device.GetFontHeight(_fontName); }

// The pen is centred in the panel and raised by a share k of the room the lines leave: 0.25 with a
// check box, 0.4 with buttons, 0.6 otherwise. Example: a height of 138 with two 24-pixel lines and
// k 0.6 gives 138 - 90*0.6 - 12 = 72, and a 300-wide panel gives x = 178.
Point HeadPhrase::FirstLinePen() {
    const int h = LineHeight();
    const int pictureWidth = _panelPicture != nullptr ? _panelPicture->GetRectangle().width : 0;
    const int x = (pictureWidth - 71) / 2 + 64;
    const float k = _checkBox != nullptr ? 0.25f : (HasButtons() ? 0.4f : 0.6f);
    const float height = static_cast<float>(_height);
    const int y =
        static_cast<int>(height - (height - static_cast<float>(_lines.size() * h)) * k - static_cast<float>(h / 2));
    return Point(x, y);
}

// The boxes follow Draw's pen steps, each centred on the pen's x and h lower in y than the one
// before.
std::vector<Rect> HeadPhrase::GetLineBoxes() {
    std::vector<Rect> boxes;
    Point pen = FirstLinePen();
    const int h = LineHeight();
    for (const std::string& line : _lines) {
        const int width = _fontName.empty() ? 0 : Render::device.GetFontStringWidth(line, _fontName);
        boxes.emplace_back(pen.x - width / 2, pen.y, width, h);
        pen.y -= h;
    }
    return boxes;
}

void HeadPhrase::Draw() {
    if (_progress <= 0.0f) return;
    MatrixScope matrix(Render::device);
    Render::device.Translate(static_cast<float>(_x), static_cast<float>(_y), 0.0f);
    const int h = LineHeight();
    // Alpha reaches 1 at two thirds of the progress. While not hiding, the bubble also scales from
    // half size to full.
    AlphaScope alpha(Render::device, std::min(1.0f, 1.5f * _progress));
    if (!_hideTimer) {
        // It sinks into place from 40 above while it grows.
        Render::device.Translate(0.0f, 40.0f * (1.0f - _progress), 0.0f);
        Render::device.ScaleUniform((1.0f + _progress) / 2.0f);
    }
    if (_mesh != nullptr) _mesh->Draw();
    _buttons.Draw();
    if (_checkBox != nullptr) _checkBox->Draw();
    Point pen = FirstLinePen();
    // The font binds its picture: chosen after the bubble and its buttons, which bind theirs.
    if (!_fontName.empty()) Render::device.SetCurrentFont(_fontName);
    for (const std::string& line : _lines) {
        Render::device.PrintString(pen.x, pen.y, line, 1.0f, 2, false);
        pen.y -= h;
    }
}

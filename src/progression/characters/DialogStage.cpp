/*
 * Holds the two speakers and draws a message's avatar and speech panel as it appears, stands or
 * leaves. The constructor reads the panel picture, the picture behind an avatar, the avatar origin
 * and each speaker from the owner element, and sets up a spline that lifts the appearing panel.
 * DrawMessage moves the origin to the screen position, draws the speaker's avatar, then sets the
 * panel's alpha, slide and scale for the phase and hands the panel to DrawPanel. DrawPanel draws
 * the mesh, the text, the description and finally the owner's buttons. ToButtonFrame undoes
 * DrawPanel's horizontal shifts so that clicks land in the buttons' frame.
 */
#include "progression/characters/DialogStage.h"

#include "core/storage/PermanentStorage.h"
#include "core/xml/ElementReader.h"
#include "core/xml/ReadCoordinate.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderScopes.h"
#include "gui/pictures/PictureLookup.h"

#include <algorithm>

namespace {

const float AVATAR_SLIDE_X = 40.0f;
const float AVATAR_SLIDE_Y = -20.0f;

}  // namespace

DialogStage::DialogStage(const ElementReader& owner, const Style& style) : _style(style) {
    _panelPicture = LookUpTexture(owner, "panel", owner.GetString("panel"));
    _avatarBack = LookUpTexture(owner, "avatarBack", owner.GetString("avatarBack"));
    _origin = owner.GetPoint();
    ReadSpeaker(owner.GetChild("custo"), _custo);
    ReadSpeaker(owner.GetChild("jenni"), _jenni);
    // The spline runs from 40 at progress 0 to 0 at progress 1; it is read at the panel's fade b,
    // so an appearing panel starts 40 off and settles.
    _slide.addKey(0.0f, 40.0f);
    _slide.addKey(1.0f, 0.0f);
    _slide.CalculateGradient(false);
}

DialogStage::~DialogStage() = default;

void DialogStage::ReadSpeaker(const ElementReader& element, Cast& speaker) {
    // A missing child leaves the Cast without a Pers, so Speaker, voices and drawing all skip it.
    if (!element) return;
    speaker.pers.reset(new Pers(element));
    speaker.position = element.GetPoint();
    speaker.avatarBack = Point(ReadCoordinate(element, "avatarBackX"), ReadCoordinate(element, "avatarBackY"));
}

Pers* DialogStage::Speaker(const std::string& pers) {
    if (pers == "custo") return _custo.pers.get();
    if (pers == "jenni") return _jenni.pers.get();
    return nullptr;
}

void DialogStage::Say(const DialogMessage& message, float delay) {
    if (Pers* pers = Speaker(message.pers)) pers->Say(message.emotion, message.sound, delay);
}

void DialogStage::StopVoices() {
    for (Cast* speaker : {&_custo, &_jenni})
        if (speaker->pers) speaker->pers->StopVoice();
}

void DialogStage::UpdateSpeakers(float dt) {
    for (Cast* speaker : {&_custo, &_jenni})
        if (speaker->pers) speaker->pers->Update(dt);
}

int DialogStage::PanelWidth() const { return _panelPicture != nullptr ? _panelPicture->GetRectangle().width : 0; }

int DialogStage::GetPanelHeight() const { return _panelPicture != nullptr ? _panelPicture->GetRectangle().height : 0; }

// DrawPanel shifts custo's content by +25 and jenni's by -25, and the plain speakerless style
// shifts it by -25 before the buttons. Each shift is subtracted here, so a click at the same
// screen point maps to the button's own coordinates.
Point DialogStage::ToButtonFrame(const Point& screenPoint, const Point& screenPos, const DialogMessage& message) const {
    Point local = screenPoint - screenPos - _origin;
    if (message.pers == "custo") local.x -= TEXT_SHIFT;
    if (message.pers == "jenni") local.x += TEXT_SHIFT;
    if (!message.HasSpeaker() && _style.plainWithoutSpeaker) local.x += TEXT_SHIFT;
    return local;
}

void DialogStage::DrawAvatar(const Cast& speaker) {
    if (!speaker.pers) return;
    // The back picture goes first so the character is drawn over it.
    if (_avatarBack != nullptr) _avatarBack->Draw(speaker.avatarBack);
    speaker.pers->Draw(speaker.position);
}

void DialogStage::DrawMessage(const DialogMessage& message, Phase phase, float t, bool speakerChanged,
    const Point& screenPos, const std::function<void()>& drawButtons) {
    RenderDevice& device = Render::device;
    // The scope keeps the translation below to this call.
    MatrixScope matrix(device);
    device.Translate(float(screenPos.x + _origin.x), float(screenPos.y + _origin.y), 0.0f);
    const bool custo = message.pers == "custo";
    const Cast* speaker = custo ? &_custo : (message.pers == "jenni" ? &_jenni : nullptr);
    // Custo's avatar slides in from and out to the left (-40), others to the right (+40).
    const float side = custo ? -1.0f : 1.0f;

    if (phase == Phase::Still) {
        if (speaker) DrawAvatar(*speaker);
        DrawPanel(message, drawButtons);
        return;
    }
    if (phase == Phase::Leaving) {
        // The panel is gone by t = 0.5, and the avatar starts fading at t = 0.3 and is gone at 1.
        // Example t = 0.65: panel alpha 0, avatar alpha 0.5, shifted 20.
        const float c = std::min(2.0f * t, 1.0f);
        const float d = std::max((t - 0.3f) / 0.7f, 0.0f);
        if (speaker) {
            // A speaker who also says the next message stays fully drawn, so the avatar does not
            // flicker between messages.
            if (speakerChanged) {
                AlphaScope alpha(device, 1.0f - d);
                MatrixScope slide(device);
                device.Translate(side * AVATAR_SLIDE_X * d, 0.0f, 0.0f);
                DrawAvatar(*speaker);
            } else {
                DrawAvatar(*speaker);
            }
        }
        AlphaScope alpha(device, 1.0f - c);
        DrawPanel(message, drawButtons);
        return;
    }
    // The avatar is in place by t = 0.7, and the panel starts at t = 0.5 and finishes at 1.
    // Example t = 0.75: avatar full, panel at alpha 0.5 and scale 0.75.
    const float a = std::min(t / 0.7f, 1.0f);
    const float b = std::max(2.0f * (t - 0.5f), 0.0f);
    if (speaker) {
        if (speakerChanged) {
            AlphaScope alpha(device, a);
            MatrixScope slide(device);
            device.Translate(side * AVATAR_SLIDE_X * (1.0f - a), AVATAR_SLIDE_Y * (1.0f - a), 0.0f);
            DrawAvatar(*speaker);
        } else {
            DrawAvatar(*speaker);
        }
    }
    AlphaScope alpha(device, b);
    MatrixScope grow(device);
    // The panel grows from half to full size about the origin. For jenni it first moves right by
    // half the unscaled width times (1 - b): at b = 0 the half-size panel spans half the width to
    // the full width, so it grows from the right edge; other panels grow from the left edge.
    if (speaker || !_style.plainWithoutSpeaker) {
        // The panel rises into place from its speaker's side while it grows to full size.
        const float x = message.pers == "jenni" ? float(PanelWidth()) * (1.0f - b) / 2.0f : 0.0f;
        device.Translate(x, _slide.getGlobalFrame(b), 0.0f);
        device.ScaleUniform((1.0f + b) / 2.0f);
    }
    DrawPanel(message, drawButtons);
}

void DialogStage::DrawPanel(const DialogMessage& message, const std::function<void()>& drawButtons) {
    RenderDevice& device = Render::device;
    // The mesh may be empty when CreatePanelMesh was never called; the text is still drawn.
    if (message.panel != NULL) message.panel->Draw();
    MatrixScope matrix(device);
    // The text moves away from the speaker's side by the margin.
    if (message.pers == "custo") device.Translate(float(TEXT_SHIFT), 0.0f, 0.0f);
    if (message.pers == "jenni") device.Translate(-float(TEXT_SHIFT), 0.0f, 0.0f);
    const int h = device.GetFontHeight(DIALOG_TEXT_FONT);
    const int x = PanelWidth() / 2;
    // Lines start two text heights below the message height and step down by one height each, the
    // layout Read's height sum allows for.
    int y = message.height - 2 * h;
    device.SetCurrentFont(DIALOG_TEXT_FONT);
    for (const std::string& line : message.textLines) {
        device.PrintString(x, y, _style.replaceMarkers ? ReplaceMarkers(line) : line, 1.0f, 2, false);
        y -= h;
    }
    // A blank text line separates the text from the description, matching the extra text height
    // Read adds.
    y -= h;
    if (!message.descLines.empty()) {
        const int h2 = device.GetFontHeight(DIALOG_DESC_FONT);
        device.SetCurrentFont(DIALOG_DESC_FONT);
        for (const std::string& line : message.descLines) {
            device.PrintString(x, y, line, 1.0f, 2, false);
            y -= h2;
        }
    }
    // Applies only to the buttons, which are drawn last; ToButtonFrame undoes this shift.
    if (!message.HasSpeaker() && _style.plainWithoutSpeaker) device.Translate(-float(TEXT_SHIFT), 0.0f, 0.0f);
    if (drawButtons) drawButtons();
}

std::string DialogStage::ReplaceMarkers(const std::string& line) {
    std::string result;
    size_t from = 0;
    // Example: "Hi #who#!" with the stored string "Ann" becomes "Hi Ann!". In "a#b" no closing
    // sign is found, so the loop stops and the whole text is kept.
    while (from < line.size()) {
        const size_t open = line.find('#', from);
        const size_t close = open == std::string::npos ? std::string::npos : line.find('#', open + 1);
        if (close == std::string::npos) break;
        result.append(line, from, open - from);
        const std::string name = line.substr(open + 1, close - open - 1);
        // A missing variable is the store's to report (the log counts a report that repeats).
        result += PermanentStorage::GetLocalString(name);
        from = close + 1;
    }
    // The rest after the last pair, including any unpaired sign, is copied unchanged.
    result.append(line, std::min(from, line.size()), std::string::npos);
    return result;
}

/*
 * Drives the vessel's lid through shut, opening, held and shutting. AcceptMessage starts or
 * restarts a cycle, and Update advances the current state's progress by dt over its duration.
 * GetOpenness and GetAngle turn that progress into the turn Draw applies about the pivot. A
 * SmoothTextureChanger cross-fades the plain and lit pictures, and a particle list plays the
 * bubbles; both are updated every frame, whatever the state.
 */
#include "hiddenobject/hints/HintVesselCoverControl.h"

#include "core/math/Math.h"
#include "core/math/Vector3.h"
#include "core/report/ReportError.h"
#include "core/xml/ElementReader.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderScopes.h"
#include "engine/resources/ResourceManager.h"
#include "engine/sound/SoundSystemImpl.h"
#include "engine/window/ComingChanges.h"

HintVesselCoverControl::HintVesselCoverControl(
    const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
    : MouseTransparentControl(parent, xe), MessageReceiver(xe),
      _activeTexture(resourceManager.GetTexture("ispy_hint_cover_active")),
      _normalTexture(resourceManager.GetTexture("ispy_hint_cover")) {
    const ElementReader reader(xe);
    // Both points are optional; without their child they keep Point's default.
    if (const ElementReader rotate = reader.GetChild("RotatePoint")) _rotatePoint = rotate.GetPoint();
    if (const ElementReader bubbles = reader.GetChild("BubblesPos")) _bubblesPos = bubbles.GetPoint();
    // The cross-fade draws both pictures at one place, so their sizes are checked to match; the
    // check is skipped when either did not load.
    if (_activeTexture != nullptr && _normalTexture != nullptr)
        CHECK_AS(_activeTexture->GetRectangle().IsEqualToHW(_normalTexture->GetRectangle()),
            "_activeTexture->GetRectangle().IsEqualToHW(_normalTexture->GetRectangle())");
    _changer = ObjectSmartPointer<SmoothTextureChanger>(new SmoothTextureChanger(_normalTexture, 0.14285715f));
}

void HintVesselCoverControl::AcceptMessage(std::string message) {
    if (message == "open") {
        if (_state == SHUT) {
            _openProgress = 0.0f;
            _state = OPENING;
            _effects.AddEffect(
                "ISpyCoverVesselBubbles", static_cast<float>(_bubblesPos.x), static_cast<float>(_bubblesPos.y));
            Sound::soundSystem.PlaySample("open_vessel_cover");
        } else if (_state == HELD) {
            _holdProgress = 0.0f;
        } else if (_state == SHUTTING) {
            _state = OPENING;
            _openProgress = 1.0f - _closeProgress;
        }
    } else if (message == "set texture to normal") {
        _changer->ChangeTexture(_normalTexture);
    } else if (message == "set texture to active") {
        _changer->ChangeTexture(_activeTexture);
    } else {
        REPORT_ERROR("Unknown message to the vessel cover: " + message);
    }
}

void HintVesselCoverControl::Update(float dt) {
    _changer->Update(dt);
    _effects.Update(dt);
    switch (_state) {
        case SHUT:
            break;
        case OPENING:
            // The progress can pass 1 on the last frame, and GetOpenness clamps it. At 60 frames a
            // second each frame adds about 0.021, so the swing takes about 48 frames.
            _openProgress += dt / _openTime;
            if (_openProgress > 1.0f) {
                _state = HELD;
                _holdProgress = 0.0f;
            }
            break;
        case HELD:
            _holdProgress += dt / _holdTime;
            // Passes on the seconds the hold has left: halfway through, (1 - 0.5) * 3 = 1.5.
            ComingChanges::Announce((1.0f - _holdProgress) * _holdTime);
            if (_holdProgress > 1.0f) {
                _state = SHUTTING;
                _closeProgress = 0.0f;
            }
            break;
        case SHUTTING:
            // Shutting uses the opening's duration, so both swings take the same time.
            _closeProgress += dt / _openTime;
            if (_closeProgress > 1.0f) _state = SHUT;
            break;
        default:
            CHECK_AS(false, "false");
            break;
    }
}

float HintVesselCoverControl::GetOpenness() const {
    switch (_state) {
        case OPENING:
            return Math::clamp(0.0f, 1.0f, _openProgress);
        case HELD:
            return 1.0f;
        case SHUTTING:
            return Math::clamp(0.0f, 1.0f, 1.0f - _closeProgress);
        default:
            return 0.0f;
    }
}

float HintVesselCoverControl::GetAngle() const {
    const float nt = math::ease(math::ease(GetOpenness(), 0.5f, 0.5f), 0.5f, 0.5f);
    CHECK_AS(0 <= nt && nt <= 1, "0 <= nt && nt <= 1");
    return -90.0f * nt;
}

void HintVesselCoverControl::Draw() {
    _effects.Draw();
    const Point at = GetScreenPos();
    MatrixScope matrix(Render::device);
    Render::device.Translate(static_cast<float>(at.x), static_cast<float>(at.y), 0.0f);
    Render::device.Rotate(Vector3(0.0f, 0.0f, 1.0f), GetAngle());
    // The picture is drawn offset by the pivot, so the pivot lands on the translated origin that
    // the rotation turns about.
    _changer->Draw(-_rotatePoint.x, -_rotatePoint.y);
}

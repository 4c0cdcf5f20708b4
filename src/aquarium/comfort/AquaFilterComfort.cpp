/*
 * Reads the filter's sprites, its before and after light pictures and two particle effects from
 * its element. Rebind starts the looped work sample when the filter is installed, and the
 * constructor also starts the working effect then. SwitchOn starts a fade flare, the sample and
 * both effects, and LightOn starts a flare for the lit overlay. Update advances both bases, the
 * sprites and the flares, and drops each flare once it has flared. Draw uses a remaining switch-on
 * flare to cross-fade the lit patch out and the filter in.
 */
#include "aquarium/comfort/AquaFilterComfort.h"

#include "animation/mesh/Rotate3D.h"
#include "animation/mesh/Sprite.h"
#include "core/report/ReportContext.h"
#include "core/report/ReportError.h"
#include "core/xml/ElementReader.h"
#include "core/xml/ReadCoordinate.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderScopes.h"
#include "engine/resources/ResourceManager.h"
#include "engine/sound/SoundSample.h"
#include "engine/sound/SoundSystemImpl.h"

const char* const AquaFilterComfort::kWorkSample = "filter_work";

namespace {
// The sample is looped and unpanned, and it is stopped by its name, not by a handle.
void PlayWorkLoop() {
    Sound::soundSystem.PlaySamplePanned(AquaFilterComfort::kWorkSample, Sound::SoundSample::NO_PAN, true);
}
}  // namespace

AquaFilterComfort::AquaFilterComfort(const ElementReader& reader) : BaseComfort(reader), BackLightWatcher(reader) {
    ReadRender(reader.GetChild("render"));
    _lightAfter = ReadPicture(reader.FindChild("lightAfter"));
    _lightBefore = ReadPicture(reader.FindChild("lightBefore"));
    ReadEffect(reader.FindChild("workEffect"), _work);
    ReadEffect(reader.FindChild("showEffect"), _show);
    // Only an installed filter starts its working effect here; one that is not installed yet
    // starts it in SwitchOn.
    if (IsInstalled() && !_work.name.empty()) _work.holder.StartEffect(_work.name);
    _lit = IsLightOn();
    // In a constructor, this resolves to this class's Rebind in any case. Only an installed filter
    // starts the loop here.
    AquaFilterComfort::Rebind();
}

// The loop that this filter started (at its binding or its switch-on) ends with it: the tank
// destroys the old filter before it builds a new one, which starts its own.
AquaFilterComfort::~AquaFilterComfort() {
    // A filter that is not installed never started the loop, so it leaves the sample alone.
    if (IsInstalled()) Sound::soundSystem.StopSample(kWorkSample);
}

void AquaFilterComfort::ReadRender(const ElementReader& render) {
    // Sprites are kept in the file's order, which is also the order Draw paints them in.
    for (const ElementReader& child : render.GetChildren()) {
        const std::string name = child.GetName();
        ObjectSmartPointer<BaseSprite> sprite;
        if (name == "sprite") {
            sprite =
                ObjectSmartPointer<BaseSprite>(new Sprite(resourceManager.GetTexture(child.GetString("textureId"))));
        } else if (name == "rotate3D") {
            sprite = ObjectSmartPointer<BaseSprite>(
                new Rotate3D(resourceManager.GetTexture(child.GetString("textureId")), ReadCoordinate(child, "pivotX"),
                    ReadCoordinate(child, "pivotY"), child.GetFloatInRange("angleX", -360.0f, 360.0f),
                    child.GetFloatInRange("angleY", -360.0f, 360.0f), child.GetFloatInRange("speed", -100.0f, 100.0f)));
        } else {
            // Skipped: the filter is drawn without it.
            ReportContext where([&child] { return child.DescribeLocation("no filter picture has this name"); });
            ASSERT(false);
            // An unknown child is reported and skipped, so the other sprites still load.
            continue;
        }
        const Point at = child.GetPoint();
        sprite->x = at.x;
        sprite->y = at.y;
        _sprites.push_back(sprite);
    }
}

AquaFilterComfort::Picture AquaFilterComfort::ReadPicture(const ElementReader& reader) {
    Picture picture;
    // An absent element leaves the texture empty, which DrawLit skips.
    if (!reader) return picture;
    picture.texture = resourceManager.GetTexture(reader.GetString("textureId"));
    picture.at = reader.GetPoint();
    return picture;
}

void AquaFilterComfort::ReadEffect(const ElementReader& reader, Effect& effect) {
    // An absent effect keeps an empty name, so no StartEffect call is made for it.
    if (!reader) return;
    effect.name = reader.GetString("name");
    effect.at = reader.GetPoint();
}

void AquaFilterComfort::Rebind() {
    Sound::soundSystem.StopSample(kWorkSample);
    BaseComfort::Rebind();
    if (IsInstalled()) PlayWorkLoop();
}

void AquaFilterComfort::SwitchOn() {
    // Invisible for 0.55 s while the patch still shows, then a one-second cross-fade.
    _switchOnFlare = ObjectSmartPointer<FlarePosition>(new FlarePosition(1.0f, true, 0, 0, 0.55f));
    _lit = IsLightOn();
    PlayWorkLoop();
    // Ending whatever the work holder plays before starting it again keeps the effect started at
    // construction from running alongside the new one.
    _work.holder.FinishAll();
    if (!_work.name.empty()) _work.holder.StartEffect(_work.name);
    if (!_show.name.empty()) _show.holder.StartEffect(_show.name);
}

void AquaFilterComfort::LightOn() {
    _lit = true;
    _lightFlare = ObjectSmartPointer<FlarePosition>(new FlarePosition(0.3f, true, 0, 0, 0.55f));
}

void AquaFilterComfort::Update(float dt) {
    BaseComfort::Update(dt);
    BackLightWatcher::Update(dt);
    for (const ObjectSmartPointer<BaseSprite>& sprite : _sprites) sprite->Update(dt);
    // Going through the members' addresses lets one loop clear either flare. A dropped flare reads
    // as no flare, so DrawLit and Draw show their pictures whole.
    for (ObjectSmartPointer<FlarePosition>* flare : {&_switchOnFlare, &_lightFlare}) {
        if (*flare == nullptr) continue;
        (*flare)->Update(dt);
        if ((*flare)->HasFlared()) *flare = nullptr;
    }
}

void AquaFilterComfort::DrawLit(const Picture& picture) {
    if (picture.texture == nullptr) return;
    if (_lightFlare == nullptr) {
        picture.texture->Draw(picture.at);
    } else if (_lightFlare->IsFlaring()) {
        AlphaScope alpha(Render::device, _lightFlare->GetPosition());
        picture.texture->Draw(picture.at);
    }
}

void AquaFilterComfort::Draw() {
    RenderDevice& device = Render::device;
    const bool installed = IsInstalled();
    const bool fading = _switchOnFlare != nullptr;
    // Without a fade the position is 1, and the filter draws fully opaque.
    const float p = fading ? _switchOnFlare->GetPosition() : 1.0f;
    // The lit patch shows only before installation or during the fade. While the flare flares it
    // is drawn at 1 - p, so at p 0.25 the patch is at 0.75 and the filter at 0.25.
    if (!installed || fading) {
        const bool flaring = fading && _switchOnFlare->IsFlaring();
        if (flaring) device.PushAlpha(1.0f - p);
        if (IsLightOn()) DrawLit(_lightBefore);
        if (flaring) device.PopAlpha();
    }
    if (!installed) return;
    {
        // While the flare still waits, alpha 0 hides the filter, and the patch above draws with no
        // alpha pushed.
        if (fading) device.PushAlpha(_switchOnFlare->IsFlaring() ? p : 0.0f);
        for (const ObjectSmartPointer<BaseSprite>& sprite : _sprites) sprite->Draw();
        // The after overlay follows _lit, set at construction, SwitchOn and LightOn, while the
        // patch follows the current IsLightOn.
        if (_lit) DrawLit(_lightAfter);
        if (fading) device.PopAlpha();
    }
    // The show effect is drawn before the working one, each in its own matrix scope, so one
    // effect's translation does not carry over to the next.
    for (Effect* effect : {&_show, &_work}) {
        MatrixScope matrix(device);
        device.Translate(float(effect->at.x), float(effect->at.y), 0);
        effect->holder.DrawAll();
    }
}

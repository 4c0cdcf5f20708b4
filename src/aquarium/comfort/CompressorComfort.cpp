/*
 * Builds a layered compressor from its element and drives it from two watchers, the install step
 * and the light step. Update feeds both base watchers and advances two optional flares. The show
 * flare moves the layers along their paths, and the light flare cross-fades each layer's dark
 * overlay into its light one. Draw places each layer through PlaceLayer, which also ends the show
 * on the first frame after the show flare is gone. The effects are drawn after every layer.
 */
#include "aquarium/comfort/CompressorComfort.h"

#include "core/xml/ElementReader.h"
#include "core/xml/ReadCoordinate.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderScopes.h"
#include "engine/sound/SoundSystemImpl.h"
#include "gui/pictures/PictureLookup.h"

namespace {

// The light cross-fades in this long after this wait; the show moves the layers this long after
// the same wait.
constexpr float kLightFade = 0.3f;
// Both flares are built with kWait, so the show and the light cross-fade each begin 0.55 s after
// their step.
constexpr float kShowLife = 0.8f;
constexpr float kWait = 0.55f;

// A required picture reads its id with GetString; an optional one falls back to "" when the
// attribute is absent.
UsingPointer<Texture> Picture(const ElementReader& reader, const std::string& attribute, bool required) {
    const std::string id = required ? reader.GetString(attribute) : reader.GetStringOrDef(attribute, "");
    return UsingPointer<Texture>(LookUpTexture(reader, attribute, id));
}

}  // namespace

// The constructor's body runs after both bases, so IsInstalled and IsLightOn already see the bound
// variables.
CompressorComfort::CompressorComfort(const ElementReader& reader) : BaseComfort(reader), BackLightWatcher(reader) {
    _workEffects = ReadEffects(reader.FindChild("workEffects"));
    _showEffects = ReadEffects(reader.FindChild("showEffects"));
    for (const ElementReader& texture : reader.GetChild("textures").GetChildren("texture")) {
        _layers.push_back(ReadLayer(texture));
        // These flags are computed once here; SwitchOn and DrawOverlay read them later instead of
        // scanning the layers again.
        _anyShowPath = _anyShowPath || _layers.back().hasShowPath;
        _anyLight = _anyLight || _layers.back().light != NULL;
    }
    // An item installed before it was built rests at once and starts working, with no show.
    _shown = IsInstalled();
    if (_shown) StartWorkEffects();
    // _lit is taken as it stands, so a light that is already on shows its overlay at once, without
    // a cross-fade.
    _lit = IsLightOn();
}

std::vector<CompressorComfort::PlacedEffect> CompressorComfort::ReadEffects(const ElementReader& reader) {
    std::vector<PlacedEffect> effects;
    for (const ElementReader& effect : reader.GetChildren("effect"))
        effects.push_back({effect.GetString("name"), effect.GetPoint(), std::make_unique<ParticleEffectHolder>()});
    return effects;
}

CompressorComfort::Layer CompressorComfort::ReadLayer(const ElementReader& reader) {
    Layer layer;
    layer.usual = Picture(reader, "usual", true);
    // The element's own point is where the layer rests once the show is over.
    layer.rest = reader.GetPoint();
    layer.light = Picture(reader, "light", false);
    layer.dark = Picture(reader, "dark", false);
    if (const ElementReader spline = reader.FindChild("showSpline")) {
        for (const ElementReader& key : spline.GetChildren("key")) {
            // Places on the screen, and an alpha.
            const float most = 10000.0f;
            layer.showPath.addKey(FPoint(key.GetFloatInRange("x", -most, most), key.GetFloatInRange("y", -most, most)));
            layer.showAlpha.addKey(key.GetFloatInRangeOrDef("alpha", 0.0f, 1.0f, 1.0f));
        }
        // A showSpline with no keys leaves hasShowPath false, and the layer then never moves.
        layer.hasShowPath = !layer.showPath.keys.empty();
        layer.showPath.CalculateGradient(false);
        layer.showAlpha.CalculateGradient(false);
    }
    if (const ElementReader clip = reader.FindChild("clippingRect")) {
        // Width is checked first, so a window bad in both sizes reports only its width.
        const int width = clip.GetSize("width"), height = clip.GetSize("height");
        // A window of no size would be refused by the device at every draw: it is reported here,
        // once, and the layer is drawn unclipped.
        if (width <= 0) {
            clip.ReportFault("width", "width > 0");
        } else if (height <= 0) {
            clip.ReportFault("height", "height > 0");
        } else {
            layer.hasClip = true;
            layer.clip = Rect(ReadCoordinate(clip, "x"), ReadCoordinate(clip, "y"), width, height);
        }
    }
    return layer;
}

void CompressorComfort::StartWorkEffects() {
    // Starts each work effect by name in its holder; calling it again adds a further run.
    for (PlacedEffect& effect : _workEffects) effect.holder->StartEffect(effect.name);
}

void CompressorComfort::LightOn() {
    _lit = true;
    // The light flare is replaced here, so a new light step restarts the wait and the cross-fade.
    _lightFlare = std::make_unique<FlarePosition>(kLightFade, true, 0.0f, 0.0f, kWait);
}

void CompressorComfort::SwitchOn() {
    // _lit is refreshed here, since the light may have come on while the item was not installed.
    _lit = IsLightOn();
    // Without any show path, the item goes straight to rest and its work effects start at once.
    if (!_anyShowPath) {
        _shown = true;
        StartWorkEffects();
        return;
    }
    // Running work effects are finished before the show, so the bubbles stop while the layers
    // move.
    for (PlacedEffect& effect : _workEffects) effect.holder->FinishAll();
    for (PlacedEffect& effect : _showEffects) effect.holder->StartEffect(effect.name);
    _showFlare = std::make_unique<FlarePosition>(kShowLife, true, 0.0f, 0.0f, kWait);
    // With _shown false, PlaceLayer follows the show flare until the flare is dropped.
    _shown = false;
}

void CompressorComfort::Rebind() {
    // Stops the "compressor_work" sample by its name before the install variable is bound again.
    Sound::soundSystem.StopSample("compressor_work");
    BaseComfort::Rebind();
}

void CompressorComfort::Update(float dt) {
    // The light watcher runs first, so if both steps land in one frame, SwitchOn sets _lit after
    // LightOn has set it.
    BackLightWatcher::Update(dt);
    BaseComfort::Update(dt);
    for (std::unique_ptr<FlarePosition>* flare : {&_lightFlare, &_showFlare}) {
        if (*flare == nullptr) continue;
        (*flare)->Update(dt);
        // A flare is dropped once it has flared; DrawOverlay and PlaceLayer treat a null flare as
        // the end state.
        if ((*flare)->HasFlared()) flare->reset();
    }
}

void CompressorComfort::PlaceLayer(const Layer& layer, FPoint& position, float& alpha) {
    position = FPoint(layer.rest.x, layer.rest.y);
    alpha = 1;
    // Once shown, every layer sits at its rest point with full alpha.
    if (_shown) return;
    if (_showFlare != nullptr) {
        // During the show, a layer without a path stays at rest with full alpha.
        if (!layer.hasShowPath) return;
        // During the wait the position is taken as 0, so a moving layer sits at the start of its
        // path.
        const float p = _showFlare->IsFlaring() ? _showFlare->GetPosition() : 0.0f;
        position = layer.showPath.getGlobalFrame(p);
        alpha = layer.showAlpha.getGlobalFrame(p);
        return;
    }
    // The show is over (or never ran: an item installed by a step past 1, with or without show
    // paths): the layers rest, and the work begins.
    _shown = true;
    // StartWorkEffects runs only here, on the one frame where _shown turns true.
    StartWorkEffects();
}

void CompressorComfort::Draw() {
    // A compressor that is not installed draws nothing, and that includes its effects.
    if (!IsInstalled()) return;
    RenderDevice& device = Render::device;
    for (const Layer& layer : _layers) {
        FPoint position;
        float alpha = 1;
        PlaceLayer(layer, position, alpha);
        // The scopes are opened anew for each layer, so the translation, clip and alpha of one
        // layer do not carry into the next.
        MatrixScope matrix(device);
        std::unique_ptr<ClipScope> clip;
        if (layer.hasClip) clip = std::make_unique<ClipScope>(device, layer.clip, ClipEdges{false, false, false, true});
        device.Translate(position.GetX(), position.GetY(), 0);
        AlphaScope fade(device, alpha);
        if (layer.usual != NULL) layer.usual->Draw(Point(0, 0));
        // The overlay is drawn inside the layer's translation and alpha, on top of its usual
        // picture.
        DrawOverlay(layer);
    }
    // Effects are drawn after all the layers, each translated to its own origin.
    for (const std::vector<PlacedEffect>* effects : {&_workEffects, &_showEffects}) {
        for (const PlacedEffect& effect : *effects) {
            MatrixScope matrix(device);
            device.Translate(float(effect.origin.x), float(effect.origin.y), 0);
            effect.holder->DrawAll();
        }
    }
}

void CompressorComfort::DrawOverlay(const Layer& layer) const {
    RenderDevice& device = Render::device;
    // While the light is off, or no layer has a light picture, each layer shows its dark overlay.
    if (!(_lit && _anyLight)) {
        if (layer.dark != NULL) layer.dark->Draw(Point(0, 0));
        return;
    }
    // When the light is on, a layer without a light picture draws no overlay at all, not even its
    // dark one.
    if (layer.light == NULL) return;
    if (_lightFlare == nullptr) {
        layer.light->Draw(Point(0, 0));
        return;
    }
    // The dark overlay stays while the light waits, then cross-fades into the light one.
    const bool flaring = _lightFlare->IsFlaring();
    const float p = _lightFlare->GetPosition();
    // With p at 0.25, the light picture is drawn at alpha 0.25 and the dark one at 0.75.
    if (flaring) {
        AlphaScope fade(device, p);
        layer.light->Draw(Point(0, 0));
    }
    if (layer.dark != NULL) {
        AlphaScope fade(device, flaring ? 1 - p : 1.0f);
        layer.dark->Draw(Point(0, 0));
    }
}

std::size_t CompressorComfort::GetWorkEffectCount() const {
    std::size_t count = 0;
    // Adds up the running effects across every work holder.
    for (const PlacedEffect& effect : _workEffects) count += effect.holder->GetEffectCount();
    return count;
}

std::size_t CompressorComfort::GetShowEffectCount() const {
    std::size_t count = 0;
    for (const PlacedEffect& effect : _showEffects) count += effect.holder->GetEffectCount();
    return count;
}

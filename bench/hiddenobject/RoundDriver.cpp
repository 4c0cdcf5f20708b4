#include "RoundDriver.h"

#include "LevelPictures.h"

#include "platform/gpu/gl33/GlGpuDevice.h"

#include "common/BenchSupport.h"
#include "common/GameChild.h"

#include "animation/effects/EffectObserver.h"
#include "animation/particles/ParticleTally.h"
#include "app/Application.h"
#include "core/math/Math.h"
#include "core/messages/MessageReceiver.h"
#include "core/messages/MessageServer.h"
#include "core/object/ObjectSmartPointer.h"
#include "core/storage/PermanentStorage.h"
#include "core/xml/ElementReader.h"
#include "core/xml/model/XmlElement.h"
#include "core/xml/model/XmlPointers.h"
#include "core/xml/read/XmlDocumentRead.h"
#include "engine/lua/ScriptMap.h"
#include "gui/framework/ScreenFrame.h"
#include "gui/framework/input/WindowInput.h"
#include "hiddenobject/field/ISpyFieldControl.h"
#include "hiddenobject/hints/FishContainerControl.h"
#include "hiddenobject/levels/LevelResourceManager.h"
#include "hiddenobject/locations/Locations.h"
#include "hiddenobject/model/ISpyGroups.h"
#include "hiddenobject/model/ISpyItem.h"
#include "hiddenobject/model/ISpyItems.h"
#include "hiddenobject/penalty/PenaltyLayer.h"
#include "hiddenobject/targets/ISpyTargets.h"
#include "progression/startup/SplashesControl.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>

namespace {

using benchsupport::ClockSeconds;

constexpr float kStep = 1.0f / 60.0f;
constexpr int kLoadSamples = 8;
constexpr int kFramesPerSample = 30;
// CD_BENCH_FRAME_SAMPLES raises the samples of the frame, to give a profiler more of it.
const int kFrameSamples = std::getenv("CD_BENCH_FRAME_SAMPLES") ? std::atoi(std::getenv("CD_BENCH_FRAME_SAMPLES")) : 12;
constexpr int kMostMisses = 60;

template <class T>
T* Receiver(const std::string& name) {
    if (!IsReceiver(name)) return nullptr;
    return dynamic_cast<T*>(MessageServer::GetReceiver(name).GetIfAlive());
}

// Where the play screen's target panel would take the targets' news: the level's start is
// measured before the play screen exists.
class PanelStandIn : public MessageReceiver {
public:
    PanelStandIn() : MessageReceiver("ISpyTargetsControl") {}
    void AcceptMessage(std::string) override {}
};

void GameFrame() {
    Core::effectObserver.Update(kStep);
    UpdateScreenFrame(kStep);
    DrawScreenFrame();
}

}  // namespace

void RoundDriver::ClickAt(int x, int y) {
    windowInput.OnMouseMove(x, 599 - y);
    windowInput.OnLeftButtonDown(x, 599 - y);
    windowInput.OnLeftButtonUp(x, 599 - y);
}

void RoundDriver::Update(float dt) {
    Application* app = Core::appInstance;
    if (_stage == Stage::Splash) {
        if (app->IsSplash()) {
            if (SplashesControl::HasShownAnItem()) app->EndSplash();
            return;
        }
        if (dt <= 0.0f) return;  // the flush before the first frame of the main loop
        _stage = Stage::LevelLoad;
        return;
    }
    ISpyFieldControl* field = Receiver<ISpyFieldControl>("GameField");
    ++_frames;
    switch (_stage) {
        case Stage::Splash:
            break;
        case Stage::LevelLoad:
            MeasureLevelLoad();
            RunLuaString("PlayCurrentLevel('screens/menu/Menu.xml')");
            _stage = Stage::Loading;
            _frames = 0;
            break;
        case Stage::Loading:
            if (field != nullptr && field->GetState() == ISpyFieldControl::STATE_PLAYING) _stage = Stage::Welcome;
            break;
        case Stage::Welcome:
            if (SendMessageReply("Welcome ispy modal dialog", "get state") == "showing") {
                ClickAt(400, 500);
                _stage = Stage::Closing;
            }
            break;
        case Stage::Closing:
            if (SendMessageReply("Welcome ispy modal dialog", "get state") == "invisible") _stage = Stage::Hint;
            break;
        case Stage::Hint:
            // The clock has flown to its place and runs: the field takes clicks.
            _waited += dt;
            if (_waited < 3.0f) break;
            SendMessage("GameField", "Game field hint pressed");
            _stage = Stage::Misses;
            break;
        case Stage::Misses: {
            if (field == nullptr) break;
            if (field->GetPenaltyLayer().GetFishes().size() < PenaltyLayer::kMaxFishes && _misses < kMostMisses) {
                // Open water: a point no item answers.
                for (int tries = 0; tries < 100; ++tries) {
                    // Its own numbers: the game's random sequence stays the round's.
                    const Point point(std::uniform_int_distribution<int>(40, 760)(_random),
                        std::uniform_int_distribution<int>(120, 560)(_random));
                    if (field->GetItems()->FindClicked(point) != nullptr) continue;
                    ClickAt(point.x, point.y);
                    ++_misses;
                    break;
                }
                break;
            }
            _stage = Stage::Measure;
            break;
        }
        case Stage::Measure:
            if (field == nullptr) {
                std::fprintf(stderr, "bench_ispy: the round ended before it was measured\n");
            } else {
                MeasureFrame();
            }
            app->StopRunning();
            break;
    }
    if (_stage != Stage::Measure && _frames > 60 * 60) {
        std::fprintf(stderr, "bench_ispy: the round did not come to its measurement\n");
        app->StopRunning();
    }
}

void RoundDriver::MeasureLevelLoad() {
    _levelFile = Locations::GetInstance() ? Locations::GetInstance()->GetLevelFilename() : "";
    {
        LevelPictures level(_levelFile);
        _paths = std::move(level.paths);
        _objectTextures = std::move(level.objectTextures);
    }

    // The loading screen's step is no part of the level's start.
    LevelResourceManager::SetUploadStep(nullptr);
    ObjectSmartPointer<PanelStandIn> panel(new PanelStandIn);
    std::vector<uint8_t> buffer(size_t(2048) * 2048 * 4);
    double ours = 1e9, reference = 1e9;
    size_t targets = 0;
    for (int sample = 0; sample < kLoadSamples + 1; ++sample) {
        const double t0 = ClockSeconds(CLOCK_THREAD_CPUTIME_ID);
        {
            levelResourceManager.LoadGroup(_levelFile);
            ObjectSmartPointer<XmlDocumentRead> file(new XmlDocumentRead(_levelFile));
            const ElementReader root(XmlRaw(file->GetRoot()));
            ObjectSmartPointer<ISpyItems> items(new ISpyItems(root.GetChild("objects"), nullptr, _levelFile));
            ISpyTargets wanted;
            wanted.SetGroups(ObjectSmartPointer<ISpyGroups>(new ISpyGroups(root, _levelFile)));
            wanted.SetModeSubmersion(*items.operator->());
            targets = wanted.GetTargets().size();
        }
        const double t1 = ClockSeconds(CLOCK_THREAD_CPUTIME_ID);
        levelResourceManager.ReleaseGroup();
        const double t2 = ClockSeconds(CLOCK_THREAD_CPUTIME_ID);
        for (const auto& picture : _paths) {
            int width = 0, height = 0, channels = 0;
            if (!benchsupport::DecodePngPlain(picture.second, buffer, width, height, channels))
                std::fprintf(stderr, "bench_ispy: cannot decode %s\n", picture.second.c_str());
        }
        const double t3 = ClockSeconds(CLOCK_THREAD_CPUTIME_ID);
        if (sample == 0) continue;  // the file cache warm, the shaders made
        ours = std::min(ours, t1 - t0);
        reference = std::min(reference, t3 - t2);
    }
    MessageServer::DeliverPostedMessages();
    LevelResourceManager::SetUploadStep([] {
        if (Core::appInstance) Core::appInstance->LevelUploadStep();
    });
    std::printf("level-pictures %zu targets %zu\n", _paths.size(), targets);
    std::printf("level-load %.6f %.6f\n", ours, reference);
    std::fflush(stdout);
}

std::vector<SdlQuads::Quad> RoundDriver::RoundQuads(
    const std::vector<GlyphTally::Run>& glyphs, const std::vector<ParticleTally::Run>& particles) const {
    std::vector<SdlQuads::Quad> quads;
    ISpyFieldControl* field = Receiver<ISpyFieldControl>("GameField");
    if (field == nullptr || field->GetItems() == nullptr) return quads;
    std::string any;
    for (const ISpyItems::Item& item : field->GetItems()->GetItems()) {
        if (item->kind != ISpyItem::PICTURE || !item->_doShow || item->found) continue;
        const auto texture = _objectTextures.find(item->GetId());
        if (texture == _objectTextures.end() || _paths.count(texture->second) == 0) continue;
        const std::string& path = _paths.at(texture->second);
        quads.push_back({path, item->position.GetX(), item->position.GetY(), item->halfWidth * 2 * item->_xZoom,
            item->halfHeight * 2 * item->_yZoom, item->angle});
        if (any.empty() || item->halfWidth < 64) any = path;
    }
    // The panel's six icons and the clock's face and hand; the seahorses; the penalty fish and
    // their bubbles: small pictures each.
    int small = 8;
    if (auto* seahorses = Receiver<FishContainerControl>("FishContainerControl"))
        small += int(seahorses->GetSeahorses().size());
    small += int(field->GetPenaltyLayer().GetFishes().size() + field->GetPenaltyLayer().GetBubbles().size());
    for (int i = 0; i < small; ++i) quads.push_back({any, 60.0f + 90 * (i % 8), 40.0f + 70 * (i / 8), 64, 64, 0});
    // Each glyph a quad from its font's picture, in the order drawn; a string's glyphs keep their
    // places along its line, the lines stacked down the screen.
    for (size_t line = 0; line < glyphs.size(); ++line) {
        const GlyphTally::Run& run = glyphs[line];
        if (!run.pixels || run.width <= 0 || run.height <= 0) continue;
        const std::string name = "font " + std::to_string(reinterpret_cast<uintptr_t>(run.pixels.get()));
        for (size_t i = 0; i + 5 < run.vertices.size(); i += 6) {
            // Two triangles a glyph: bottom left, bottom right, top left, ..., top right.
            const gpu::Vertex& bottomLeft = run.vertices[i];
            const gpu::Vertex& topRight = run.vertices[i + 5];
            SdlQuads::Quad quad{name, 20.0f + (bottomLeft.x + topRight.x) / 2, 580.0f - 16.0f * float(line % 36),
                topRight.x - bottomLeft.x, topRight.y - bottomLeft.y, 0};
            quad.pixels = run.pixels;
            quad.pixelsWidth = run.width;
            quad.pixelsHeight = run.height;
            quad.sourceX = int(bottomLeft.u * float(run.width));
            quad.sourceY = int(bottomLeft.v * float(run.height));
            quad.sourceWidth = std::max(1, int((topRight.u - bottomLeft.u) * float(run.width)));
            quad.sourceHeight = std::max(1, int((topRight.v - bottomLeft.v) * float(run.height)));
            quads.push_back(std::move(quad));
        }
    }
    // Each particle a quad of its system's picture, where and as turned as the game drew it (the
    // flat picture: no per-particle colour), in the order drawn.
    for (const ParticleTally::Run& run : particles) {
        const std::string& picture = run.picture.empty() ? any : run.picture;
        for (size_t i = 0; i + 5 < run.vertices.size(); i += 6) {
            const gpu::Vertex& bottomLeft = run.vertices[i];
            const gpu::Vertex& bottomRight = run.vertices[i + 1];
            const gpu::Vertex& topLeft = run.vertices[i + 2];
            const gpu::Vertex& topRight = run.vertices[i + 5];
            const float width = std::hypot(bottomRight.x - bottomLeft.x, bottomRight.y - bottomLeft.y);
            const float height = std::hypot(topLeft.x - bottomLeft.x, topLeft.y - bottomLeft.y);
            const float angle =
                std::atan2(bottomRight.y - bottomLeft.y, bottomRight.x - bottomLeft.x) * 180.0f / Math::PI;
            SdlQuads::Quad quad{picture, (bottomLeft.x + topRight.x) / 2, (bottomLeft.y + topRight.y) / 2,
                std::max(width, 1.0f), std::max(height, 1.0f), angle};
            quad.additive = run.additive;
            quads.push_back(std::move(quad));
        }
    }
    return quads;
}

void RoundDriver::MeasureFrame() {
    // The texts of a frame as it draws them, for the reference to draw the same glyphs.
    GlyphTally::SetOn(true);
    ParticleTally::SetOn(true);
    GameFrame();
    const std::vector<GlyphTally::Run> glyphs = GlyphTally::Take();
    const std::vector<ParticleTally::Run> particles = ParticleTally::Take();
    GlyphTally::SetOn(false);
    ParticleTally::SetOn(false);
    size_t glyphQuads = 0, particleQuads = 0;
    for (const GlyphTally::Run& run : glyphs) glyphQuads += run.vertices.size() / 6;
    for (const ParticleTally::Run& run : particles) particleQuads += run.vertices.size() / 6;
    SdlQuads reference;
    const std::vector<SdlQuads::Quad> quads = RoundQuads(glyphs, particles);
    reference.SetQuads(quads);
    if (!reference.Error().empty()) {
        std::fprintf(stderr, "bench_ispy: %s\n", reference.Error().c_str());
        return;
    }
    ISpyFieldControl* field = Receiver<ISpyFieldControl>("GameField");
    std::printf("round-penalty-fish %zu misses %d\n", field->GetPenaltyLayer().GetFishes().size(), _misses);
    // CD_BENCH_STILL_LAYERS=0 has every frame drawn whole, the still layers under the moving
    // sprites included (see GlGpuDevice::SetStillLayers), to compare the processor time and draws.
    if (const char* still = std::getenv("CD_BENCH_STILL_LAYERS"))
        if (gpu::GlGpuDevice* gl = gpu::GlGpuDevice::Newest()) gl->SetStillLayers(std::atoi(still) != 0);
    Math::seedRandom(20261213);
    for (int i = 0; i < kFramesPerSample; ++i) {
        GameFrame();
        reference.Frame();
    }
    double ours = 1e9, floor = 1e9;
    for (int sample = 0; sample < kFrameSamples; ++sample) {
        const double t0 = ClockSeconds(CLOCK_THREAD_CPUTIME_ID);
        for (int i = 0; i < kFramesPerSample; ++i) GameFrame();
        const double t1 = ClockSeconds(CLOCK_THREAD_CPUTIME_ID);
        for (int i = 0; i < kFramesPerSample; ++i) reference.Frame();
        const double t2 = ClockSeconds(CLOCK_THREAD_CPUTIME_ID);
        ours = std::min(ours, (t1 - t0) / kFramesPerSample);
        floor = std::min(floor, (t2 - t1) / kFramesPerSample);
    }
    // The GL draws of a presented frame of the round (the no-op driver counts them all the same).
    // Then the same with four textures a batch, as the device has it on a graphics card.
    gpu::GlGpuDevice* gl = gpu::GlGpuDevice::Newest();
    // The first pass keeps to one texture a batch, as the device does on a software rasteriser,
    // whatever the driver here calls itself.
    for (const int textures : {1, 4}) {
        if (gl) gl->SetBatchTextures(textures);
        // A round that stands still shows no frame; the first of the pass is shown whatever it draws.
        if (gl) gl->RequestPresent();
        const uint64_t draws = gl ? gl->DrawCalls() : 0, presented = benchsupport::PresentedFrames();
        // What parts the batches: counted since the device was made, before and after the frames.
        if (gl && textures == 1) std::printf("batch-breaks round before: %s\n", gl->BatchBreaks().c_str());
        for (int i = 0; i < kFramesPerSample; ++i) GameFrame();
        const uint64_t shown = benchsupport::PresentedFrames() - presented;
        if (gl && textures == 1)
            std::printf("batch-breaks round after %llu frames: %s\n", static_cast<unsigned long long>(shown),
                gl->BatchBreaks().c_str());
        if (gl && shown > 0)
            std::printf("%sround-draws %.1f\n", textures > 1 ? "four-texture-" : "",
                double(gl->DrawCalls() - draws) / double(shown));
    }
    std::printf("round-quads %zu glyphs %zu texts %zu\n", quads.size(), glyphQuads, glyphs.size());
    std::printf("round-particles %zu systems %zu\n", particleQuads, particles.size());
    std::printf("frame-cpu %.6f %.6f\n", ours, floor);
    std::fflush(stdout);
}

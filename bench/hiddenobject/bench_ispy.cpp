// bench_ispy: a click on the play field of a generated level of 300 turned and scaled items, all
// of them wanted, as the game answers it (items far from the point passed over by their turned
// bounds before a pixel is read) against the literal scan (every wanted item's pixels under the
// point, then every pixel within the click radius of it). Three kinds of click, 64 of each: an
// exact hit, a hit within the radius only, and a miss, which the literal scan pays for with every
// item's whole radius. The program checks that both answer every click alike before it measures.
//
// Then the sample dive level in the game program itself, in a child process on Mesa's no-op
// driver (see RoundDriver): the processor time of its start against decoding its pictures alone
// (ispy-level-load-cpu), and the processor side of a frame of a running round against its quads
// drawn through SDL_Renderer (ispy-frame-cpu). Last, on llvmpipe (see LevelLoadDriver), the
// level's start as the player waits for it, its loading screen's frames included, against
// decoding and uploading its pictures (ispy-level-load).
#include "LevelLoadDriver.h"
#include "RoundDriver.h"
#include "common/BenchSupport.h"
#include "common/GameChild.h"
#include "core/math/Point.h"
#include "core/object/ObjectSmartPointer.h"
#include "core/report/ReportError.h"
#include "core/storage/PermanentStorage.h"
#include "core/xml/ElementReader.h"
#include "core/xml/model/XmlElement.h"
#include "core/xml/model/XmlPointers.h"
#include "core/xml/read/XmlDocumentRead.h"
#include "engine/lua/LuaApi.h"
#include "engine/lua/ScriptMap.h"
#include "engine/render/RenderDevice.h"
#include "gui/GuiRegistration.h"
#include "hiddenobject/levels/LevelResourceManager.h"
#include "hiddenobject/model/ISpyItem.h"
#include "hiddenobject/model/ISpyItemCommon.h"
#include "hiddenobject/model/ISpyItems.h"
#include "platform/gpu/recording/RecordingGpuDevice.h"

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <list>
#include <memory>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kItems = 300;
constexpr int kClicksPerKind = 64;
int reports = 0;

// An RGBA picture, white where `opaque` holds and fully transparent elsewhere.
void WriteMaskPng(const std::string& path, int width, int height, const std::function<bool(int, int)>& opaque) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) return;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, f);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
        PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<uint8_t> row(size_t(width) * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const uint8_t value = opaque(x, y) ? 255 : 0;
            for (int c = 0; c < 4; ++c) row[size_t(x) * 4 + c] = value;
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
}

// The game's surroundings of a level on the recording drawing device: the store, the constants
// and script functions the items read, and a level file of kItems seeded items in a folder of
// its own.
class Field {
public:
    Field() {
        SetErrorSink([](const std::string& line) {
            ++reports;
            std::fprintf(stderr, "bench_ispy: %s\n", line.c_str());
        });
        char folder[] = "/tmp/bench_ispy_XXXXXX";
        _folder = mkdtemp(folder) ? folder : "/tmp";
        char* previous = getcwd(nullptr, 0);
        _previousFolder = previous ? previous : ".";
        std::free(previous);
        if (chdir(_folder.c_str()) != 0) return;
        std::ofstream("Storage.xml")
            << "<Storage><Globals/><Player name=\"Bench\"/><ActivePlayer name=\"Bench\"/></Storage>";
        PermanentStorage::SetStorageFilePath(_folder + "/Storage.xml");
        PermanentStorage::SetDefaultFilePath(_folder + "/StorageDefault.xml");
        PermanentStorage::Load();
        PermanentStorage::SetLocalString("CurrentMode", "submersion");

        RenderDeviceHooks hooks;
        hooks.createDevice = [](void*, const gpu::PresentParameters& parameters, std::string*) {
            auto created = std::make_unique<gpu::RecordingGpuDevice>();
            created->Reset(parameters);
            return std::unique_ptr<gpu::GpuDevice>(std::move(created));
        };
        hooks.desktopSize = [](int* w, int* h) {
            *w = 800;
            *h = 600;
            return true;
        };
        RenderDevice::SetHooks(hooks);
        Render::device.CreateDevice(nullptr, false);
        RegisterGuiControls();
        CreateLuaState();
        RegisterLuaApi();
        RunLuaString("function GetVisibilityOfObject(id) return 0 end\n"
                     "function GetVisibilityMin() return 0 end\nfunction GetVisibilityMax() return 1000 end");
        // The game's own click radius.
        std::ofstream("constants.xml") << "<Constants><Variable name=\"ItemClickRadius\" type=\"int\" value=\"6\"/>"
                                          "<Variable name=\"HintObjectId\" type=\"string\" value=\"starfish\"/>"
                                          "</Constants>";
        std::ofstream("definitions.xml") << "<Definitions><GameplayConst filename=\"constants.xml\"/></Definitions>";
        LoadDefinitions("definitions.xml");
        WriteLevel();
    }

    ~Field() {
        _items = nullptr;
        levelResourceManager.Clear();
        Render::device.Release();
        RenderDevice::SetHooks(RenderDeviceHooks());
        if (chdir(_previousFolder.c_str()) != 0) return;
        // Every run made a folder of its own: the temporary folder fills up otherwise.
        if (_folder != "/tmp") std::filesystem::remove_all(_folder);
    }

    const ObjectSmartPointer<ISpyItems>& Items() const { return _items; }

private:
    // Three shapes with holes and thin parts, so that turned bounds and pixels both matter.
    void WriteLevel() {
        WriteMaskPng(
            "blob.png", 32, 24, [](int x, int y) { return (x - 16) * (x - 16) + (y - 12) * (y - 12) * 2 < 200; });
        WriteMaskPng("ring.png", 24, 24, [](int x, int y) {
            const int d = (x - 12) * (x - 12) + (y - 12) * (y - 12);
            return d < 121 && d > 49;
        });
        WriteMaskPng("bar.png", 40, 4, [](int, int) { return true; });
        const char* const shapes[] = {"blob", "ring", "bar"};
        std::mt19937 random(20261213);
        const auto uniform = [&](float low, float high) {
            return std::uniform_real_distribution<float>(low, high)(random);
        };
        std::string objects;
        for (int i = 0; i < kItems; ++i)
            objects += "<picture objectId=\"p" + std::to_string(i) + "\" group=\"g" + std::to_string(i) +
                       "\" textureId=\"" + shapes[i % 3] + "\" x=\"" + std::to_string(uniform(0, 800)) + "\" y=\"" +
                       std::to_string(uniform(0, 600)) + "\" angle=\"" + std::to_string(uniform(-180, 180)) +
                       "\" xZoom=\"" + std::to_string(uniform(0.4f, 1.6f)) + "\" yZoom=\"" +
                       std::to_string(uniform(0.4f, 1.6f)) + "\" enabled=\"true\" color=\"#FFFFFF\" alpha=\"255\"/>";
        std::ofstream("level.xml") << "<level><objects>" << objects
                                   << "</objects><groups/><Resources><texture2D id=\"blob\" path=\"blob.png\"/>"
                                      "<texture2D id=\"ring\" path=\"ring.png\"/><texture2D id=\"bar\" "
                                      "path=\"bar.png\"/></Resources></level>";
        levelResourceManager.ReadLevelResources("level.xml");
        ObjectSmartPointer<XmlDocumentRead> document(new XmlDocumentRead("level.xml"));
        const ElementReader level(XmlRaw(document->GetRoot()));
        _items = ObjectSmartPointer<ISpyItems>(
            new ISpyItems(level.GetChild("objects"), ObjectSmartPointer<ISpyItemCommon>(), "level.xml"));
        for (const ISpyItems::Item& item : _items->GetItems()) item->wanted = true;
    }

    std::string _folder;
    std::string _previousFolder;
    ObjectSmartPointer<ISpyItems> _items;
};

Field* field = nullptr;

// The click read literally: the front-most wanted item whose pixels are under the point, else
// the front-most with a pixel within its radius, each pixel of the square read.
const ISpyItem* LiteralClick(const Point& point) {
    const std::list<ISpyItems::Item>& all = field->Items()->GetItems();
    for (auto i = all.rbegin(); i != all.rend(); ++i)
        if ((*i)->wanted && (*i)->IsHitAt(point)) return i->operator->();
    for (auto i = all.rbegin(); i != all.rend(); ++i) {
        if (!(*i)->wanted) continue;
        const int r = (*i)->clickRadius;
        for (int dx = -r; dx <= r; ++dx)
            for (int dy = -r; dy <= r; ++dy)
                if ((*i)->IsHitAt(Point(point.x + dx, point.y + dy))) return i->operator->();
    }
    return nullptr;
}

// A miss finds no item: the empty pointer's operator-> would report every miss.
const ISpyItem* GameClick(const Point& point) { return field->Items()->FindClicked(point).GetIfAlive(); }

enum Kind { kExact, kRadius, kMiss, kKinds };
const char* const kKindNames[kKinds] = {"Exact", "Radius", "Miss"};
std::vector<Point> clicks[kKinds];

bool ExactlyUnder(const Point& point) {
    for (const ISpyItems::Item& item : field->Items()->GetItems())
        if (item->IsHitAt(point)) return true;
    return false;
}

// Seeded clicks sorted by kind until each kind has its share; false when the field cannot give
// them or the two clicks disagree on any of thousands of points.
bool PickClicks() {
    std::mt19937 random(7);
    for (int tries = 0; tries < 200000; ++tries) {
        const Point point(
            std::uniform_int_distribution<int>(0, 799)(random), std::uniform_int_distribution<int>(0, 599)(random));
        const ISpyItem* literal = LiteralClick(point);
        if (GameClick(point) != literal) {
            std::fprintf(stderr, "bench_ispy: the clicks disagree at %d,%d\n", point.x, point.y);
            return false;
        }
        const Kind kind = literal == nullptr ? kMiss : ExactlyUnder(point) ? kExact : kRadius;
        if (clicks[kind].size() < size_t(kClicksPerKind)) clicks[kind].push_back(point);
        if (tries >= 3000 && clicks[kExact].size() == size_t(kClicksPerKind) &&
            clicks[kRadius].size() == size_t(kClicksPerKind) && clicks[kMiss].size() == size_t(kClicksPerKind))
            return true;
    }
    std::fprintf(stderr, "bench_ispy: the field gave too few clicks of a kind\n");
    return false;
}

void Clicks(benchmark::State& state, const ISpyItem* (*click)(const Point&), Kind kind) {
    for (auto _ : state)
        for (const Point& point : clicks[kind]) benchmark::DoNotOptimize(click(point));
}

void Register() {
    for (int kind = 0; kind < kKinds; ++kind) {
        for (const bool game : {true, false}) {
            const std::string name = std::string(game ? "Game" : "Literal") + kKindNames[kind];
            benchmark::RegisterBenchmark(name.c_str(), Clicks, game ? &GameClick : &LiteralClick, Kind(kind))
                ->Unit(benchmark::kMicrosecond)
                ->MinTime(0.2)
                ->Repetitions(5)
                ->ComputeStatistics("min", benchsupport::Fastest);
        }
    }
}

}  // namespace

// The driver a player without a GPU draws with, on a hidden offscreen window; its threaded
// context off, as for the no-op driver (see bench/README.md).
constexpr const char* kLlvmpipe = "GALLIUM_THREAD=0 SDL_VIDEODRIVER=offscreen";

// A player who has seen the level's first words, at the first stage: the dive at the reef.
const char* const kRoundStorage = R"(<Storage>
	<Globals>
		<Variable name="Music Volume" type="float" value="6.000000e-001/0x3F19999A"/>
		<Variable name="Sound Volume" type="float" value="7.500000e-001/0x3F400000"/>
		<Variable name="isCursorCustom" type="bool" value="true"/>
		<Variable name="isFullScreen" type="bool" value="false"/>
	</Globals>
	<Player name="Bench">
		<Variable name="Current Tank" type="string" value="1"/>
		<Variable name="New User" type="bool" value="false"/>
		<Variable name="inTutorial" type="bool" value="false"/>
		<Variable name="isFullScreen" type="bool" value="false"/>
		<Variable name="CurrentLocation" type="string" value="reef"/>
		<Variable name="CurrentMode" type="string" value="submersion"/>
		<Variable name="CurrentStage" type="int" value="0"/>
		<Variable name="Shown message [ispy_submersion]" type="bool" value="true"/>
		<Variable name="Shown message [ispy_submersion_hint]" type="bool" value="true"/>
		<Variable name="Shown message [ispy_timer]" type="bool" value="true"/>
		<Variable name="Shown message [ispy_hints]" type="bool" value="true"/>
		<Variable name="Shown message [ispy_badfishes]" type="bool" value="true"/>
	</Player>
	<ActivePlayer name="Bench"/>
</Storage>
)";

// The round's lines, printed as ratio and value lines; false when the child measured nothing.
bool RunRound() {
    double loadOurs = 0, loadReference = 0, frameOurs = 0, frameReference = 0;
    size_t pictures = 0, targets = 0, quads = 0, glyphQuads = 0, texts = 0, penaltyFish = 0;
    double roundDraws = -1, roundDrawsFourTextures = -1;
    int misses = 0;
    for (const std::string& line : benchsupport::RunGameChildProcess(
             CD_GAME_DIR, CD_BRANDING_DIR, kRoundStorage, "--round-child", benchsupport::kNoOpDriver)) {
        std::sscanf(line.c_str(), "level-pictures %zu targets %zu", &pictures, &targets);
        std::sscanf(line.c_str(), "level-load %lf %lf", &loadOurs, &loadReference);
        std::sscanf(line.c_str(), "round-quads %zu glyphs %zu texts %zu", &quads, &glyphQuads, &texts);
        std::sscanf(line.c_str(), "round-draws %lf", &roundDraws);
        if (line.rfind("batch-breaks", 0) == 0) std::printf("%s\n", line.c_str());
        std::sscanf(line.c_str(), "four-texture-round-draws %lf", &roundDrawsFourTextures);
        std::sscanf(line.c_str(), "round-penalty-fish %zu misses %d", &penaltyFish, &misses);
        std::sscanf(line.c_str(), "frame-cpu %lf %lf", &frameOurs, &frameReference);
    }
    if (loadOurs > 0) {
        std::printf("value ispy-level-load-cpu: %.2f ms (%zu pictures, %zu targets; decoding alone %.2f ms)\n",
            loadOurs * 1000, pictures, targets, loadReference * 1000);
        std::printf("ratio ispy-level-load-cpu: %.2f\n", loadReference / loadOurs);
    }
    if (frameOurs > 0) {
        std::printf("value ispy-frame-cpu: %.3f ms/frame (SDL_Renderer, %zu quads, %zu of them glyphs of %zu texts: "
                    "%.3f ms)\n",
            frameOurs * 1000, quads, glyphQuads, texts, frameReference * 1000);
        std::printf("value ispy-round: %zu penalty fish after %d misses\n", penaltyFish, misses);
        if (roundDraws >= 0) std::printf("value round-draws: %.1f draws/frame\n", roundDraws);
        if (roundDrawsFourTextures >= 0)
            std::printf("value round-draws-4-textures: %.1f draws/frame\n", roundDrawsFourTextures);
        std::printf("ratio ispy-frame-cpu: %.2f\n", frameReference / frameOurs);
    }
    return loadOurs > 0 && frameOurs > 0;
}

// The level's start as the player waits for it, on llvmpipe: one start warms the file cache, then
// the fastest of three; false when no child measured it.
bool RunLevelWait() {
    double ours = 1e9, reference = 1e9, oursCpu = 0;
    unsigned long long frames = 0;
    bool measured = false;
    for (int run = 0; run < 4; ++run) {
        for (const std::string& line : benchsupport::RunGameChildProcess(
                 CD_GAME_DIR, CD_BRANDING_DIR, kRoundStorage, "--level-child", kLlvmpipe)) {
            double wait = 0, plain = 0, cpu = 0;
            unsigned long long presented = 0;
            if (std::sscanf(line.c_str(), "level-wait %lf %lf %lf %llu", &wait, &plain, &cpu, &presented) != 4 ||
                run == 0)
                continue;
            measured = true;
            if (wait < ours) {
                ours = wait;
                oursCpu = cpu;
                frames = presented;
            }
            reference = std::min(reference, plain);
        }
    }
    if (!measured) return false;
    std::printf(
        "value ispy-level-load: %.1f ms from the dive's call to the round's first frame (%llu frames presented, "
        "%.1f ms of processor time); decoding and uploading the pictures alone %.1f ms\n",
        ours * 1000, frames, oursCpu * 1000, reference * 1000);
    std::printf("ratio ispy-level-load: %.2f\n", reference / ours);
    return true;
}

int main(int argc, char** argv) {
    if (argc > 2 && std::string(argv[1]) == "--round-child")
        return benchsupport::RunGameChild(argv[2], new RoundDriver);
    if (argc > 2 && std::string(argv[1]) == "--level-child")
        return benchsupport::RunGameChild(argv[2], new LevelLoadDriver);
    Field level;
    field = &level;
    if (reports > 0 || level.Items()->GetItems().size() != size_t(kItems)) {
        std::fprintf(stderr, "bench_ispy: the level did not load whole\n");
        return 1;
    }
    if (!PickClicks()) return 1;
    Register();
    benchsupport::RatioReporter reporter;
    benchsupport::RunInterleaved(argc, argv, reporter);
    // A report made while the clicks ran was timed with them.
    if (reports > 0) std::fprintf(stderr, "bench_ispy: %d reports while the clicks were measured\n", reports);
    double game = 0, literal = 0;
    for (const char* kind : kKindNames) {
        game += reporter.Seconds(std::string("Game") + kind);
        literal += reporter.Seconds(std::string("Literal") + kind);
    }
    std::printf("ratio ispy-click: %.2f\n", game > 0 ? literal / game : 0.0);
    std::printf("value ispy-click-miss: %.4f ms\n", reporter.Seconds("GameMiss") * 1000.0 / kClicksPerKind);
    std::fflush(stdout);
    if (!RunRound()) {
        std::fprintf(stderr, "bench_ispy: the dive level was not measured\n");
        return 1;
    }
    if (!RunLevelWait()) {
        std::fprintf(stderr, "bench_ispy: the dive level's start was not measured on llvmpipe\n");
        return 1;
    }
    return 0;
}

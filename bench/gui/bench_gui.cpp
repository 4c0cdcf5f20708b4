// What the control tree itself costs. 1,000 controls ten levels deep (a chain of ten containers,
// each with 99 leaves beside the next container) get mouse moves through the root container and
// frame updates. The reference is a flat loop over the same 990 leaves, built the same way, each
// handed the same kind of event through the same call (a virtual call through a Control* in
// another file, FlatCalls.cpp, as the containers make it), as a screen without containers would do:
// the ratio is the price of the root container, the ten levels and the containers' loops. A third
// figure is the build of a 500-control screen from its XML text (read, built and freed). The
// fourth is one whole frame of the sample game's gallery screen (update, the draw's synthetic
// move through every control, the draw, on the recording drawing device) against the floor of
// the same rectangles in a flat array, each tested against the mouse, stepped and drawn.
// Ends with `ratio gui-dispatch`, `ratio gui-update`, `value gui-build ... ms`,
// `ratio gallery-frame` and `value gallery-frame ... ms`.
#include "FlatCalls.h"
#include "GalleryScreen.h"
#include "common/RatioReporter.h"
#include "core/xml/read/XmlDocumentRead.h"
#include "core/xml/model/XmlElement.h"
#include "gui/framework/Control.h"
#include "gui/framework/ControlContainer.h"
#include "gui/framework/factory/ControlFactory.h"
#include "gui/framework/input/MouseMoveEvent.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

// What every leaf does, the same in the tree and in the flat loop: what the least interactive
// control does with a move (remember the position, test it against its rectangle, claim the hover
// when it is free, notice that the mouse left), and a small animation step.
struct LeafWork {
    int left = 0, bottom = 0, width = 20, height = 20;
    int mouseX = 0, mouseY = 0;
    float phase = 0, speed = 0.5f, value = 0;
    bool isHovered = false, wasHovered = false;
    int hoverLost = 0;

    __attribute__((noinline)) void Move(int x, int y, bool& handled) {
        mouseX = x;
        mouseY = y;
        const int localX = mouseX - left, localY = mouseY - bottom;
        const bool inside = localX >= 0 && localY >= 0 && localX < width && localY < height;
        isHovered = inside && !handled;
        if (isHovered) handled = true;
        if (wasHovered && !isHovered) ++hoverLost;
        wasHovered = isHovered;
    }
    __attribute__((noinline)) void Step(float dt) {
        phase += dt * speed;
        if (phase > 1) phase -= 1;
        value = phase * phase * (3 - 2 * phase);
    }
    void Place(int i) {
        left = (i * 37) % 780;
        bottom = (i * 53) % 580;
        speed = 0.25f + (i % 7) * 0.1f;
    }
};

int leafCount = 0;

class BenchLeaf : public Control {
public:
    BenchLeaf(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe) : Control(parent, xe) {
        _work.Place(leafCount++);
    }
    void MouseDown(ObjectWeakPointer<MouseDownEvent>) override {}
    void MouseUp(ObjectWeakPointer<MouseUpEvent>) override {}
    void MouseMove(ObjectWeakPointer<MouseMoveEvent> event) override {
        MouseMoveEvent* move = event.operator->();
        bool handled = move->IsMouseHandled();
        const Point& p = move->GetMousePos();
        _work.Move(p.x, p.y, handled);
        if (handled && !move->IsMouseHandled()) move->SetMouseHandled();
    }
    void Draw() override {}
    void Update(float dt) override { _work.Step(dt); }

private:
    LeafWork _work;
};

// Ten nested containers of 99 leaves each: 1,000 controls.
std::string DeepScreen() {
    std::string text = "<ControlContainer>";
    for (int level = 0; level < 10; ++level) {
        text += "<FixedChildrenListControl><position x=\"1\" y=\"1\"/><children>";
        for (int leaf = 0; leaf < 99; ++leaf) text += "<BenchLeaf/>";
    }
    for (int level = 0; level < 10; ++level) text += "</children></FixedChildrenListControl>";
    return text + "</ControlContainer>";
}

// 500 controls as a screen file holds them: containers of 20 leaves with positions, and a few
// definitions among them.
std::string WideScreen() {
    std::string text = "<ControlContainer><FixedChildrenListControl><children>";
    for (int group = 0; group < 24; ++group) {
        text += "<FixedChildrenListControl><position x=\"" + std::to_string(group * 30) + "\" y=\"10\"/><children>";
        for (int leaf = 0; leaf < 20; ++leaf)
            text += "<BenchLeaf><position x=\"" + std::to_string(leaf * 3) + "\" y=\"" + std::to_string(leaf) +
                    "\"/></BenchLeaf>";
        text += "</children></FixedChildrenListControl>";
    }
    // 1 + 24 + 480 = 505 controls, and the holders of the definitions below.
    for (int i = 0; i < 4; ++i)
        text += "<CreationMessageDefinition><construction receiver=\"null\" message=\"null\"/>"
                "<destruction receiver=\"null\" message=\"null\"/></CreationMessageDefinition>";
    return text + "</children></FixedChildrenListControl></ControlContainer>";
}

struct Tree {
    ObjectSmartPointer<XmlDocumentRead> document;
    ObjectSmartPointer<ControlContainer> container;
    explicit Tree(const std::string& text) {
        document = ObjectSmartPointer<XmlDocumentRead>(new XmlDocumentRead(text.data(), text.data() + text.size()));
        container = ObjectSmartPointer<ControlContainer>(new ControlContainer(document->GetRoot()));
    }
};

Tree& Deep() {
    static Tree tree = (leafCount = 0, Tree(DeepScreen()));
    return tree;
}

// The same leaves in a flat list (kept alive by a second list), called through plain pointers.
std::vector<Control*>& Flat() {
    static std::vector<ObjectSmartPointer<Control>> owners;
    static std::vector<Control*> leaves = [] {
        std::vector<Control*> all;
        ObjectSmartPointer<XmlElement> xml(new XmlElement("BenchLeaf"));
        leafCount = 0;
        for (int i = 0; i < 990; ++i) {
            owners.push_back(ControlFactory::CreateControl(ObjectWeakPointer<XmlElement>(xml), nullptr));
            all.push_back(owners.back().operator->());
        }
        return all;
    }();
    return leaves;
}

// The mouse crosses the screen: each position is one event.
void TreeDispatch(benchmark::State& state) {
    ControlContainer& container = *Deep().container.operator->();
    int i = 0;
    for (auto _ : state) {
        container.OnMouseMove((i * 13) % 800, (i * 7) % 600);
        ++i;
    }
}

void FlatDispatch(benchmark::State& state) {
    std::vector<Control*>& leaves = Flat();
    int i = 0;
    for (auto _ : state) {
        ObjectSmartPointer<MouseMoveEvent> event(new MouseMoveEvent((i * 13) % 800, (i * 7) % 600, false));
        const ObjectWeakPointer<MouseMoveEvent> passed(event);
        MoveOverAll(leaves, passed);
        ++i;
    }
}

void TreeUpdate(benchmark::State& state) {
    ControlContainer& container = *Deep().container.operator->();
    for (auto _ : state) container.Update(0.016f);
}

void FlatUpdate(benchmark::State& state) {
    std::vector<Control*>& leaves = Flat();
    for (auto _ : state) {
        UpdateAll(leaves, 0.016f);
        benchmark::ClobberMemory();
    }
}

void Build(benchmark::State& state) {
    static const std::string text = WideScreen();
    for (auto _ : state) {
        Tree tree(text);
        benchmark::DoNotOptimize(tree.container.operator->());
    }
}

std::unique_ptr<GalleryScreen> gallery;

void GalleryFrame(benchmark::State& state) {
    for (auto _ : state) gallery->Frame();
}

void FlatGalleryFrame(benchmark::State& state) {
    for (auto _ : state) gallery->FlatFrame();
}

BENCHMARK(TreeDispatch);
BENCHMARK(FlatDispatch);
BENCHMARK(TreeUpdate);
BENCHMARK(FlatUpdate);
BENCHMARK(Build)->Unit(benchmark::kMillisecond);
BENCHMARK(GalleryFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(FlatGalleryFrame)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    ControlFactory::RegisterControl("BenchLeaf", ControlFactory::Create<BenchLeaf>);
    Flat();
    Deep();
    gallery = std::make_unique<GalleryScreen>(CD_GAME_DIR);
    if (gallery->Reports() != 0 || gallery->DrawnRectangles() == 0)
        std::fprintf(stderr, "the gallery was built with %d reports and drew %zu rectangles\n", gallery->Reports(),
            gallery->DrawnRectangles());
    benchsupport::RatioReporter reporter;
    benchsupport::RunInterleaved(argc, argv, reporter, 5);
    std::printf("ratio gui-dispatch: %.2f\n", reporter.Ratio("FlatDispatch", "TreeDispatch"));
    std::printf("ratio gui-update: %.2f\n", reporter.Ratio("FlatUpdate", "TreeUpdate"));
    std::printf("value gui-build: %.3f ms\n", reporter.Seconds("Build") * 1000.0);
    std::printf("ratio gallery-frame: %.2f\n", reporter.Ratio("FlatGalleryFrame", "GalleryFrame"));
    std::printf("value gallery-frame: %.3f ms\n", reporter.Seconds("GalleryFrame") * 1000.0);
    gallery.reset();
    return 0;
}

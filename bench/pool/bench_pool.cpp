// The pool against glibc malloc/free and mimalloc on engine-sized objects (16 to 512 bytes) in
// the engine's three patterns: bursts (a tree of nodes built and freed whole), churn (objects
// coming and going around a live set) and pairs (a temporary made and dropped at once).
// Every allocator's blocks are written whole, as a constructor would; the pool also does its
// required fills (zero when handed out, 0xFE when freed).
#include "core/Poolable.h"

#include <benchmark/benchmark.h>
#include <mimalloc.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

// Engine code allocates through `new T`, so the pool sees a constant size at every call site and
// its fills compile to a few vector stores; the benchmark keeps that by making the size a
// template argument. malloc and mimalloc get the same constant.
struct PoolAllocator {
    template <std::size_t N>
    static void* Allocate() { return Poolable::operator new(N); }
    template <std::size_t N>
    static void Free(void* block) { Poolable::operator delete(block, N); }
};

struct GlibcAllocator {
    template <std::size_t N>
    static void* Allocate() { return std::malloc(N); }
    template <std::size_t N>
    static void Free(void* block) { std::free(block); }
};

struct MimallocAllocator {
    template <std::size_t N>
    static void* Allocate() { return mi_malloc(N); }
    template <std::size_t N>
    static void Free(void* block) { mi_free(block); }
};

constexpr int kCount = 4096;  // objects per burst, live-set slots, pairs per round

const std::vector<int>& ChurnSlots() {
    static const std::vector<int> slots = [] {
        std::mt19937 random(54321);
        std::vector<int> result(kCount * 4);
        for (int& slot : result) slot = static_cast<int>(random() % kCount);
        return result;
    }();
    return slots;
}

// The object's first word is written, as a constructor sets its vtable pointer; the barrier
// keeps the compiler from folding the write into the pool's zero fill.
inline void Touch(void* block) {
    benchmark::DoNotOptimize(block);
    *static_cast<std::uint64_t*>(block) = 1;
}

template <class Allocator, std::size_t N>
void Bursts(benchmark::State& state) {
    std::vector<void*> blocks(kCount);
    for (auto _ : state) {
        for (int i = 0; i < kCount; ++i) {
            blocks[i] = Allocator::template Allocate<N>();
            Touch(blocks[i]);
        }
        benchmark::ClobberMemory();
        for (int i = 0; i < kCount; ++i) Allocator::template Free<N>(blocks[i]);
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}

template <class Allocator, std::size_t N>
void Churn(benchmark::State& state) {
    const std::vector<int>& slots = ChurnSlots();
    std::vector<void*> live(kCount, nullptr);
    for (int i = 0; i < kCount; i += 2) live[i] = Allocator::template Allocate<N>();
    for (auto _ : state) {
        for (int slot : slots) {
            if (live[slot] != nullptr) {
                Allocator::template Free<N>(live[slot]);
                live[slot] = nullptr;
            } else {
                live[slot] = Allocator::template Allocate<N>();
                Touch(live[slot]);
            }
        }
        benchmark::ClobberMemory();
    }
    for (void* block : live)
        if (block != nullptr) Allocator::template Free<N>(block);
    state.SetItemsProcessed(state.iterations() * slots.size());
}

template <class Allocator, std::size_t N>
void Pairs(benchmark::State& state) {
    for (auto _ : state) {
        for (int i = 0; i < kCount; ++i) {
            void* block = Allocator::template Allocate<N>();
            Touch(block);
            Allocator::template Free<N>(block);
        }
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}

#define POOL_BENCH_SIZE(pattern, size)                          \
    BENCHMARK_TEMPLATE(pattern, PoolAllocator, size);     \
    BENCHMARK_TEMPLATE(pattern, GlibcAllocator, size);    \
    BENCHMARK_TEMPLATE(pattern, MimallocAllocator, size);
#define POOL_BENCH(pattern)                                                               \
    POOL_BENCH_SIZE(pattern, 16) POOL_BENCH_SIZE(pattern, 32) POOL_BENCH_SIZE(pattern, 64) \
    POOL_BENCH_SIZE(pattern, 128) POOL_BENCH_SIZE(pattern, 256) POOL_BENCH_SIZE(pattern, 512)

POOL_BENCH(Bursts)
POOL_BENCH(Churn)
POOL_BENCH(Pairs)

// Keeps each benchmark's best time per iteration over its repetitions (the least disturbed by
// other work on the machine) so the ratios can be printed at the end.
class RecordingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration) continue;
            const std::string name = run.run_name.str();
            const double time = run.GetAdjustedCPUTime();
            auto found = times.find(name);
            if (found == times.end() || time < found->second) times[name] = time;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

}  // namespace

int main(int argc, char** argv) {
    // Three repetitions unless the command line asks otherwise.
    std::vector<char*> args(argv, argv + argc);
    bool repetitionsGiven = false;
    for (char* arg : args) repetitionsGiven |= std::string(arg).rfind("--benchmark_repetitions", 0) == 0;
    static char defaultRepetitions[] = "--benchmark_repetitions=3";
    if (!repetitionsGiven) args.push_back(defaultRepetitions);
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    // Per pattern and size, then sums per pattern and allocator over all sizes; the names read
    // "Pattern<Allocator, N>".
    const char* patterns[] = {"Bursts", "Churn", "Pairs"};
    const char* allocators[] = {"PoolAllocator", "GlibcAllocator", "MimallocAllocator"};
    const int sizes[] = {16, 32, 64, 128, 256, 512};
    double total[3] = {0, 0, 0};
    std::printf("\n%-7s %5s %14s %14s\n", "pattern", "size", "pool vs glibc", "vs mimalloc");
    for (const char* pattern : patterns) {
        double sum[3] = {0, 0, 0};
        for (int size : sizes) {
            double time[3] = {0, 0, 0};
            for (int a = 0; a < 3; ++a) {
                auto found = reporter.times.find(std::string(pattern) + "<" + allocators[a] + ", " +
                                                 std::to_string(size) + ">");
                if (found != reporter.times.end()) time[a] = found->second;
            }
            if (time[0] <= 0) continue;  // filtered out
            std::printf("%-7s %5d %13.2fx %13.2fx\n", pattern, size, time[1] / time[0], time[2] / time[0]);
            for (int a = 0; a < 3; ++a) sum[a] += time[a];
        }
        if (sum[0] <= 0) continue;
        std::printf("%-7s %5s %13.2fx %13.2fx\n", pattern, "all", sum[1] / sum[0], sum[2] / sum[0]);
        for (int a = 0; a < 3; ++a) total[a] += sum[a];
    }
    if (total[0] > 0) {
        std::printf("ratio pool: %.2f\n", total[1] / total[0]);
        std::printf("ratio pool-vs-mimalloc: %.2f\n", total[2] / total[0]);
    }
    return 0;
}

// The pool against glibc malloc/free and mimalloc on engine-sized objects (16 to 512 bytes) in
// the engine's three patterns: bursts (a tree of nodes built and freed whole), churn (objects
// replaced at random in a live set) and pairs (a temporary made and dropped at once).
//
// What is timed is what the engine does: `new T` then `delete`. Each allocator's object is
// constructed after allocation, its constructor setting every member, so the pool's zero fill
// (made before the constructor) and its 0xFE fill on release are the pool's extra work, and the
// constructor's stores are paid by every allocator alike.
#include "common/RatioReporter.h"
#include "core/object/Poolable.h"

#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <malloc.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

// mimalloc's shared library exports malloc and free as well: linked into the program it would
// take over every malloc of the process, the glibc side of the comparison included. It is
// loaded privately instead, and only its own two entry points are called.
void* (*mimallocMalloc)(std::size_t) = nullptr;
void (*mimallocFree)(void*) = nullptr;

bool LoadMimalloc() {
    void* library = dlopen("libmimalloc.so.2", RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) return false;
    mimallocMalloc = reinterpret_cast<void* (*)(std::size_t)>(dlsym(library, "mi_malloc"));
    mimallocFree = reinterpret_cast<void (*)(void*)>(dlsym(library, "mi_free"));
    return mimallocMalloc != nullptr && mimallocFree != nullptr;
}

// An engine object of N bytes whose constructor sets every member: here every 8-byte word, to a
// value known only at run time, so the stores can neither be folded nor dropped.
template <std::size_t N>
struct Fields {
    static_assert(N % 8 == 0, "whole words");
    explicit Fields(std::uint64_t value) {
        for (std::uint64_t& word : words) word = value;
    }
    std::uint64_t words[N / 8];
};

// The three allocators, each as the class-level operators of an object, as the engine's classes
// reach the pool: the size is a constant at every `new` and `delete`.
template <std::size_t N>
struct PoolObject : Poolable, Fields<N> {
    using Fields<N>::Fields;
};

template <std::size_t N>
struct GlibcObject : Fields<N> {
    using Fields<N>::Fields;
    static void* operator new(std::size_t size) {
        if (void* block = std::malloc(size)) return block;
        throw std::bad_alloc();
    }
    static void operator delete(void* block) noexcept { std::free(block); }
};

template <std::size_t N>
struct MimallocObject : Fields<N> {
    using Fields<N>::Fields;
    static void* operator new(std::size_t size) {
        if (void* block = mimallocMalloc(size)) return block;
        throw std::bad_alloc();
    }
    static void operator delete(void* block) noexcept { mimallocFree(block); }
};

struct PoolAllocator {
    template <std::size_t N>
    using Object = PoolObject<N>;
};
struct GlibcAllocator {
    template <std::size_t N>
    using Object = GlibcObject<N>;
};
struct MimallocAllocator {
    template <std::size_t N>
    using Object = MimallocObject<N>;
};

static_assert(sizeof(PoolObject<16>) == 16 && sizeof(GlibcObject<512>) == 512, "objects of exactly N bytes");

constexpr int kCount = 4096;       // objects per burst, pairs per round, replacements per round
constexpr int kLive = kCount / 2;  // the churn's live set

// The churn's slots, drawn once: every allocator replaces the same objects in the same order.
const std::vector<int>& ChurnSlots() {
    static const std::vector<int> slots = [] {
        std::mt19937 random(54321);
        std::vector<int> result(kCount);
        for (int& slot : result) slot = static_cast<int>(random() % kLive);
        return result;
    }();
    return slots;
}

// Built whole, then freed whole in the order it was built, as a document's nodes are.
template <class Allocator, std::size_t N>
void Bursts(benchmark::State& state) {
    using Object = typename Allocator::template Object<N>;
    std::vector<Object*> objects(kCount);
    std::uint64_t value = 0;
    for (auto _ : state) {
        ++value;
        for (int i = 0; i < kCount; ++i) {
            objects[i] = new Object(value);
            benchmark::DoNotOptimize(objects[i]);
        }
        for (int i = 0; i < kCount; ++i) delete objects[i];
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}

// A live set whose objects are replaced at random: each step makes a new object and then frees
// the one it replaces, so blocks come back in random order. No step depends on a branch the
// processor cannot predict, so the loop costs little beside the allocator.
template <class Allocator, std::size_t N>
void Churn(benchmark::State& state) {
    using Object = typename Allocator::template Object<N>;
    const std::vector<int>& slots = ChurnSlots();
    std::vector<Object*> live(kLive);
    for (int i = 0; i < kLive; ++i) live[i] = new Object(i);
    for (auto _ : state) {
        for (int slot : slots) {
            Object* fresh = new Object(static_cast<std::uint64_t>(slot));
            benchmark::DoNotOptimize(fresh);
            delete live[slot];
            live[slot] = fresh;
        }
    }
    for (Object* object : live) delete object;
    state.SetItemsProcessed(state.iterations() * kCount);
}

// A temporary: made, used and dropped at once.
template <class Allocator, std::size_t N>
void Pairs(benchmark::State& state) {
    using Object = typename Allocator::template Object<N>;
    for (auto _ : state) {
        for (int i = 0; i < kCount; ++i) {
            Object* object = new Object(static_cast<std::uint64_t>(i));
            benchmark::DoNotOptimize(object);
            delete object;
        }
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}

#define POOL_BENCH_SIZE(pattern, size)                                                                                 \
    BENCHMARK_TEMPLATE(pattern, PoolAllocator, size);                                                                  \
    BENCHMARK_TEMPLATE(pattern, GlibcAllocator, size);                                                                 \
    BENCHMARK_TEMPLATE(pattern, MimallocAllocator, size);
// The formatter folds these lines differently at each run.
// clang-format off
#define POOL_BENCH(pattern) \
    POOL_BENCH_SIZE(pattern, 16) POOL_BENCH_SIZE(pattern, 32) POOL_BENCH_SIZE(pattern, 64) \
    POOL_BENCH_SIZE(pattern, 128) POOL_BENCH_SIZE(pattern, 256) POOL_BENCH_SIZE(pattern, 512)
// clang-format on

POOL_BENCH(Bursts)
POOL_BENCH(Churn)
POOL_BENCH(Pairs)

}  // namespace

int main(int argc, char** argv) {
    if (!LoadMimalloc()) {
        std::fprintf(stderr, "bench_pool: cannot load libmimalloc.so.2 (package libmimalloc2.0)\n");
        return 1;
    }
    // glibc hands the top of its heap back to the system once more than its trim threshold is
    // free, and serves blocks above its mmap threshold from fresh mappings: a freed burst of a
    // few megabytes then comes back as page faults on the next burst, and the bursts would
    // compare the kernel's page faults instead of the allocators. Both thresholds go beyond
    // anything a pattern here frees at once (set before the first allocation, so they hold).
    // (32 MiB is the largest mmap threshold glibc accepts on a 64-bit system.)
    if (mallopt(M_TRIM_THRESHOLD, 512 * 1024 * 1024) != 1 || mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024) != 1)
        std::fprintf(stderr, "bench_pool: mallopt refused a threshold; bursts may count page faults\n");
    // Three repetitions unless the command line asks otherwise, interleaved at random so that a
    // change of load on the machine hits every allocator alike; the fastest of each counts.
    benchsupport::RatioReporter reporter;
    benchsupport::RunInterleaved(argc, argv, reporter, 3);

    // Per pattern and size: the time of one object made and freed, then the ratios. The summary
    // lines are geometric means of the per-size ratios, every size counting alike, so that one
    // size where an allocator falls off a cliff (glibc hands a freed burst of 2 MB back to the
    // system and faults it in again on the next) neither hides nor swamps the others.
    const char* patterns[] = {"Bursts", "Churn", "Pairs"};
    const char* ratioNames[] = {"pool-bursts", "pool-churn", "pool-pairs"};
    const char* allocators[] = {"PoolAllocator", "GlibcAllocator", "MimallocAllocator"};
    const int sizes[] = {16, 32, 64, 128, 256, 512};
    double logSum[2] = {0, 0};
    int logCount = 0;
    double patternLogSums[3][2] = {};
    int patternCounts[3] = {};
    std::printf("\n%-7s %5s %9s %9s %9s %14s %12s\n", "pattern", "size", "pool ns", "glibc ns", "mimalloc",
        "pool vs glibc", "vs mimalloc");
    for (int p = 0; p < 3; ++p) {
        for (int size : sizes) {
            double time[3] = {0, 0, 0};
            for (int a = 0; a < 3; ++a) {
                const std::string name =
                    std::string(patterns[p]) + "<" + allocators[a] + ", " + std::to_string(size) + ">";
                time[a] = reporter.Seconds(name) * 1e9 / kCount;
            }
            if (time[0] <= 0 || time[1] <= 0 || time[2] <= 0) continue;  // filtered out
            std::printf("%-7s %5d %9.2f %9.2f %9.2f %13.2fx %11.2fx\n", patterns[p], size, time[0], time[1], time[2],
                time[1] / time[0], time[2] / time[0]);
            for (int a = 0; a < 2; ++a) patternLogSums[p][a] += std::log(time[a + 1] / time[0]);
            ++patternCounts[p];
        }
        if (patternCounts[p] == 0) continue;
        for (int a = 0; a < 2; ++a) logSum[a] += patternLogSums[p][a];
        logCount += patternCounts[p];
    }
    for (int p = 0; p < 3; ++p)
        if (patternCounts[p] > 0)
            std::printf("ratio %s: %.2f\n", ratioNames[p], std::exp(patternLogSums[p][0] / patternCounts[p]));
    if (logCount > 0) {
        std::printf("ratio pool: %.2f\n", std::exp(logSum[0] / logCount));
        std::printf("ratio pool-vs-mimalloc: %.2f\n", std::exp(logSum[1] / logCount));
    }
    return 0;
}

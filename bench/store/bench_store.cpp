// The store's saves against the floor any save has to pay: the same bytes written atomically
// (a temporary file, a sync, a rename). Two stores: the largest the store's bounds let it load
// (a storage file at the size bound, of players whose tanks hold the most items a tank brings
// back), whose exit save must stay within 2 s, and a player's ordinary store, whose commit runs
// while the game plays. Ends with the ratio lines and the absolute times.
#include "common/RatioReporter.h"
#include "core/report/ReportError.h"
#include "core/storage/PermanentStorage.h"
#include "core/storage/PermanentVariableSet.h"
#include "platform/files/AtomicWrite.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

std::string folder;
int reportCount = 0;

void CountReport(const std::string& text) {
    if (++reportCount <= 3) std::fprintf(stderr, "bench_store: report: %.300s\n", text.c_str());
}

// A tank's stored state of the given number of fish, as the tank writes it.
std::string Tank(int items) {
    std::string text = "\t\t<Variable name=\"1 Aquarium bottom\" type=\"xml\">\r\n\t\t\t<ZOrderControlState>\r\n";
    for (int i = 0; i < items; ++i)
        text += "\t\t\t\t<FishControl template=\"guppyControlTemplate\" x=\"" + std::to_string(i % 800) + "\" y=\"" +
                std::to_string(i % 600) + "\" z=\"5.000000e-001/0x3F000000\" hunger=\"2.500000e-001/0x3E800000\"/>\r\n";
    return text + "\t\t\t</ZOrderControlState>\r\n\t\t</Variable>\r\n";
}

std::string Player(int n, int tankItems) {
    std::string text = "\t<Player name=\"player" + std::to_string(n) + "\">\r\n";
    for (int v = 0; v < 40; ++v)
        text += "\t\t<Variable name=\"value" + std::to_string(v) + "\" type=\"int\" value=\"" + std::to_string(v * 7) +
                "\"/>\r\n";
    text += "\t\t<Variable name=\"Journal\" type=\"string\" value=\"" + std::string(2000, 'j') + "\"/>\r\n";
    return text + Tank(tankItems) + "\t</Player>\r\n";
}

// Players until the file stands just below the size bound: the largest store the store loads.
std::string LargestStore() {
    const size_t bound = 4u << 20;
    std::string players;
    for (int n = 0;; ++n) {
        const std::string next = Player(n, 400);
        if (players.size() + next.size() + 200 > bound) break;
        players += next;
    }
    return "<Storage>\r\n\t<Globals>\r\n\t</Globals>\r\n" + players +
           "\t<ActivePlayer name=\"player0\"/>\r\n</Storage>";
}

std::string OrdinaryStore() {
    return "<Storage>\r\n\t<Globals>\r\n\t</Globals>\r\n" + Player(0, 40) + Player(1, 25) +
           "\t<ActivePlayer name=\"player0\"/>\r\n</Storage>";
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Loads the store from text; answers the bytes its own save writes.
std::string LoadStore(const std::string& text) {
    if (PermanentStorage::IsLoaded()) PermanentStorage::Save();
    const std::string path = folder + "/Storage.xml";
    std::ofstream(path, std::ios::binary) << text;
    PermanentStorage::SetStorageFilePath(path);
    PermanentStorage::SetDefaultFilePath(path);
    PermanentStorage::Load();
    PermanentStorage::Write();
    return ReadFile(path);
}

void Floor(benchmark::State& state, const std::string& bytes) {
    const std::string path = folder + "/Floor.xml";
    for (auto _ : state) platform::WriteFileAtomically(path, bytes);
}

void FloorLargest(benchmark::State& state) {
    static const std::string bytes = LoadStore(LargestStore());
    Floor(state, bytes);
}

void ExitSaveLargest(benchmark::State& state) {
    LoadStore(LargestStore());
    for (auto _ : state) PermanentStorage::Write();
}

void FloorOrdinary(benchmark::State& state) {
    static const std::string bytes = LoadStore(OrdinaryStore());
    Floor(state, bytes);
}

void CommitOrdinary(benchmark::State& state) {
    LoadStore(OrdinaryStore());
    for (auto _ : state) PermanentStorage::CommitProgress();
}

BENCHMARK(FloorLargest)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(ExitSaveLargest)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(FloorOrdinary)->Unit(benchmark::kMillisecond)->Iterations(20)->UseRealTime();
BENCHMARK(CommitOrdinary)->Unit(benchmark::kMillisecond)->Iterations(20)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    char pattern[] = "/tmp/bench_store-XXXXXX";
    if (!mkdtemp(pattern)) return 1;
    folder = pattern;
    SetErrorSink(&CountReport);
    benchsupport::RatioReporter reporter;
    benchsupport::RunInterleaved(argc, argv, reporter, 5);
    if (PermanentStorage::IsLoaded()) PermanentStorage::Save();
    using Clock = benchsupport::RatioReporter::Clock;
    std::printf("value store-largest-file: %zu bytes\n", LargestStore().size());
    std::printf("ratio store-exit-save: %.2f\n", reporter.Ratio("FloorLargest", "ExitSaveLargest", Clock::Real));
    std::printf("ratio store-commit: %.2f\n", reporter.Ratio("FloorOrdinary", "CommitOrdinary", Clock::Real));
    std::printf("value store-exit-save-largest: %.3f s\n", reporter.Seconds("ExitSaveLargest", Clock::Real));
    std::printf("value store-commit: %.2f ms\n", reporter.Seconds("CommitOrdinary", Clock::Real) * 1e3);
    if (reportCount > 0) std::printf("value store-reports: %d\n", reportCount);
    std::system(("rm -rf " + folder).c_str());
    return 0;
}

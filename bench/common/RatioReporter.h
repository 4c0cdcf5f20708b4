#pragma once
// The one reporter of the benchmark programs: it prints the library's table and keeps the
// figures behind the lines each program ends with (`ratio <what>: <x>`, the reference's time
// divided by ours; `value <what>: <x> <unit>`).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace benchsupport {

// The "min" statistic (ComputeStatistics("min", Fastest)), for the table.
inline double Fastest(const std::vector<double>& times) { return *std::min_element(times.begin(), times.end()); }

// Keeps, for every registration of a benchmark (its function and arguments), the time per
// iteration of its fastest repetition, the figure least disturbed by other work on the machine;
// CPU time and real time each. The table is printed without colour codes (a reporter handed to
// the library ignores --benchmark_color), so the lines after it start clean.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // CPU time for work on the calling thread; real time where other threads (a rasteriser's) do
    // part of it.
    enum class Clock { Cpu, Real };

    RatioReporter() : ConsoleReporter(OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            // Each repetition, or only their "min" when the table shows aggregates alone.
            const bool repetition = run.run_type == Run::RT_Iteration;
            const bool minimum = run.run_type == Run::RT_Aggregate && run.aggregate_name == "min";
            if ((!repetition && !minimum) || run.error_occurred || run.iterations == 0) continue;
            const double perSecond = benchmark::GetTimeUnitMultiplier(run.time_unit);
            Times& fastest = _fastest[run.run_name.function_name][run.run_name.args];
            Keep(fastest.cpu, run.GetAdjustedCPUTime() / perSecond);
            Keep(fastest.real, run.GetAdjustedRealTime() / perSecond);
        }
    }

    // Seconds per iteration of a benchmark function's fastest repetition, added up over its
    // registrations (its arguments); 0 when it did not run.
    double Seconds(const std::string& function, Clock clock = Clock::Cpu) const {
        auto found = _fastest.find(function);
        if (found == _fastest.end()) return 0;
        double sum = 0;
        for (const auto& registration : found->second)
            sum += clock == Clock::Cpu ? registration.second.cpu : registration.second.real;
        return sum;
    }

    // The reference's time divided by ours (above 1: ours is faster); 0 when either did not run.
    double Ratio(const std::string& reference, const std::string& ours, Clock clock = Clock::Cpu) const {
        const double theirs = Seconds(reference, clock), mine = Seconds(ours, clock);
        return theirs > 0 && mine > 0 ? theirs / mine : 0.0;
    }

private:
    struct Times {
        double cpu = 0;
        double real = 0;
    };
    static void Keep(double& fastest, double time) {
        if (fastest == 0 || time < fastest) fastest = time;
    }

    std::map<std::string, std::map<std::string, Times>> _fastest;
};

// Runs the registered benchmarks with their repetitions interleaved at random, so a change of
// machine load hits both sides alike. defaultRepetitions applies unless the command line or the
// benchmark itself sets a number.
inline void RunInterleaved(int argc, char** argv, RatioReporter& reporter, int defaultRepetitions = 0) {
    std::vector<char*> args(argv, argv + argc);
    bool repetitionsGiven = false;
    for (char* arg : args) repetitionsGiven |= std::string(arg).rfind("--benchmark_repetitions", 0) == 0;
    static char interleave[] = "--benchmark_enable_random_interleaving=true";
    static std::string repetitions;
    if (defaultRepetitions > 0 && !repetitionsGiven) {
        repetitions = "--benchmark_repetitions=" + std::to_string(defaultRepetitions);
        args.push_back(&repetitions[0]);
    }
    args.insert(args.begin() + 1, interleave);
    int count = int(args.size());
    benchmark::Initialize(&count, args.data());
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
}

}  // namespace benchsupport

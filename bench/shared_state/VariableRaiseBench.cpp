// Raising a variable with 10 registered callbacks, against plain loops of 10 indirect calls doing
// the same work. The raise must allocate nothing and cost at most twice the plain loop.
//
//   bench_shared_state --benchmark_repetitions=5
//
// After the runs the program prints each raise-to-loop ratio (medians when repeated).
#include "common/AllocationCounter.h"

#include "engine/core/Callback.h"
#include "engine/core/Object.h"
#include "src/shared_state/FloatVariable.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

// Sizes the sinks, and through them the registrations and both baselines, so all three benchmarks
// keep making the same number of calls.
constexpr int kCallbacks = 10;

struct Sink : engine::Object {
    float sum = 0.0f;
    void OnValue(const float& v) { sum += v; }
};

struct Sinks {
    std::array<Sink, kCallbacks> sinks;
    float Total() const {
        float t = 0;
        for (const Sink& s : sinks)
            t += s.sum;
        return t;
    }
};

void RaiseWithTenCallbacks(benchmark::State& state) {
    Sinks s;
    FloatVariable volume("Volume");
    // The callbacks hold the sinks' addresses. The array never moves them, and s is declared
    // before volume, so it is destroyed after it.
    for (Sink& sink : s.sinks)
        volume.Register(engine::Callback<float>::Bind<&Sink::OnValue>(&sink), VariableBase::kDeriveKey);
    // The same 0.5 as in both plain loops, so that the sinks add equal amounts.
    volume.runtimeValue = 0.5f;
    // Taken after the registrations, so that their allocations are not charged to the raises.
    const uint64_t allocationsBefore = bench::AllocationCount();
    for (auto _ : state) {
        volume.Raise();
        // Makes the compiler treat the sums as read and written here, so it can't merge the
        // additions of several iterations.
        benchmark::ClobberMemory();
    }
    const uint64_t allocations = bench::AllocationCount() - allocationsBefore;
    state.counters["allocs_per_raise"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
    benchmark::DoNotOptimize(s.Total());
}

// The same ten member calls through plain function pointers, one indirect call each.
void PlainLoopOfTenIndirectCalls(benchmark::State& state) {
    Sinks s;
    struct Call {
        void (*fn)(Sink*, const float&);
        Sink* target;
    };
    std::array<Call, kCallbacks> calls;
    // A lambda without captures converts to a plain function pointer; the sink travels beside it
    // as an explicit argument.
    for (int i = 0; i < kCallbacks; ++i)
        calls[static_cast<std::size_t>(i)] = {[](Sink* t, const float& v) { t->OnValue(v); },
                                              &s.sinks[static_cast<std::size_t>(i)]};
    Call* table = calls.data();
    // Hides where the table points, so the compiler can't see which functions it holds and turn
    // the indirect calls into direct or inlined ones.
    benchmark::DoNotOptimize(table);
    const float value = 0.5f;
    for (auto _ : state) {
        for (int i = 0; i < kCallbacks; ++i)
            table[i].fn(table[i].target, value);
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(s.Total());
}

// The same ten engine callbacks called straight from an array, no registry around them.
void PlainLoopOfTenEngineCallbacks(benchmark::State& state) {
    Sinks s;
    std::vector<engine::Callback<float>> calls;
    for (Sink& sink : s.sinks)
        calls.push_back(engine::Callback<float>::Bind<&Sink::OnValue>(&sink));
    const float value = 0.5f;
    for (auto _ : state) {
        for (const auto& call : calls)
            call(value);
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(s.Total());
}

// No Unit is set, so times stay in the library's default nanoseconds, as main's ratio line prints
// them. The function names are also the keys main looks up.
BENCHMARK(RaiseWithTenCallbacks);
BENCHMARK(PlainLoopOfTenIndirectCalls);
BENCHMARK(PlainLoopOfTenEngineCallbacks);

// Passes every result to the console and keeps the times per benchmark for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // OO_Defaults includes colour; output to a pipe or file gets the table without colour codes.
    RatioReporter() : ConsoleReporter(isatty(fileno(stdout)) ? OO_Defaults : OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred)
                continue;
            // The bare function name, without suffixes for arguments or repetitions, so all
            // repetitions gather under one key.
            const std::string name = run.run_name.function_name;
            if (run.run_type == Run::RT_Aggregate) {
                if (run.aggregate_name == "median")
                    median_[name] = run.GetAdjustedRealTime();
            } else {
                times_[name].push_back(run.GetAdjustedRealTime());
            }
        }
    }
    // Prefers the library's median; without one, it takes the middle of the sorted single times,
    // the upper one for an even count (index 1 of 2, index 2 of 5). A benchmark with no recorded
    // time gives 0.
    double Time(const std::string& name) const {
        if (auto it = median_.find(name); it != median_.end())
            return it->second;
        auto it = times_.find(name);
        if (it == times_.end() || it->second.empty())
            return 0.0;
        // Sorted as a copy, since this method is const and the recorded order stays as it was.
        std::vector<double> v = it->second;
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    }

private:
    std::map<std::string, double> median_;
    std::map<std::string, std::vector<double>> times_;
};

} // namespace

int main(int argc, char** argv) {
    // Initialize removes the flags it knows from argv, so whatever is left counts as unrecognised
    // and ends the program with 1.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double raise = reporter.Time("RaiseWithTenCallbacks");
    for (const char* baseline : {"PlainLoopOfTenIndirectCalls", "PlainLoopOfTenEngineCallbacks"}) {
        const double loop = reporter.Time(baseline);
        // A time of 0 means the benchmark was filtered out or failed; its ratio is skipped, which
        // also avoids dividing by zero. Times of 30 ns and 20 ns print 1.50.
        if (raise > 0 && loop > 0)
            std::printf("ratio RaiseWithTenCallbacks / %s = %.2f (%.2f ns / %.2f ns; target at most 2)\n",
                        baseline, raise / loop, raise, loop);
    }
    benchmark::Shutdown();
    return 0;
}

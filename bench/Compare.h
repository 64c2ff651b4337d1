#pragma once
// A benchmark of a new way against the way it replaced, both run in every iteration of the same
// benchmark: the new way's time is the benchmark's time; the old way's time and how many times
// faster the new way is are counters.
#include <benchmark/benchmark.h>

#include <chrono>

namespace Bench {

template <class Old, class New>
void Compare(benchmark::State& state, Old&& old, New&& now) {
    using Clock = std::chrono::steady_clock;
    double oldSeconds = 0, newSeconds = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        now();
        const auto middle = Clock::now();
        old();
        const auto end = Clock::now();
        const double seconds = std::chrono::duration<double>(middle - start).count();
        newSeconds += seconds;
        oldSeconds += std::chrono::duration<double>(end - middle).count();
        state.SetIterationTime(seconds);
    }
    const double iterations = double(state.iterations());
    state.counters["old_us"] = oldSeconds / iterations * 1e6;
    state.counters["times_faster"] = newSeconds > 0 ? oldSeconds / newSeconds : 0;
}

}  // namespace Bench

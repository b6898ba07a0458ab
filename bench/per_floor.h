// An action and its floor timed in turns, each pair's ratio kept: the
// machine's load moves both from minute to minute, and the median of the
// ratios of neighbouring pairs stays put. Reported as the counter named;
// the time is that of a pair. `untimed` runs before each pair with the
// clock paused (putting the account back). An action that fails calls
// state.SkipWithError, and the turns end there.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace bench {

template <class Untimed, class Action, class Floor>
void timeInTurns(benchmark::State& state, const char* counter, Untimed untimed, Action action,
                 Floor floor) {
    using Clock = std::chrono::steady_clock;
    std::vector<double> ratios;
    for (auto _ : state) {
        state.PauseTiming();
        untimed();
        state.ResumeTiming();
        const auto start = Clock::now();
        action();
        const auto acted = Clock::now();
        // A failed action has reported itself: one more iteration would
        // pause a timer the report stopped.
        if (state.error_occurred()) break;
        floor();
        const auto floored = Clock::now();
        ratios.push_back(std::chrono::duration<double>(acted - start).count() /
                         std::chrono::duration<double>(floored - acted).count());
    }
    std::sort(ratios.begin(), ratios.end());
    if (!ratios.empty()) state.counters[counter] = ratios[ratios.size() / 2];
}

}  // namespace bench

// A benchmark's figure beside the goal the game is held to on this machine:
// the label reads, for instance, "peak 68 MB, goal <= 100 MB: met (15 CPUs)",
// and `make bench` gathers every such line into one table at the end. The
// figure is also a counter, so that it can be read from the JSON output.
#pragma once

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace vd::bench {

// The processors this process may run on (a taskset narrows them).
inline int UsableCpus() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) != 0) return static_cast<int>(sysconf(_SC_NPROCESSORS_ONLN));
    return CPU_COUNT(&set);
}

enum class Goal { AtMost, AtLeast };

// Labels the benchmark with `what` = `value` `unit` beside its goal, whether it is met and the
// CPU count.
inline void ReportGoal(benchmark::State& state, const std::string& what, double value, const std::string& unit,
                       Goal kind, double goal) {
    const bool met = kind == Goal::AtMost ? value <= goal : value >= goal;
    char text[200];
    std::snprintf(text, sizeof text, "GOAL %s %.4g %s, goal %s %.4g %s: %s (%d CPUs)", what.c_str(), value,
                  unit.c_str(), kind == Goal::AtMost ? "<=" : ">=", goal, unit.c_str(), met ? "met" : "NOT MET",
                  UsableCpus());
    state.SetLabel(text);
}

}  // namespace vd::bench

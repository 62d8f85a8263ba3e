#pragma once
// The timed loop of a benchmark over the paced line (support/paced_line.h); for the benchmark
// executables only.
#include <benchmark/benchmark.h>

#include "core/records/link_state.h"
#include "support/paced_line.h"

// Runs `cycle` once an iteration, counting the line's bytes from none, and stops with an error
// when the link has gone offline. Sets per cycle the program's processor time (cpu_ms), the wire
// time of the bytes that crossed the line (wire_ms) and the one as a share of the other
// (cpu_of_wire_pct). Returns the processor time per cycle in seconds.
template <typename Cycle>
double RunLineCycles(benchmark::State& state, LineBytes& line, int baud, const Cycle& cycle) {
  line = LineBytes();
  double cpuSeconds = 0;
  for (auto _ : state) {
    const double cpu0 = ProcessCpuSeconds();
    cycle();
    cpuSeconds += ProcessCpuSeconds() - cpu0;
    if (LinkState.Online != 1) {
      state.SkipWithError("the read failed");
      return 0;
    }
  }
  const double cycles = static_cast<double>(state.iterations());
  const double wireSeconds = line.WireSeconds(baud);
  state.counters["cpu_ms"] = cpuSeconds * 1000.0 / cycles;
  state.counters["wire_ms"] = wireSeconds * 1000.0 / cycles;
  state.counters["cpu_of_wire_pct"] = wireSeconds > 0 ? 100.0 * cpuSeconds / wireSeconds : 0;
  return cpuSeconds / cycles;
}

#pragma once
#include <cstdint>
#include <functional>

// The segments of the live traces, shared by the plot window and the printed page: for each
// point k from 2 to TracePoints (at most the last array element) the positions of points k - 1
// and k. Nothing with fewer than two points.

// By frequency: point k at StartFreq + (k - 1) x (StopFreq - StartFreq) / n, in single precision.
void WalkLiveSweep(int32_t n, const std::function<void(int k, float fa, float fb)>& step);
// By position (zero span): point k at (k - 1) x 1,000,000 / n.
void WalkLiveZeroSpan(int32_t n, const std::function<void(int k, double xa, double xb)>& step);

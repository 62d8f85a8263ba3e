#pragma once
#include <functional>

// The positions of the plot's grids, shared by the plot window and the printed page: each walk
// names the grid lines and labels; the caller draws them on its own surface in its own colours.

enum class FrequencyGridLine {
  Step,      // a division of the linear axis, or k x decade on the logarithmic axis
  Decade,    // a decade boundary of the logarithmic axis
  ZeroMark,  // 0 MHz on a linear axis that starts below it (drawn heavy)
};

using FrequencyGridLineFn = std::function<void(float mhz, FrequencyGridLine kind)>;
using FrequencyLabelFn = std::function<void(float mhz)>;

// Linear axis StartFreq to StopFreq: the 0 MHz mark or a label at the start, nine divisions
// with labels, a label at the stop.
void WalkLinearFrequencyGrid(const FrequencyGridLineFn& line, const FrequencyLabelFn& label);
// Logarithmic axis after ComputeLogAxisBounds: lines at every k x decade below LogAxisStop,
// labels at LogAxisStart, at each decade boundary below LogAxisStop and at LogAxisStop.
void WalkLogFrequencyGrid(const FrequencyGridLineFn& line, const FrequencyLabelFn& label);

// The level grid through the reference level (RefLevel + Attenuator) one division (DbPerDiv)
// apart, from GrafikMax down to GrafikMin; from GrafikMax down when the reference lies above
// the range. Nothing without a step or a range; a walk stops when its position stops moving.
void WalkLevelGrid(const std::function<void(float y)>& line);

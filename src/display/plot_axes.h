#pragma once
#include <optional>

// Plot positions: x runs from 0 at the left edge of the plot to 1,000,000 at its right edge.
inline constexpr double kPlotWidth = 1000000.0;

// Rounds StartFreq down and StopFreq up to steps of 1 to 9 times a decade, in single precision,
// into LogAxisStart, LogAxisStop and LogAxisDecade. False (bounds left at 0) when either
// frequency is not finite, so no decade can be found.
bool ComputeLogAxisBounds();

// The position of frequency f (MHz) on the linear axis StartFreq to StopFreq, truncated to a
// whole number; nothing when the range has no width or the result is not finite.
std::optional<double> LinearPosition(float f);
// The position of f on the logarithmic axis LogAxisStart to LogAxisStop (kHz logarithms,
// not truncated); nothing when the bounds are equal or the result is not finite.
std::optional<double> LogPosition(float f);
// Linear or logarithmic after LogAxis.
std::optional<double> FrequencyPosition(float f);
// The same, except that on the logarithmic axis 0 MHz, which has no logarithm, stands at the
// left edge (the start of a segment or a stick).
std::optional<double> PositionFromZero(float f);

// The frequency at plot position x: logarithmic when LogAxis is set outside zero span,
// linear otherwise, StartFreq everywhere in zero span (MeasMode 0 and Span 0).
float PositionFrequency(double x);

// Zero span: the analyzer stays on one frequency and x is the sample position.
bool IsZeroSpan();

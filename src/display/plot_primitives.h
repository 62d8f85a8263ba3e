#pragma once
#include <cstdint>
#include <optional>

#include "platform/draw/surface.h"

class QColor;

// Drawing primitives of the plot window, in the plot coordinates of Picture1: x from 0 to
// 1,000,000 across the plot (frequencies mapped by the axis in use), y in LevelCount.
// Each draws nothing when a position cannot be computed or lies left of the plot.

// The font of the axis texts.
const platform::FontSpec& AxisFont();
// Starts a new row of frequency texts (after the strip was cleared).
void BeginFrequencyLabels();
// A tick and the frequency text under the plot at the position of f (MHz), on Picture3. Texts are drawn left to right; one
// that would overlap the text before it since BeginFrequencyLabels is left out.
void DrawFrequencyLabel(float f, uint8_t colour);
// A tick and the level text (in the display unit) at level y, on Picture2.
void DrawLevelLabel(float y, uint8_t colour);
// A straight line from (f1, level1) to (f2, level2); segments reaching left of the plot are
// dropped whole.
void DrawTraceSegment(float f1, int16_t level1, float f2, int16_t level2, uint8_t colour);
// A vertical line at f from levelFrom up to levelTo, drawn only when levelFrom < levelTo.
void DrawLevelStick(float f, int16_t levelFrom, int16_t levelTo, uint8_t colour);

// The same two on any surface in plot coordinates (the printed page draws through them too).
void TraceSegmentOn(platform::Surface& surface, float f1, double level1, float f2, double level2,
                    const QColor& colour);
void LevelStickOn(platform::Surface& surface, float f, int16_t levelFrom, int16_t levelTo,
                  const QColor& colour);

// The plot positions DrawTraceSegment and DrawLevelStick draw at: where a segment from f starts
// (0 MHz at the left edge on the logarithmic axis), where one ends at f, and where a stick at f
// stands. Empty where they draw nothing.
std::optional<double> SegmentStartPosition(float f);
std::optional<double> SegmentEndPosition(float f);
std::optional<double> StickPosition(float f);

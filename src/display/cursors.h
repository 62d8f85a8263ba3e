#pragma once
#include <cstdint>

// The two measuring cursors: crosshairs drawn over the plot in the inverting mode (drawing a
// line again removes it), and their readouts in the legend column.

// Keeps the cursors inside the plot and the level range, moves their lines to the current
// positions (only draws them when the plot was just redrawn) and fills the readouts.
void UpdateCursors();

// Whether plot position x lies in the hot zone of a cursor at cursorX: its whole part strictly
// within 10,000 of it.
bool NearCursor(double x, int32_t cursorX);

enum class PlotPointer { Unchanged, Crosshair, Pencil };
// A mouse move over the plot (button: the buttons held, 1 = left alone): catches and drags a
// cursor. Returns the pointer to show.
PlotPointer CursorMouseMove(int16_t button, float x, float y);

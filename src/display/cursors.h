#pragma once
#include <cstdint>

#include "platform/draw/surface.h"

// The two measuring cursors: crosshairs drawn over the plot in the inverting mode (drawing a
// line again removes it), and their readouts in the legend column.

// Prepares a surface for the cursor lines (inverting, 1 wide, cursor 1's dashes) and brings
// both cursors into the plot (x 0 to 1,000,000) and the level range. Returns the draw mode the
// surface had, to be restored after the lines.
platform::PenMode BeginCursorLines(platform::Surface& s);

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

#pragma once

// Draws the plot window completely from the records: frame, grids, limit lines, traces, then
// the cursors and the print preview. Returns at once while a drawing is already running. A
// file on display that cannot be read is said once, after the drawing (storage/displayed_file.h).
void DrawSpectrum();

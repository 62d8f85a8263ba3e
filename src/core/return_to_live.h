#pragma once

// Empties the four live traces: level 0 at points 1 to 2001, nothing lacked, no peak marker.
void EmptyLiveTraces();

// The plot shows the live traces from its next redraw on. When it showed a stored file, the live
// traces are emptied and none is drawn (no point) until the next read: they were read with
// another range and number of points than the file's, and the plot keeps the file's range, so
// drawn they would stand at wrong frequencies, where the cursors, the peak search, "CA = CF", a
// save and a print would take them.
void ReturnToLiveTraces();

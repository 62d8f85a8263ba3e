#pragma once

// Empties the live traces (points 1 to 2001 of the four arrays), the level range and the peak,
// leaves a loaded file and redraws the plot at once.
void ClearTraces();

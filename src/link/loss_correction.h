#pragma once

// Loss/gain correction of the measuring chain: the sum over devices A to E of each device's
// table, interpolated linearly in frequency, at `freqMHz`. The result (dB) is left in
// CorrectionCache.LossCorrection. A device contributes 0 dB below its first and above its last
// point, when its table cannot be read, and for the A-B trace (TraceSlot 2); nothing at all is
// added while CorrectionOn is 0 or for a negative frequency. A point whose frequency or level is
// no finite number (NaN, infinity) is left out: the line runs between its neighbours.
//
// The tables are the recordsets DeviceARs to DeviceERs (opened by OpenDevicePointTables). Each
// device keeps the table segment of its last lookup (LosSegA to LosSegE), so that a series of
// ascending frequencies searches a table only when it crosses into the next segment.
void CalcLossCorrection(float freqMHz);

// Forgets the cached segments (FreqHi = 0), before a new series of frequencies.
void ResetLossSegments();

#pragma once
#include "link/point_tables.h"

// The read requests that bring measured data from the unit into TraceStore. Each opens the
// loss/gain point tables of devices A to E first; an EMC run's reads hand over the points it
// keeps (`kept`, see OpenDevicePointTables). Offline, or with the port closed, each returns
// without any effect. Failures are reported once ("Serial - Error") and leave the link offline.

// Reads every trace the display shows, in this order: sample (ViewSample), average and max hold
// (ViewAverage, ViewMaxHold, each only while CalcOn), memory B (ViewB), A-B (ViewAB; memory B and
// A-B share MemoryTrace). In Normal mode it then restores the detector mode, reads all settings
// back and redraws the plot.
void ReadSelectedTraces();

// After a new centre frequency was sent: restarts the calculation (while CalcOn) and, online,
// reads all settings and the selected traces anew.
void ReadAfterRetune();

// Reads the trace the sweep-and-step run has selected (TraceSlot) for one segment; no "#vm",
// no redraw; the busy cursor stays on.
void ReadSweepSegment(const ChainPoints* kept = nullptr);

// Takes one zero-span block of a stepped run raw into RawTrace (elements 1 to 2044): requested
// after "RD" up to firmware 1.04, sent by the unit by itself above. The busy cursor stays on.
void ReadStepData(const ChainPoints* kept = nullptr);

#pragma once

// One pass of a sweep-and-step run: the test's range swept in 5-MHz segments with the unit's max
// hold, each segment held for MeasTime seconds (monotonic clock) and merged into the result rows;
// a signal pass is then compared with the limit line and its candidates measured. Uses the
// LaterPass, PassKind and HorizontalPass the caller set. Returns when the pass is complete or
// stopped (Stop, lost link); the rows of merged segments stay.
void RunSweepStepPass();

// Stores the thinned points of the segment just read (MaxHoldTrace over StartFreq..StopFreq)
// into the result rows: a first pass adds them, a later pass merges into the row of each point's
// frequency. Returns the number of points whose row a later pass could not find.
int MergeSweepSegment();

// Points of later passes that found no row of the first pass, since the run began (reported
// once at the end of the run).
int& SweepRowsMissing();

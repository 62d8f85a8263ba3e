#pragma once
#include "emc/result_file_step.h"

// One pass of a sweep-and-step run: the test's range swept in 5-MHz segments with the unit's max
// hold, each segment held for MeasTime seconds (monotonic clock) and merged into the result rows;
// a signal pass is then compared with the limit line and its candidates measured. Uses the
// LaterPass, PassKind and HorizontalPass the caller set. Returns when the pass is complete or
// stopped (Stop, lost link, a result file that cannot be read or written); the rows of merged
// segments stay. Every failure of the result file (its limit line, a segment, the comparison, a
// candidate) ends the pass at once and is reported here, in one place (ReportResultNotStored).
void RunSweepStepPass();

// Stores the thinned points of the segment just read (MaxHoldTrace over StartFreq..StopFreq)
// into the result rows, in one transaction: a first pass adds them, a later pass merges into the
// row of each point's frequency (points whose row it cannot find are counted in
// SweepRowsMissing). Fails, storing nothing of the segment, when the file or its rows cannot be
// read or a row cannot be stored.
ResultFileStep<> MergeSweepSegment();

// Points of later passes that found no row of the first pass, since the run began (reported
// once at the end of the run).
int& SweepRowsMissing();

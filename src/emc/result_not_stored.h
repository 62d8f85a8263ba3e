#pragma once

// A run whose result file cannot be written or read stops and says so, once per run:
// "Result not stored ( path )" under the run's title ("EMC - Stepped" or "EMC - Sweep + Step").

// Shows the message the first time in a run and asks the run to stop (StopRequested), so that
// it ends through its clean-up.
void ReportResultNotStored();
// At the start of a run.
void ResetResultNotStored();

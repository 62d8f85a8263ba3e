#pragma once
#include "emc/result_file_step.h"

// A run whose result file cannot be written or read stops and says so, once per run:
// "Result not stored ( path ): reason" under the run's title ("EMC - Stepped" or
// "EMC - Sweep + Step"), the reason as the file gave it ("database is busy" while another program
// holds it). The reason is always the result file's: the header is written from the limit lines
// the run read at Start (emc/run_inputs.h), not from the main database.

// Shows the message with the failure's reason the first time in a run and asks the run to stop
// (StopRequested), so that it ends through its clean-up.
void ReportResultNotStored(const NotStored& failure);
// Stores the level range into the result file (WriteFileGraphRange); reports when it cannot.
void StoreGraphRange();
// At the start of a run.
void ResetResultNotStored();

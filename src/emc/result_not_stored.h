#pragma once
#include <QString>

// A run whose result file cannot be written or read stops and says so, once per run:
// "Result not stored ( path ): reason" under the run's title ("EMC - Stepped" or
// "EMC - Sweep + Step"), the reason as the file gave it ("database is busy" while another program
// holds it).

// Notes why a step of the result file failed, for the message that follows; the last noted
// reason is the one said. Returns false, so that a failing step can end with it.
bool ResultFileFailed(const QString& reason);
// Shows the message the first time in a run and asks the run to stop (StopRequested), so that
// it ends through its clean-up.
void ReportResultNotStored();
// Notes the reason and reports.
void ReportResultNotStored(const QString& reason);
// Stores the level range into the result file (WriteFileGraphRange); reports when it cannot.
void StoreGraphRange();
// At the start of a run.
void ResetResultNotStored();

#include "emc/result_not_stored.h"

#include "core/records/records.h"
#include "core/refusals.h"
#include "emc/emc_codes.h"
#include "emc/run_activity.h"
#include "platform/ui/prompts.h"
#include "storage/displayed_file.h"
#include "storage/emc_result_file.h"
#include "storage/measurement_file.h"

namespace {
// Said once per run: a later failure of the same run (its clean-up's level range) stays silent.
bool reported = false;
}  // namespace

void ReportResultNotStored(const NotStored& failure) {
  EmcRunState.StopRequested = 1;
  if (reported) return;
  reported = true;
  UseRunTest();  // the title of the run's own mode, whatever an editor wrote meanwhile
  const QString& title = TestDefinition.EmcMode == kEmcModeStepped ? kSteppedTitle : kSweepTitle;
  // The plot, which shows this file, does not say it again.
  DisplayedFileFailureSaid();
  const QString what = QStringLiteral("Result not stored ( ") + MeasurementFilePath() + QStringLiteral(" )");
  platform::MsgBox(RefusedText(what, failure.Reason()), platform::MsgBoxButtons::Ok, title);
}

void StoreGraphRange() {
  if (const ResultFileStep<> stored = StorageStep(WriteFileGraphRange); !stored) ReportResultNotStored(stored.Failure());
}

void ResetResultNotStored() { reported = false; }

#include "emc/result_not_stored.h"

#include "core/records/records.h"
#include "core/widgets/stored_value.h"
#include "emc/emc_codes.h"
#include "emc/run_activity.h"
#include "platform/ui/prompts.h"
#include "storage/displayed_file.h"
#include "storage/emc_result_file.h"
#include "storage/measurement_file.h"

namespace {
bool reported = false;
QString noted;
}  // namespace

bool ResultFileFailed(const QString& reason) {
  noted = reason;
  return false;
}

void ReportResultNotStored() {
  EmcRunState.StopRequested = 1;
  if (reported) return;
  reported = true;
  UseRunTest();  // the title of the run's own mode, whatever an editor wrote meanwhile
  const QString& title = TestDefinition.EmcMode == kEmcModeStepped ? kSteppedTitle : kSweepTitle;
  // The plot, which shows this file, does not say it again.
  DisplayedFileFailureSaid();
  const QString what = QStringLiteral("Result not stored ( ") + MeasurementFilePath() + QStringLiteral(" )");
  platform::MsgBox(noted.isEmpty() ? what : RefusedText(what, noted), platform::MsgBoxButtons::Ok, title);
}

void ReportResultNotStored(const QString& reason) {
  ResultFileFailed(reason);
  ReportResultNotStored();
}

void StoreGraphRange() {
  QString error;
  if (!WriteFileGraphRange(&error)) ReportResultNotStored(error);
}

void ResetResultNotStored() {
  reported = false;
  noted.clear();
}

#include "emc/result_not_stored.h"

#include <QString>

#include "core/records/records.h"
#include "emc/emc_codes.h"
#include "emc/run_activity.h"
#include "platform/ui/prompts.h"
#include "storage/displayed_file.h"
#include "storage/measurement_file.h"

namespace {
bool reported = false;
}  // namespace

void ReportResultNotStored() {
  EmcRunState.StopRequested = 1;
  if (reported) return;
  reported = true;
  UseRunTest();  // the title of the run's own mode, whatever an editor wrote meanwhile
  const QString& title = TestDefinition.EmcMode == kEmcModeStepped ? kSteppedTitle : kSweepTitle;
  // The plot, which shows this file, does not say it again.
  DisplayedFileFailureSaid();
  platform::MsgBox(QStringLiteral("Result not stored ( ") + MeasurementFilePath() + QStringLiteral(" )"),
                   platform::MsgBoxButtons::Ok, title);
}

void ResetResultNotStored() { reported = false; }

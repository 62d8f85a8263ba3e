#include "emc/emc_start.h"

#include <QFile>
#include <QFileInfo>
#include <optional>
#include <utility>

#include "core/busy.h"
#include "core/records/records.h"
#include "core/window_services.h"
#include "display/plot_actions.h"
#include "emc/emc_codes.h"
#include "emc/load_emc_test.h"
#include "emc/result_not_stored.h"
#include "emc/run_activity.h"
#include "emc/run_display.h"
#include "emc/run_inputs.h"
#include "emc/stepped_run.h"
#include "emc/sweep_step_pass.h"
#include "link/link_exchange.h"
#include "link/setting_sequences.h"
#include "link/unit_connection.h"
#include "platform/ui/prompts.h"
#include "storage/emc_result_file.h"
#include "storage/measurement_file.h"
#include "storage/settings_file.h"

namespace {

const QString kHorizontal = QStringLiteral("Set to horizontal / L position");
const QString kVertical = QStringLiteral("Set to vertical / N position");
const QString kDutOff = QStringLiteral("Switch DUT Off");
const QString kDutOn = QStringLiteral("Switch DUT ON");

// The proposed name of the result-file dialog, as the previous use left it.
QString proposedFile;

void Say(const QString& text, const QString& title) {
  platform::MsgBox(text, platform::MsgBoxButtons::Ok, title);
  UseRunTest();
}

bool Stopped() { return EmcRunState.StopRequested == 1 || LinkState.Online == 0; }

// A run is asked to stop by its Stop, and by closing the run window or the main window while it
// is active (they close once it has ended). Asked while a dialog or question of Start was open,
// before the result file is created or anything is sent, the run does not begin.
bool CalledOffBeforeRun() { return EmcRunState.StopRequested == 1; }

QString CanonicalPath(const QString& path) {
  const QFileInfo info(path);
  const QString canonical = info.canonicalFilePath();
  return canonical.isEmpty() ? info.absoluteFilePath() : canonical;
}

// The program's own files (the main database, setting.def) must never be replaced by a result
// file.
bool IsProgramFile(const QString& path) {
  const QString chosen = CanonicalPath(path);
  return chosen == CanonicalPath(DatabaseState.DatabasePath.TrimmedRight()) || chosen == CanonicalPath(SettingsFilePath());
}

// Reads what the run's result depends on, once the result file has been chosen and before it is
// created, and gives it to the run; false (said) when the run cannot start.
bool RunInputsKept() {
  QString refusal;
  std::optional<RunInputs> inputs = ReadRunInputs(&refusal);
  if (!inputs) {
    Say(refusal, kRunTitle);
    return false;
  }
  KeepRunInputs(std::move(*inputs));
  return true;
}

// Says why the run cannot start; true when it cannot.
bool Refused(const std::optional<QString>& refusal) {
  if (refusal) Say(*refusal, kRunTitle);
  return refusal.has_value();
}

void CloseFileConnections() {
  DatabaseState.ScratchRs.reset();
  DatabaseState.MeasFileRs.reset();
  DatabaseState.MeasFileDb.reset();
  DatabaseState.ViewFileDb.reset();
}

// One sweep-and-step pass with the flags it reads.
void Pass(uint8_t laterPass, uint8_t passKind) {
  EmcRunState.LaterPass = laterPass;
  EmcRunState.PassKind = passKind;
  RunSweepStepPass();
}

// The passes of one polarisation: with an ambient pass the device is switched off for it and on
// again for the signal pass. False when the run was stopped.
bool PolarisationPasses(uint8_t firstLaterPass, uint8_t ambientKind) {
  // Stopped during the polarisation's prompt: no further prompt.
  if (Stopped()) return false;
  if (TestDefinition.AmbientEnabled == 1) {
    Say(kDutOff, kSweepTitle);
    EmcRunState.LaterPass = firstLaterPass;
    EmcRunState.PassKind = ambientKind;
    if (Stopped()) return false;
    Pass(firstLaterPass, ambientKind);
    if (Stopped()) return false;
    Say(kDutOn, kSweepTitle);
    EmcRunState.LaterPass = 1;
    EmcRunState.PassKind = kSignalPass;
    if (Stopped()) return false;
    Pass(1, kSignalPass);
  } else {
    EmcRunState.LaterPass = firstLaterPass;
    EmcRunState.PassKind = kSignalPass;
    if (Stopped()) return false;
    Pass(firstLaterPass, kSignalPass);
  }
  return !Stopped();
}

// The header of the result file, with the limit lines read at Start, before the first pass; false
// (reported) when it is not stored.
bool FileHeaderStored(const LimitLineCopies& lines) {
  const ResultFileStep<> header = StorageStep([&lines](QString* why) { return WriteEmcFileSettings(lines, why); });
  if (!header) ReportResultNotStored(header.Failure());
  return static_cast<bool>(header);
}

void SweepAndStepRun(const LimitLineCopies& lines) {
  const bool horizontal = TestDefinition.HorizontalEnabled == kTrue;
  const bool vertical = TestDefinition.VerticalEnabled == kTrue;
  if (horizontal) {
    Say(kHorizontal, kSweepTitle);
    EmcRunState.HorizontalPass = kTrue;
    if (!FileHeaderStored(lines)) return;
    if (!PolarisationPasses(0, kAmbientHorizontalPass) || !vertical) return;
    Say(kVertical, kSweepTitle);
    EmcRunState.HorizontalPass = kFalse;
    PolarisationPasses(1, kAmbientVerticalPass);
  } else {
    EmcRunState.HorizontalPass = kFalse;
    Say(kVertical, kSweepTitle);
    if (!FileHeaderStored(lines)) return;
    PolarisationPasses(0, kAmbientVerticalPass);
  }
}

// Starts the stepped run; false when it ended at once (stopped, the link lost, the file's header
// not stored).
bool SteppedRun(const LimitLineCopies& lines) {
  EmcRunState.LaterPass = 0;
  const bool horizontal = TestDefinition.HorizontalEnabled == kTrue;
  Say(horizontal ? kHorizontal : kVertical, kSteppedTitle);
  EmcRunState.HorizontalPass = horizontal ? kTrue : kFalse;
  if (!FileHeaderStored(lines)) return false;
  // A stop asked while the antenna prompt was open ends the run here, before the pass sends
  // anything.
  if (Stopped()) return false;
  StartSteppedPass();
  return !Stopped();
}

// The unit back in the EMC sweep preset and released. A link that failed has been reported and is
// offline: nothing more is sent on it.
void ReleaseUnit() {
  PushEmcSweepPreset();
  if (LinkState.Online == 1) DisconnectUnit();
}

void CleanUp() {
  CallService(WindowServices.EnableTimer2, false);
  StoreGraphRange();
  ReleaseUnit();
  DisplayState.RedrawRequest = 1;
  if (SweepRowsMissing() > 0) {
    Say(QString::number(SweepRowsMissing()) + QStringLiteral(" swept points found no row of the first pass ( ") +
            MeasurementFilePath() + QStringLiteral(" )"),
        kSweepTitle);
  }
}

// Everything from the dialog to the end of the passes; true when a stepped run goes on under
// Timer2.
bool RunTest() {
  const LoadedEmcTest loaded = LoadEmcTestIntoWindow();
  KeepRunTest();
  if (!loaded.loaded) {
    // A test that cannot be read has been told by the load; the records hold another test.
    if (!loaded.unreadable) Say(QStringLiteral("No test to run"), kRunTitle);
    return false;
  }
  if (TestDefinition.HorizontalEnabled != kTrue && TestDefinition.VerticalEnabled != kTrue) {
    Say(QStringLiteral("The test measures no polarisation: enable horizontal or vertical in its settings."),
        kRunTitle);
    return false;
  }
  // The values this load took, checked on the row it read.
  if (loaded.cannotRun) {
    Say(*loaded.cannotRun, kRunTitle);
    return false;
  }
  if (Refused(ReferenceLineRefusal())) return false;
  ClearTraces();

  platform::FileDialogRequest request;
  request.title = QStringLiteral("Select Measurement");
  request.filter = QStringLiteral("EMC (*.emc) |*.emc");
  request.filterIndex = 1;
  request.defaultExtension = QStringLiteral(".emc");
  request.fileName = proposedFile;
  request.flags = platform::kFileSaveAs;
  // Refused in the dialog, before it asks to create or replace the file.
  request.refusal = MeasurementPathRefusal;
  const std::optional<QString> chosen = platform::SaveFileDialog(request);
  // The dialog's own questions (create or replace the file) are answered inside it.
  if (!chosen || CalledOffBeforeRun()) return false;
  proposedFile = *chosen;
  if (IsProgramFile(*chosen)) {
    Say(QStringLiteral("The program's own file cannot be a result file ( ") + *chosen + QStringLiteral(" )"), kRunTitle);
    return false;
  }
  if (!RunInputsKept()) return false;
  // A copy: the run's prompts let events in, and nothing read here may depend on the run's end.
  const LimitLineCopies limitLines = KeptRunInputs()->limitLines;
  const bool sweepAndStep = TestDefinition.EmcMode != kEmcModeStepped;
  TraceStore.MeasFilePath = *chosen;
  BusyOn();
  CloseFileConnections();
  if (!CreateMeasurementFile()) {
    Say(QStringLiteral("Result file not created ( ") + *chosen + QStringLiteral(" )"), kRunTitle);
    return false;
  }
  if (LinkState.Online == 0) ConnectUnit();
  if (LinkState.Online == 0) return false;
  if (Stopped()) {
    // Stopped during the unit's ready wait: the run ends before its first prompt. The file has no
    // header yet, so no level range is stored into it.
    ReleaseUnit();
    return false;
  }

  SweepRowsMissing() = 0;
  ResetResultNotStored();
  if (!sweepAndStep) {
    if (SteppedRun(limitLines)) return true;
  } else {
    SweepAndStepRun(limitLines);
  }
  CleanUp();
  return false;
}

}  // namespace

void StartEmcRun() {
  if (EmcRunActive()) return;
  SetEmcRunActive(true);
  // A run reads no sweeps and stores none: Auto mode and Autostore end here.
  CallService(WindowServices.SetAutoCheck, 0);
  DisplayState.AutoMode = 0;
  CallService(WindowServices.StopAutostore);
  EmcRunState.StopRequested = 0;
  EmcRunState.TestReloadPending = 1;
  const bool goesOn = RunTest();
  if (!goesOn) SetEmcRunActive(false);
  BusyOff();
}

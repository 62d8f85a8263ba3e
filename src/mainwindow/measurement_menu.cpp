// Loading and saving measurements from the menu "&Data".
#include <QAction>

#include "core/busy.h"
#include "core/records/records.h"
#include "core/refusals.h"
#include "link/link_exchange.h"
#include "mainwindow/mdi.h"
#include "platform/ui/prompts.h"
#include "storage/load_measurement_file.h"
#include "storage/measurement_file.h"

namespace {

const QString kDialogTitle = QStringLiteral("Select Measurement");

// A path that MeasFilePath cannot hold whole would name another file: it is refused.
bool PathFits(const QString& path) {
  const std::optional<QString> refusal = MeasurementPathRefusal(path);
  if (refusal) platform::MsgBox(*refusal, platform::MsgBoxButtons::Ok, kDialogTitle);
  return !refusal;
}

}  // namespace

void MDI::mnulmeasure_Click() {
  if (PutOffWhileLinkBusy(QStringLiteral("load"), this, &MDI::mnulmeasure_Click)) return;
  platform::FileDialogRequest request;
  request.title = kDialogTitle;
  request.filter = QStringLiteral("Measurement (*.MES) |*.MES|EMC (*.emc) |*.emc");
  request.filterIndex = TraceStore.MeasMode == kMeasModeAnalyzer ? 1 : 2;
  request.defaultExtension = TraceStore.FileExtension.Padded().right(3);
  request.fileName = boxfileName_;
  request.flags = platform::kFileOpenExisting;
  const std::optional<QString> chosen = platform::OpenFileDialog(request);
  if (!chosen) return;
  boxfileName_ = *chosen;
  if (!PathFits(*chosen)) return;

  // Releases a connected unit, shows the path in the caption, loads the file, disables saving
  // and requests the redraw; a file that cannot be loaded is refused with its own message, so
  // nothing is left to do here either way.
  static_cast<void>(ShowMeasurementFile(*chosen));
}

void MDI::mnusmeasurement_Click() {
  // Saved during a read, the file would hold a trace half read.
  if (PutOffWhileLinkBusy(QStringLiteral("save"), this, &MDI::mnusmeasurement_Click)) return;
  platform::FileDialogRequest request;
  request.title = kDialogTitle;
  request.filter = QStringLiteral("Measurement (*.mes) |*.mes");
  request.filterIndex = 1;
  request.defaultExtension = QStringLiteral("MES");
  request.fileName = boxfileName_;
  request.flags = platform::kFileSaveAs;
  // Refused in the dialog, before it asks to create or replace the file.
  request.refusal = MeasurementPathRefusal;
  const std::optional<QString> chosen = platform::SaveFileDialog(request);
  if (!chosen) return;
  boxfileName_ = *chosen;

  BusyOn();
  TraceStore.MeasFilePath = *chosen;
  const CorrectionGap gap = LiveTracesCorrectionGap();  // of the traces saved
  QString limitLinesNotRead;
  const bool saved = SaveMeasurementFile(*chosen, &limitLinesNotRead);
  BusyOff();
  if (!saved) {
    platform::MsgBox(QStringLiteral("Measurement not saved ( ") + *chosen + QStringLiteral(" )"),
                     platform::MsgBoxButtons::Ok, kDialogTitle);
    return;
  }
  // What the file lacks, in one message: limit lines that could not be read, and a correction
  // that its traces were read without.
  QStringList lacks;
  if (!limitLinesNotRead.isEmpty()) lacks << LimitLinesNotSavedText(*chosen, limitLinesNotRead);
  if (!gap.components.isEmpty()) lacks << CorrectionNotSavedText(*chosen, gap.components, gap.reason);
  if (!lacks.isEmpty()) platform::MsgBox(lacks.join(QLatin1Char('\n')), platform::MsgBoxButtons::Ok, kDialogTitle);
}

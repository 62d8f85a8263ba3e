#include "mainwindow/autostore/auto_save.h"

#include <QLabel>
#include <algorithm>
#include <cmath>

#include "core/conversions.h"
#include "core/numbers.h"
#include "core/records/records.h"
#include "display/time_text.h"
#include "link/link_exchange.h"
#include "mainwindow/autostore/autost.h"
#include "core/window_registry.h"
#include "platform/clock.h"
#include "print/page_renderer.h"
#include "platform/ui/busy_cursor.h"
#include "platform/ui/prompts.h"
#include "storage/measurement_file.h"
#include "print/page_renderer.h"

namespace {

const QString kExtension = QStringLiteral(".mes");

autost* AutostoreWindow() { return qobject_cast<autost*>(FindWindow(QStringLiteral("autost"))); }

// The live traces into `path`, through the measurement-file writer the menu's save uses. A
// path the measurement-file path cannot hold whole is refused: cut, it would name another file.
bool StoreMeasurement(const QString& path) {
  if (path.size() > decltype(TraceStore.MeasFilePath)::Width) return false;
  TraceStore.MeasFilePath = path;
  return SaveMeasurementFile(path);
}

}  // namespace

QString AutoSaveFileName() {
  const QString number = FormatNumber(AutoStoreState.AutoSaveCounter, "##########").trimmed();
  return AutoStoreState.AutoSaveTemplate.trimmed() + number + kExtension;
}

std::optional<QString> TemplateFromFileName(const QString& chosen) {
  if (!chosen.endsWith(kExtension, Qt::CaseInsensitive)) return std::nullopt;
  return chosen.left(chosen.size() - kExtension.size());
}

std::optional<int32_t> SaveIntervalFromText(const QString& text) {
  const std::optional<double> number = ParseLocaleNumber(text);
  if (!number || std::isnan(*number)) return std::nullopt;
  const double held = std::clamp(*number, double(kShortestSaveInterval), double(kLongestSaveInterval));
  return RoundHalfEvenChecked<int32_t>(held);
}

void AutoSaveStep() {
  platform::SetBusyCursor(true);
  const QString path = AutoSaveFileName();
  const bool stored = StoreMeasurement(path);
  platform::SetBusyCursor(false);
  if (!stored) platform::MsgBox(QStringLiteral("Bad Filename"), platform::MsgBoxButtons::Ok, QStringLiteral("Auto Save"));
  if (AutoStoreState.AutoPrint == 1) PrintPage(PrintRequest::Automatic);
  if (AutoStoreState.AutoSaveCounter < kLastAutoSaveNumber) ++AutoStoreState.AutoSaveCounter;
  if (autost* window = AutostoreWindow()) window->Label1->setText(path);
}

void ScheduleNextSave() {
  platform::Clock& clock = platform::CurrentClock();
  AutoStoreState.NextSaveSeconds = clock.MonotonicSeconds() + AutoStoreState.SaveInterval;
  AutoStoreState.NextSaveTime = clock.Now().addSecs(AutoStoreState.SaveInterval);
  if (autost* window = AutostoreWindow()) window->Label4->setText(LongTimeText(AutoStoreState.NextSaveTime));
}

void AutoStoreTimerStep() {
  if (AutoStoreState.AutoSaveRunning != 1 || DisplayState.AutoMode != 1) return;
  LinkExchange exchange;
  if (!exchange) return;
  // Due once less than half a second remains: the timer's ticks come about a second apart.
  const double remaining = AutoStoreState.NextSaveSeconds - platform::CurrentClock().MonotonicSeconds();
  if (remaining >= 0.5) return;
  AutoSaveStep();
  ScheduleNextSave();
}

void StopAutostore() {
  AutoStoreState.AutoSaveRunning = 0;
  if (autost* window = AutostoreWindow()) window->ShowStopped();
}

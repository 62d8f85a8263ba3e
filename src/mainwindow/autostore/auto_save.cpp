#include "mainwindow/autostore/auto_save.h"

#include <QLabel>
#include <algorithm>
#include <cmath>

#include "core/conversions.h"
#include "core/numbers.h"
#include "core/records/records.h"
#include "core/refusals.h"
#include "display/time_text.h"
#include "link/link_exchange.h"
#include "mainwindow/autostore/autost.h"
#include "core/window_registry.h"
#include "platform/clock.h"
#include "print/page_renderer.h"
#include "platform/ui/busy_cursor.h"
#include "platform/ui/prompts.h"
#include "storage/main_database.h"
#include "storage/measurement_file.h"

namespace {

const QString kExtension = QStringLiteral(".mes");
const QString kAutoSaveTitle = QStringLiteral("Auto Save");

autost* AutostoreWindow() { return qobject_cast<autost*>(FindWindow(QStringLiteral("autost"))); }

// The file of the series numbered `counter`.
QString AutoSaveFileNameFor(const QString& stem, int32_t counter) {
  return stem.trimmed() + FormatNumber(counter, "##########").trimmed() + kExtension;
}

// The live traces into `path`, through the measurement-file writer the menu's save uses. A
// path the measurement-file path cannot hold whole is refused: cut, it would name another file.
bool StoreMeasurement(const QString& path, QString* limitLinesNotRead) {
  if (MeasurementPathRefusal(path)) return false;
  TraceStore.MeasFilePath = path;
  return SaveMeasurementFile(path, limitLinesNotRead);
}

// Says once per series that its files or pages lack a limit line. The message waits until the
// timer tick that stored has ended: while it is open, the following ticks read and store as usual.
void SayLimitLinesNotRead(const QString& text) {
  SayOnceWhenLinkIdle(AutoStoreState.LimitLinesNotReadSaid, text, kAutoSaveTitle);
}

// Says which corrections the file lacks when it lacks a component that the series' store before
// did not: once while what the stores lack stays the same, not at every store.
void SayCorrectionNotRead(const QString& path, const CorrectionGap& gap) {
  QStringList& before = AutoStoreState.CorrectionsLacked;
  const bool added = std::any_of(gap.components.begin(), gap.components.end(),
                                 [&before](const QString& component) { return !before.contains(component); });
  before = gap.components;
  if (added) SayWhenLinkIdle(CorrectionNotSavedText(path, gap.components, gap.reason), kAutoSaveTitle);
}

}  // namespace

QString AutoSaveFileName() {
  return AutoSaveFileNameFor(AutoStoreState.AutoSaveTemplate, AutoStoreState.AutoSaveCounter);
}

std::optional<QString> TemplateFromFileName(const QString& chosen) {
  if (!chosen.endsWith(kExtension, Qt::CaseInsensitive)) return std::nullopt;
  return chosen.left(chosen.size() - kExtension.size());
}

std::optional<QString> TemplateRefusal(const QString& chosen) {
  const std::optional<QString> stem = TemplateFromFileName(chosen);
  if (!stem) return std::nullopt;
  const QString longest = AutoSaveFileNameFor(*stem, kLastAutoSaveNumber);
  if (!MeasurementPathRefusal(longest)) return std::nullopt;
  return QStringLiteral("Filename too long ( %1 )\nThe stores would be named up to %2: more than %3 characters.")
      .arg(chosen, longest)
      .arg(kLongestMeasurementPath);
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
  const CorrectionGap correctionGap = LiveTracesCorrectionGap();  // of the traces stored
  QString limitLinesNotRead;
  bool stored = false;
  // A store and its print wait once for a main database that another program holds: after a
  // store whose wait ran out, the print reads without waiting.
  PrintReads printReads;
  {
    const MainDatabaseLockWait waitOnce(platform::LockWait::Once);
    stored = StoreMeasurement(path, &limitLinesNotRead);
    if (waitOnce.RanOut()) printReads.wait = platform::LockWait::None;
  }
  platform::SetBusyCursor(false);
  if (!stored) {
    platform::MsgBox(QStringLiteral("Bad Filename"), platform::MsgBoxButtons::Ok, kAutoSaveTitle);
  } else {
    if (!limitLinesNotRead.isEmpty()) SayLimitLinesNotRead(LimitLinesNotSavedText(path, limitLinesNotRead));
    SayCorrectionNotRead(path, correctionGap);
  }
  if (AutoStoreState.AutoPrint == 1) {
    PrintPage(PrintRequest::Automatic, printReads);
    // A store that said its limit lines were left out has said it for its page too.
    if (limitLinesNotRead.isEmpty() && !printReads.limitLinesNotRead.isEmpty())
      SayLimitLinesNotRead(LimitLinesNotPrintedText(printReads.limitLinesNotRead));
  }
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

/*
 * Writes run progress into the labels and caption of the open EMC window, each call doing nothing
 * when FindEmc finds none. It also loads a test into the records, shows it in the window and
 * reports an unreadable main database in one message box.
 */
#include "emc/run_display.h"

#include <QLabel>

#include "core/blanks.h"
#include "core/numbers.h"
#include "core/records/records.h"
#include "core/refusals.h"
#include "emc/emc_codes.h"
#include "emc/emc_window.h"
#include "emc/load_emc_test.h"
#include "platform/ui/prompts.h"

void ShowRunFrequency(float mhz) {
  // Two decimals: 30.0004 MHz shows as 30.00.
  if (emc* w = FindEmc()) w->Label1->setText(FormatNumber(mhz, "###0.00"));
}

void ShowDwellRemaining(double seconds) {
  if (emc* w = FindEmc()) w->Label3->setText(FormatNumber(seconds, "0s"));
}

void RepaintRunLabels() {
  if (emc* w = FindEmc()) {
    w->Label1->repaint();
    w->Label3->repaint();
  }
}

void SetRunCaption(const QString& caption) {
  if (emc* w = FindEmc()) w->setWindowTitle(caption);
}

void ShowRunActive(bool active) {
  if (emc* w = FindEmc()) w->ShowRunActive(active);
}

LoadedEmcTest LoadEmcTestIntoWindow(emc* window, const QString& name) {
  const LoadedEmcTest loaded = LoadEmcTest(name);
  // The window shows the load before any message, so its list already reflects the records when
  // the box appears.
  if (window) window->ShowLoadedTest(loaded);
  if (loaded.unreadable) {
    platform::MsgBox(RefusedText(QStringLiteral("Test not read ( ") + TrimBlanks(name) + QStringLiteral(" )"),
                                 loaded.unreadableReason),
                     platform::MsgBoxButtons::Ok, kRunTitle);
  }
  return loaded;
}

// The window is whatever FindEmc returns; with none, only the records are loaded.
LoadedEmcTest LoadEmcTestIntoWindow() { return LoadEmcTestIntoWindow(FindEmc(), TestDefinition.TestName.Padded()); }

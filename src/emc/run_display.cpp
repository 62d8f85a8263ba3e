#include "emc/run_display.h"

#include <QLabel>

#include "core/numbers.h"
#include "emc/emc_window.h"
#include "emc/load_emc_test.h"

void ShowRunFrequency(float mhz) {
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

void LoadEmcTestIntoWindow() {
  const LoadedEmcTest loaded = LoadEmcTest();
  if (emc* w = FindEmc()) w->ShowLoadedTest(loaded);
}

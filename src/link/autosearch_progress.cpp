/*
 * Progress window for the port search: each attempt shows its port and baud rate, and cancelling
 * runs the given callback.
 */
#include "link/autosearch_progress.h"

#include "link/link_progress.h"

AutosearchProgress::AutosearchProgress(std::function<void()> onCancel) {
  ConfigureLinkProgress(*this, "AutosearchProgress", QStringLiteral("Autosearch"), 4);
  connect(this, &QProgressDialog::canceled, this, [onCancel = std::move(onCancel)] { onCancel(); });
}

void AutosearchProgress::Trying(int port, int baud) {
  setLabelText(QStringLiteral("Searching the analyzer: COM%1 at %2 baud").arg(port).arg(baud));
  // Ports count from 1, so COM1 shows 0 of 4 and COM4 shows 3.
  setValue(port - 1);
  show();
}

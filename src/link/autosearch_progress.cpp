#include "link/autosearch_progress.h"

AutosearchProgress::AutosearchProgress(std::function<void()> onCancel) {
  setObjectName(QStringLiteral("AutosearchProgress"));
  setWindowTitle(QStringLiteral("Autosearch"));
  setRange(0, 4);
  setMinimumDuration(0);
  setAutoReset(false);
  setAutoClose(false);
  connect(this, &QProgressDialog::canceled, this, [onCancel = std::move(onCancel)] { onCancel(); });
}

void AutosearchProgress::Trying(int port, int baud) {
  setLabelText(QStringLiteral("Searching the analyzer: COM%1 at %2 baud").arg(port).arg(baud));
  setValue(port - 1);
  show();
}

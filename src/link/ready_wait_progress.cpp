#include "link/ready_wait_progress.h"

#include "core/records/link_state.h"

ReadyWaitProgress::ReadyWaitProgress() {
  setObjectName(QStringLiteral("ReadyWaitProgress"));
  setWindowTitle(QStringLiteral("Analyzer"));
  setLabelText(QStringLiteral("Waiting for the analyzer to become ready"));
  setRange(0, 255);
  setMinimumDuration(0);
  setAutoReset(false);
  setAutoClose(false);
  connect(this, &QProgressDialog::canceled, this, [] { LinkState.ReadyWaitActive = 0; });
}

void ReadyWaitProgress::SetStatus(int unitStatus) {
  setValue(255 - unitStatus);
  show();
}

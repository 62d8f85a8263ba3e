/*
 * Shows the unit's ready wait as a progress value of 255 minus its status byte; each status update
 * also shows the dialog, and cancelling clears ReadyWaitActive.
 */
#include "link/ready_wait_progress.h"

#include "core/records/link_state.h"
#include "link/link_progress.h"

ReadyWaitProgress::ReadyWaitProgress() {
  ConfigureLinkProgress(*this, "ReadyWaitProgress", QStringLiteral("Analyzer"), 255);
  setLabelText(QStringLiteral("Waiting for the analyzer to become ready"));
  connect(this, &QProgressDialog::canceled, this, [] { LinkState.ReadyWaitActive = 0; });
}

void ReadyWaitProgress::SetStatus(int unitStatus) {
  setValue(255 - unitStatus);
  show();
}

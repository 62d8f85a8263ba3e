/*
 * Shared settings for the link's progress windows: minimum duration 0 shows them at once, and
 * autoReset and autoClose are off, so they stay open at the maximum.
 */
#include "link/link_progress.h"

#include <QProgressDialog>

void ConfigureLinkProgress(QProgressDialog& dialog, const char* name, const QString& title, int maximum) {
  dialog.setObjectName(QString::fromLatin1(name));
  dialog.setWindowTitle(title);
  dialog.setRange(0, maximum);
  dialog.setMinimumDuration(0);
  dialog.setAutoReset(false);
  dialog.setAutoClose(false);
}

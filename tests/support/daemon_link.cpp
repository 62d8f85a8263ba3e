/*
 * Launches the emulator daemon as a child process and polls for the pseudo-terminal symlink it
 * creates. It gives up early if the process exits.
 */
#include "support/daemon_link.h"

#include <QFileInfo>
#include <QProcess>
#include <QThread>

#include "support/test_paths.h"

bool WaitForLink(const QString& path, QProcess& daemon) {
  // 200 polls of 25 ms make the 5 s limit. The link must be a symlink whose target exists, so a
  // dangling link keeps the wait going.
  for (int i = 0; i < 200; ++i) {
    if (QFileInfo(path).isSymLink() && QFileInfo::exists(path)) return true;
    if (daemon.state() == QProcess::NotRunning) return false;
    QThread::msleep(25);
  }
  return false;
}

void StopDaemon(QProcess& daemon) {
  if (daemon.state() == QProcess::NotRunning) return;
  daemon.terminate();
  // The result is not checked. After 5 s the test carries on even if the daemon has not exited.
  daemon.waitForFinished(5000);
}

::testing::AssertionResult StartDaemon(QProcess& daemon, const QString& link, const QStringList& options) {
  daemon.start(BinPath("analyzer-emulator"), QStringList{"--link", link} + options);
  if (!daemon.waitForStarted(5000)) return ::testing::AssertionFailure() << "the emulator daemon did not start";
  if (!WaitForLink(link, daemon)) {
    return ::testing::AssertionFailure() << "the emulator daemon made no link at " << link.toStdString() << ": "
                                         << daemon.readAllStandardError().toStdString();
  }
  return ::testing::AssertionSuccess();
}

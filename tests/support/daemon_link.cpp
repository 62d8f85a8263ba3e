#include "support/daemon_link.h"

#include <QFileInfo>
#include <QProcess>
#include <QThread>

bool WaitForLink(const QString& path, QProcess& daemon) {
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
  daemon.waitForFinished(5000);
}

#pragma once
#include <QProcess>
#include <QString>
#include <QStringList>

// Output of a poppler tool (pdftotext, pdfinfo) for a file; empty when it cannot run.
inline QString Poppler(const QString& tool, const QStringList& arguments) {
  QProcess p;
  p.start(tool, arguments);
  if (!p.waitForFinished(20000) || p.exitCode() != 0) return QString();
  return QString::fromUtf8(p.readAllStandardOutput());
}

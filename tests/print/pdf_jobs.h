#pragma once
#include <QPrinter>
#include <QStringList>
#include <QTemporaryDir>

#include "poppler.h"
#include "print/printer.h"

// Stands in for a printer on paper while it lives: every print job of the shared printer goes to
// a PDF file of its own (job1.pdf, job2.pdf, ... in a temporary folder), and the page run treats
// the jobs as sheets of paper (a landscape page with notes is two jobs).
class PdfJobSink {
 public:
  PdfJobSink() {
    QPrinter& printer = SharedPrinter();
    printer.setOutputFormat(QPrinter::PdfFormat);
    SetPrintJobSink([this](QPrinter& p) {
      files << dir.filePath(QStringLiteral("job%1.pdf").arg(files.size() + 1));
      p.setOutputFileName(files.back());
    });
  }
  ~PdfJobSink() {
    SetPrintJobSink(nullptr);
    SharedPrinter().setOutputFileName(QString());
  }
  PdfJobSink(const PdfJobSink&) = delete;
  PdfJobSink& operator=(const PdfJobSink&) = delete;

  // The text of job k (1-based) in reading order.
  QString Text(int k) const {
    return Poppler(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), files.value(k - 1), QStringLiteral("-")});
  }
  // True when job k's page is higher than wide.
  bool Portrait(int k) const {
    const QString info = Poppler(QStringLiteral("pdfinfo"), {files.value(k - 1)});
    const qsizetype at = info.indexOf(QStringLiteral("Page size:"));
    if (at < 0) return false;
    const QStringList parts = info.mid(at + 10).section(QLatin1Char('\n'), 0, 0).simplified().split(QLatin1Char(' '));
    return parts.size() >= 3 && parts[2].toDouble() > parts[0].toDouble();
  }

  QTemporaryDir dir;
  QStringList files;  // one per job, in order
};

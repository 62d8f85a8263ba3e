#include "print/printer.h"

#include <QFile>
#include <QPrinter>
#include <algorithm>
#include <memory>

namespace {

std::function<void(QPrinter&)>& JobSink() {
  static std::function<void(QPrinter&)> sink;
  return sink;
}

// The dots per inch of a page drawn into a PDF file.
constexpr int kFileResolution = 600;

struct PrinterSlot {
  std::unique_ptr<QPrinter> printer;
  int users = 0;         // holders of SharedPrinterInUse
  bool renewDue = false;  // a renewal asked for while held
};

PrinterSlot& Slot() {
  // Lives until the process ends: printing may still use it while the application shuts down.
  static PrinterSlot* slot = new PrinterSlot;
  return *slot;
}

// A printer in high resolution mode: on paper it draws at the printer's own resolution.
std::unique_ptr<QPrinter> NewPrinter() { return std::make_unique<QPrinter>(QPrinter::HighResolution); }

// A fresh printer with the settings the user chose on `old`: printer or file, paper, page
// layout, colour, copies and their order, duplex, paper source, print range.
std::unique_ptr<QPrinter> FreshPrinterLike(const QPrinter& old) {
  std::unique_ptr<QPrinter> p = NewPrinter();
  const bool native = old.outputFormat() == QPrinter::NativeFormat;
  if (native) p->setPrinterName(old.printerName());
  // A file name sets the output format by its extension; the format chosen is set after it.
  p->setOutputFileName(old.outputFileName());
  p->setOutputFormat(old.outputFormat());
  if (native) p->setPrinterName(old.printerName());
  p->setPageLayout(old.pageLayout());
  p->setColorMode(old.colorMode());
  p->setCopyCount(old.copyCount());
  p->setCollateCopies(old.collateCopies());
  p->setDuplex(old.duplex());
  p->setFullPage(old.fullPage());
  p->setPageOrder(old.pageOrder());
  p->setPaperSource(old.paperSource());
  p->setPrintRange(old.printRange());
  p->setFromTo(old.fromPage(), old.toPage());
  p->setDocName(old.docName());
  p->setCreator(old.creator());
  p->setPdfVersion(old.pdfVersion());
  return p;
}

}  // namespace

QPrinter& SharedPrinter() {
  PrinterSlot& slot = Slot();
  if (!slot.printer) slot.printer = NewPrinter();
  return *slot.printer;
}

void RenewSharedPrinter() {
  PrinterSlot& slot = Slot();
  if (slot.users > 0) {
    slot.renewDue = true;
    return;
  }
  slot.renewDue = false;
  slot.printer = FreshPrinterLike(SharedPrinter());
}

SharedPrinterInUse::SharedPrinterInUse() { ++Slot().users; }

SharedPrinterInUse::~SharedPrinterInUse() {
  PrinterSlot& slot = Slot();
  if (--slot.users == 0 && slot.renewDue) RenewSharedPrinter();
}

bool PrintsToFile(const QPrinter& printer) { return !JobSink() && !printer.outputFileName().isEmpty(); }

bool PdfFileComplete(const QPrinter& printer) {
  if (printer.outputFormat() != QPrinter::PdfFormat || printer.outputFileName().isEmpty()) return true;
  QFile file(printer.outputFileName());
  static const QByteArray kEnd = QByteArrayLiteral("%%EOF");
  constexpr qint64 kTail = 16;  // the last line and its line end
  if (!file.open(QIODevice::ReadOnly) || file.size() < qint64(kEnd.size())) return false;
  if (!file.seek(std::max<qint64>(0, file.size() - kTail))) return false;
  return file.readAll().trimmed().endsWith(kEnd);
}

int JobResolution(const QPrinter& printer) {
  if (printer.outputFormat() == QPrinter::PdfFormat || !printer.outputFileName().isEmpty()) return kFileResolution;
  // The resolution a printer of this name draws at by itself (a resolution set for an earlier
  // file stays with the printer object when the user turns to paper).
  QPrinter own(QPrinter::HighResolution);
  own.setPrinterName(printer.printerName());
  return own.resolution();
}

void SetPrintJobSink(std::function<void(QPrinter&)> sink) { JobSink() = std::move(sink); }

void StartingPrintJob(QPrinter& printer) {
  if (JobSink()) JobSink()(printer);
}

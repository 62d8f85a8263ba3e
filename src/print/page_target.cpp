#include "print/page_target.h"

#include <QPageLayout>
#include <QPaintEngine>
#include <QPrinter>

#include "print/printer.h"

PrinterPageTarget::PrinterPageTarget(QPrinter& printer) : PageTarget(Kind::Printer), printer_(printer) {}

PrinterPageTarget::~PrinterPageTarget() { EndDoc(); }

bool PrinterPageTarget::StartPage(bool portrait) {
  const QPageLayout::Orientation orientation = portrait ? QPageLayout::Portrait : QPageLayout::Landscape;
  if (painter_.isActive() && toFile_) {
    if (!printer_.setPageOrientation(orientation) || !printer_.newPage()) return Fail();
    // The page's size turned with it.
    surface_.SetPainter(&painter_);
    return true;
  }
  printer_.setPageOrientation(orientation);
  return StartSheet();
}

bool PrinterPageTarget::StartSheet() {
  if (painter_.isActive()) return true;
  if (!started_) {
    started_ = true;
    toFile_ = PrintsToFile(printer_);
  }
  StartingPrintJob(printer_);
  // A PDF without a file has nowhere to go: refused before the printer begins.
  if (printer_.outputFormat() == QPrinter::PdfFormat && printer_.outputFileName().isEmpty()) return Fail();
  printer_.setResolution(JobResolution(printer_));
  if (!painter_.begin(&printer_) || printer_.printerState() == QPrinter::Error) {
    if (painter_.isActive()) painter_.end();
    // A start that failed can leave the printer marked as printing, refusing every change of
    // its settings; ending its engine clears that.
    else if (printer_.printerState() == QPrinter::Active && printer_.paintEngine()) printer_.paintEngine()->end();
    return Fail();
  }
  // A painter begins with a black pen, which it then never passes on for a black stroke or
  // text; a printer engine used before may still hold the last colour of the earlier document.
  painter_.setPen(Qt::white);
  painter_.setPen(Qt::black);
  surface_.SetPainter(&painter_);
  return true;
}

bool PrinterPageTarget::Fail() {
  failed_ = true;
  surface_.SetPainter(nullptr);
  return false;
}

void PrinterPageTarget::EndDoc() {
  if (!painter_.isActive()) return;
  if (!painter_.end() || printer_.printerState() == QPrinter::Error || !PdfFileComplete(printer_)) failed_ = true;
  surface_.SetPainter(nullptr);
}

bool PreviewPageTarget::StartPage(bool) {
  surface_ = picture_ ? picture_() : nullptr;
  return surface_ != nullptr;
}

void PreviewPageTarget::Cls() {
  if (surface_) surface_->Cls();
}

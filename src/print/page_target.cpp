#include "print/page_target.h"

#include <QPageLayout>
#include <QPrinter>

#include "print/printer.h"

PrinterPageTarget::PrinterPageTarget(QPrinter& printer) : PageTarget(Kind::Printer), printer_(printer) {}

PrinterPageTarget::~PrinterPageTarget() { EndDoc(); }

bool PrinterPageTarget::StartPage(bool portrait) {
  printer_.setPageOrientation(portrait ? QPageLayout::Portrait : QPageLayout::Landscape);
  return StartSheet();
}

bool PrinterPageTarget::StartSheet() {
  if (painter_.isActive()) return true;
  StartingPrintJob(printer_);
  if (!painter_.begin(&printer_) || printer_.printerState() == QPrinter::Error) {
    if (painter_.isActive()) painter_.end();
    failed_ = true;
    surface_.SetPainter(nullptr);
    return false;
  }
  // A painter begins with a black pen, which it then never passes on for a black stroke or
  // text; a printer engine used before may still hold the last colour of the earlier document.
  painter_.setPen(Qt::white);
  painter_.setPen(Qt::black);
  surface_.SetPainter(&painter_);
  return true;
}

void PrinterPageTarget::EndDoc() {
  if (!painter_.isActive()) return;
  if (!painter_.end() || printer_.printerState() == QPrinter::Error) failed_ = true;
  surface_.SetPainter(nullptr);
}

bool PreviewPageTarget::StartPage(bool) {
  surface_ = picture_ ? picture_() : nullptr;
  return surface_ != nullptr;
}

void PreviewPageTarget::Cls() {
  if (surface_) surface_->Cls();
}

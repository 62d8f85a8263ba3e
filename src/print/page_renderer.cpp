#include "print/page_renderer.h"

#include <optional>

#include "core/busy.h"
#include "core/records/records.h"
#include "display/limit_geometry.h"
#include "display/stored_traces.h"
#include "platform/draw/palette.h"
#include "platform/draw/surface.h"
#include "print/page_steps.h"
#include "print/page_target.h"
#include "print/print_messages.h"
#include "print/printer.h"
#include "storage/displayed_file.h"
#include "storage/main_database.h"

std::function<platform::Surface*()> PreviewPicture;

namespace {

// Page set-up: the paper or the picture, the page's coordinates and the body font's name.
bool SetUpPage(PageTarget& target) {
  const bool portrait = PrintOptions.PrintVertical == 1;
  if (!target.StartPage(portrait)) return false;
  platform::Surface* s = target.Surface();
  if (!s) return false;
  if (const std::optional<int16_t> h = PageFrameHeight()) {
    const double top = TraceStore.GrafikMax - *h / 5.0;
    const double below = target.IsPrinter() ? (portrait ? 2.1 : 1.3) : (portrait ? 2.3 : 1.3);
    // A zero-height range is refused by the surface, which keeps its previous scale.
    s->Scale(kPageLeft, top, target.IsPrinter() ? kPrinterPageWidth : kPreviewPageWidth, below * *h);
  }
  if (!target.IsPrinter()) {
    target.Cls();
    s->SetFontName(QStringLiteral("Courier New"));
  }
  return true;
}

// Reads what the page draws from database files; the page run does so before the page starts.
// The main database is waited for as `print` says on the printer, never for the preview, and
// only while these reads run: the notes sheet's question lets a timer's work wait as its own.
void ReadPage(const PageTarget& target, PageReads& reads, PrintReads& print) {
  const MainDatabaseLockWait wait(target.IsPrinter() ? print.wait : platform::LockWait::None);
  QString notRead;
  if (DisplayState.ViewLimitMax != 0) reads.peak = ReadLimitPoints(LimitLineKind::Peak, &notRead);
  if (DisplayState.ViewLimitAve != 0)
    reads.average = ReadLimitPoints(LimitLineKind::Average, notRead.isEmpty() ? &notRead : nullptr);
  if (TraceStore.FileMode != kFileModeLive) reads.rowsRead = OpenViewFileRows(reads.rows);
  print.limitLinesNotRead = notRead;
  if (wait.RanOut()) print.wait = platform::LockWait::None;
}

void Steps(PageTarget& target, platform::Surface& s, PageReads& reads) {
  PageHeader(target, s);
  PageFrame(target, s);
  PageLimitLines(target, s, reads);
  if (TraceStore.FileMode != kFileModeLive) {
    if (reads.rowsRead) PageStoredTraces(target, s, reads.rows);
  } else {
    PageLiveTraces(target, s);
  }
  if (PrintOptions.PrintCursor == 1) PageCursorReadout(target, s);
  // In landscape the plot fills its sheet; notes go on a sheet of their own (into a file, the
  // next page of the same document).
  if (target.IsPrinter() && PrintOptions.PrintVertical == 0 && target.PrintsOnPaper()) target.EndDoc();
  PageNotes(target, s);
}

}  // namespace

std::optional<int16_t> PageFrameHeight() {
  const int h = TraceStore.GrafikMin - TraceStore.GrafikMax;
  if (h < INT16_MIN || h > INT16_MAX) return std::nullopt;
  return static_cast<int16_t>(h);
}

QColor PageColour(uint8_t index) { return platform::QBColor(PrintOptions.PrintColor == 1 ? index : 0); }

bool RenderPage(PageTarget& target, PrintReads& print) {
  if (target.IsPrinter() && target.Surface()) target.Surface()->SetFontName(QStringLiteral("arial"));
  if (PrintOptions.PrintBusy == 1) return true;
  BusyOn();
  PrintOptions.PrintBusy = 1;
  PageReads reads;
  DisplayedFileReads fileReads;
  ReadPage(target, reads, print);
  // A print of a file that cannot be read is no print: no sheet is started. The preview shows
  // what it can.
  const bool drawn = !(target.IsPrinter() && fileReads.Failed());
  if (drawn && SetUpPage(target)) Steps(target, *target.Surface(), reads);
  if (target.IsPrinter()) target.EndDoc();
  PrintOptions.PrintBusy = 0;
  DatabaseState.ScratchRs.reset();
  DatabaseState.ViewFileDb.reset();
  BusyOff();
  fileReads.End();
  return drawn;
}

bool RenderPage(PageTarget& target) {
  PrintReads reads;
  return RenderPage(target, reads);
}

bool PrintPage(PrintRequest request, PrintReads& print) {
  if (PrintOptions.PrintBusy == 1) return false;
  print.limitLinesNotRead.clear();
  bool failed = false;
  bool drawn = true;
  DisplayedFileReads fileReads;
  {
    PrinterPageTarget target(SharedPrinter());
    drawn = RenderPage(target, print);
    failed = target.Failed();
  }
  if (!drawn || failed) print.limitLinesNotRead.clear();  // nothing printed, nothing left out
  // Not printed as the file on display cannot be read: said whenever the user asked for the
  // print, once for an automatic one (as a redraw says it).
  if (!drawn && request == PrintRequest::Interactive) SayDisplayedFileOutcome(fileReads.Outcome());
  fileReads.End();
  if (!drawn) return false;
  if (failed) {
    // The next print, and the printer setup, start on a fresh printer with the same settings.
    RenewSharedPrinter();
    if (request == PrintRequest::Interactive) SayPrintError();
    return false;
  }
  // What was measured is printed; the limit lines left out are said as a save says them.
  if (request == PrintRequest::Interactive && !print.limitLinesNotRead.isEmpty())
    SayLimitLinesNotPrinted(print.limitLinesNotRead);
  return true;
}

bool PrintPage(PrintRequest request) {
  PrintReads reads;
  return PrintPage(request, reads);
}

void DrawPreviewPage() {
  DisplayedFileReads fileReads;
  PreviewPageTarget target(PreviewPicture);
  RenderPage(target);
  fileReads.End();
}

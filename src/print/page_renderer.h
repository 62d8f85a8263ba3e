#pragma once
#include <QString>
#include <functional>

#include "platform/db/lock_wait.h"

namespace platform {
class Surface;
}
class PageTarget;

// The measurement page: headline, legend, unit line, frame and grids, limit lines, live or
// stored traces, cursor readout and notes, drawn in page coordinates (x 0 to 1,000,000 across
// the frame, y in LevelCount). One run at a time: a run asked for while another is under way
// (PrintBusy) returns at once and draws nothing.

// One print's reads of the main database: how they wait while another program holds the file
// (what the print asks) and what they left out (what it found). An operation that prints more
// than once (a series of triggered measurements) passes the same reads to each of its prints:
// the first wait runs the busy time-out, and once one has run out (`wait` becomes None) the
// later reads fail at once.
struct PrintReads {
  platform::LockWait wait = platform::LockWait::Once;
  // Why the last page went without the limit lines it shows: the main database could not be
  // read. Empty when they were drawn, or none is shown.
  QString limitLinesNotRead;
};

// One page run on the given target. The page's database reads come first and end before it is
// drawn: the preview's never wait for a main database that another program holds, the printer's
// wait as `reads` asks, and `reads` learns what they left out. A printer whose file on display
// cannot be read starts no sheet, and false is returned (the preview draws what it can). Also
// true for a run refused as another runs.
bool RenderPage(PageTarget& target, PrintReads& reads);
// A page run with reads of its own: on the printer they wait at most once.
bool RenderPage(PageTarget& target);

// Who asked for a print: a person (a failure is shown as "Print error") or an automatic step
// (Autostore, the triggered single measurement: a failure is not shown).
enum class PrintRequest { Interactive, Automatic };

// Prints the page on the printer chosen in "Printer setup". False when the print could not
// start or the printer reported an error (also for a run refused because one is under way:
// nothing was printed), and when the file on display cannot be read: nothing is printed and
// that is said in the words of the file's load (for an automatic print once, as a redraw says it).
// The page's reads wait as `reads` asks. A page printed without the limit lines it shows, as
// they could not be read, is printed all the same: a print the user asked for says so ("Page
// printed without its limit lines: ..."); for an automatic one `reads` receives why, and its
// caller says it.
bool PrintPage(PrintRequest request, PrintReads& reads);
// A print with reads of its own: they wait at most once.
bool PrintPage(PrintRequest request = PrintRequest::Interactive);

// Draws the page into the picture of the print preview window.
void DrawPreviewPage();

// The print preview window's picture: opens the window when it is not open, sizes the picture
// to the window's client area and returns it; null when there is no window. The preview window
// sets it; until then DrawPreviewPage draws nothing.
extern std::function<platform::Surface*()> PreviewPicture;

#pragma once
#include <functional>

namespace platform {
class Surface;
}
class PageTarget;

// The measurement page: headline, legend, unit line, frame and grids, limit lines, live or
// stored traces, cursor readout and notes, drawn in page coordinates (x 0 to 1,000,000 across
// the frame, y in LevelCount). One run at a time: a run asked for while another is under way
// (PrintBusy) returns at once and draws nothing.

// One page run on the given target. The page's database reads come first; a printer whose file
// on display cannot be read starts no sheet, and false is returned (the preview draws what it
// can). Also true for a run refused as another runs.
bool RenderPage(PageTarget& target);

// Who asked for a print: a person (a failure is shown as "Print error") or an automatic step
// (Autostore, the triggered single measurement: a failure is not shown).
enum class PrintRequest { Interactive, Automatic };

// Prints the page on the printer chosen in "Printer setup". False when the print could not
// start or the printer reported an error (also for a run refused because one is under way:
// nothing was printed), and when the file on display cannot be read: nothing is printed and
// that is said in the words of the file's load (for an automatic print once, as a redraw says it).
bool PrintPage(PrintRequest request = PrintRequest::Interactive);

// Draws the page into the picture of the print preview window.
void DrawPreviewPage();

// The print preview window's picture: opens the window when it is not open, sizes the picture
// to the window's client area and returns it; null when there is no window. The preview window
// sets it; until then DrawPreviewPage draws nothing.
extern std::function<platform::Surface*()> PreviewPicture;

#pragma once
#include <functional>

class QPrinter;

// The printer the program prints on; "Prin&ter setup" chooses it. It draws at its own
// resolution. A print that failed replaces it (RenewSharedPrinter): take it anew for every use
// and hold no reference across a print.
QPrinter& SharedPrinter();

// Takes a fresh printer with the settings of the shared one in its place: a printer whose job
// failed may refuse every later job and every change of its settings. While the printer setup
// dialog works on the printer (SharedPrinterInUse), the renewal waits until it is closed and
// then takes what was chosen there.
void RenewSharedPrinter();

// Held while something outside a print keeps the shared printer (the printer setup dialog).
class SharedPrinterInUse {
 public:
  SharedPrinterInUse();
  ~SharedPrinterInUse();
  SharedPrinterInUse(const SharedPrinterInUse&) = delete;
  SharedPrinterInUse& operator=(const SharedPrinterInUse&) = delete;
};

// Whether the printer writes its jobs into a file (a PDF) rather than on paper.
bool PrintsToFile(const QPrinter& printer);
// Whether the job the printer has just ended reached its PDF file whole (true when it prints on
// paper). The PDF writer reports no failed write: a file cut short by a full disk ends without
// the document's closing line, and the printer then writes nothing more of any later job.
bool PdfFileComplete(const QPrinter& printer);
// The resolution a job is drawn at: 600 dpi into a PDF file, else the printer's own.
int JobResolution(const QPrinter& printer);

// Told as each print job (document) is about to begin on a printer, before anything is drawn.
// Tests stand in for a printer on paper here by giving every job a PDF file of its own: while a
// sink is set the printer counts as printing on paper (a landscape page with notes makes two
// jobs, with the question to turn the paper between them).
void SetPrintJobSink(std::function<void(QPrinter&)> sink);
void StartingPrintJob(QPrinter& printer);

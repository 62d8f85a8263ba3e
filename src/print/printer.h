#pragma once
#include <functional>

class QPrinter;

// The printer the program prints on; "Prin&ter setup" chooses it.
QPrinter& SharedPrinter();

// Told as each print job (document) is about to begin on a printer, before anything is drawn:
// a landscape page with notes makes two jobs. Tests give every job a PDF file of its own here.
void SetPrintJobSink(std::function<void(QPrinter&)> sink);
void StartingPrintJob(QPrinter& printer);

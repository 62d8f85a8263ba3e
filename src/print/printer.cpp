#include "print/printer.h"

#include <QPrinter>

namespace {
std::function<void(QPrinter&)>& JobSink() {
  static std::function<void(QPrinter&)> sink;
  return sink;
}
}  // namespace

QPrinter& SharedPrinter() {
  // Lives until the process ends: printing may still use it while the application shuts down.
  static QPrinter* printer = new QPrinter;
  return *printer;
}

void SetPrintJobSink(std::function<void(QPrinter&)> sink) { JobSink() = std::move(sink); }

void StartingPrintJob(QPrinter& printer) {
  if (JobSink()) JobSink()(printer);
}

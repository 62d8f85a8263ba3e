#include "mainwindow/printer.h"

#include <QPrinter>

QPrinter& SharedPrinter() {
  // Lives until the process ends: printing may still use it while the application shuts down.
  static QPrinter* printer = new QPrinter;
  return *printer;
}

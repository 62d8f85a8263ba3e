#include "mainwindow/pending_services.h"

#include "print/page_renderer.h"

namespace pending {

void PrintPage() { ::PrintPage(PrintRequest::Automatic); }
void AutoStoreTimerStep() {}
void StopAutostore() {}
void SteppedRunTick() {}

uint8_t& AutoSaveRunning() {
  static uint8_t value = 0;
  return value;
}

}  // namespace pending

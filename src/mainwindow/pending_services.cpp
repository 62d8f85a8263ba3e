/*
 * Each pending step returns at once, and AutoSaveRunning returns one static flag that starts at 0.
 */
#include "mainwindow/pending_services.h"

namespace pending {

void AutoStoreTimerStep() {}
void StopAutostore() {}
void SteppedRunTick() {}

uint8_t& AutoSaveRunning() {
  static uint8_t value = 0;
  return value;
}

}  // namespace pending

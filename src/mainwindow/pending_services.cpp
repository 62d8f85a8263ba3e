#include "mainwindow/pending_services.h"

namespace pending {

uint8_t& NoiseValue() {
  static uint8_t value = 50;
  return value;
}

void AutoStoreTimerStep() {}
void StopAutostore() {}
void SteppedRunTick() {}

}  // namespace pending

namespace pending {

uint8_t& AutoSaveRunning() {
  static uint8_t value = 0;
  return value;
}

}  // namespace pending

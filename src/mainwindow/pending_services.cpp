#include "mainwindow/pending_services.h"

namespace pending {

uint8_t& NoiseValue() {
  static uint8_t value = 50;
  return value;
}

void PrintPage() {}
void SteppedRunTick() {}

}  // namespace pending

#include "emc/run_activity.h"

#include "core/window_services.h"
#include "emc/run_display.h"

namespace {
bool active = false;
}

bool EmcRunActive() { return active; }

void SetEmcRunActive(bool value) {
  active = value;
  CallService(WindowServices.EmcRunActiveChanged, value);
  ShowRunActive(value);
}

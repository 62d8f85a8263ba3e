#include "emc/run_activity.h"

#include "core/records/records.h"
#include "core/window_services.h"
#include "emc/run_display.h"

namespace {
bool active = false;
TestDefinitionRecord runTest;
}  // namespace

void KeepRunTest() { runTest = TestDefinition; }

void UseRunTest() {
  if (active) TestDefinition = runTest;
}

bool EmcRunActive() { return active; }

void SetEmcRunActive(bool value) {
  active = value;
  CallService(WindowServices.EmcRunActiveChanged, value);
  ShowRunActive(value);
}

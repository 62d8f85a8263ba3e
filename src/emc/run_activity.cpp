#include "emc/run_activity.h"

#include "core/records/records.h"
#include "core/window_services.h"
#include "emc/run_display.h"
#include "link/point_tables.h"
#include "storage/displayed_file.h"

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
  // The loss/gain points kept at the run's start serve its reads only.
  if (!active) EndRunPointTables();
  // The run says itself when its result file, which the plot shows, cannot be written or read.
  HoldDisplayedFileMessages(value);
  CallService(WindowServices.EmcRunActiveChanged, value);
  ShowRunActive(value);
}

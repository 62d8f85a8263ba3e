#include "emc/run_activity.h"

#include <optional>
#include <utility>

#include "core/records/records.h"
#include "core/window_services.h"
#include "emc/run_display.h"
#include "storage/displayed_file.h"

namespace {

// The run under way, from the press of Start until it has ended.
struct Run {
  TestDefinitionRecord test;        // as loaded at Start
  std::optional<RunInputs> inputs;  // as read once the result file was chosen
};
std::optional<Run> run;

}  // namespace

void KeepRunTest() {
  if (run) run->test = TestDefinition;
}

void UseRunTest() {
  if (run) TestDefinition = run->test;
}

void KeepRunInputs(RunInputs inputs) {
  if (run) run->inputs = std::move(inputs);
}

const RunInputs* KeptRunInputs() { return run && run->inputs ? &*run->inputs : nullptr; }

const ChainPoints* RunChainPoints() {
  const RunInputs* inputs = KeptRunInputs();
  return inputs ? &inputs->chain : nullptr;
}

bool EmcRunActive() { return run.has_value(); }

void SetEmcRunActive(bool value) {
  if (!value) {
    run.reset();
    // A stop request belongs to its run: once the run has ended, whatever ended it, no later
    // wait (the ready wait of a Normal-mode connect) may end on it.
    EmcRunState.StopRequested = 0;
  } else if (!run) {
    run.emplace();
  }
  // The run says itself when its result file, which the plot shows, cannot be written or read.
  HoldDisplayedFileMessages(value);
  CallService(WindowServices.EmcRunActiveChanged, value);
  ShowRunActive(value);
}

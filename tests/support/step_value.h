#pragma once
#include <optional>

#include "emc/result_file_step.h"

// What a step of the result file gave when it succeeded; nothing when it failed, so that a test
// expecting a value fails on a failed step as it does on a wrong value.
template <typename T>
std::optional<T> StepValue(const ResultFileStep<T>& step) {
  if (!step) return std::nullopt;
  return *step;
}

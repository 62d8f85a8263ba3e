#pragma once
#include <cstdint>

#include "core/fixed_text.h"
#include "core/records/name_width.h"

// The max-hold (peak) and the average limit line shown, stored and compared.
struct LimitSelectionRecord {
  int32_t MaxLimitNr = 0;  // limitnr; 0 = none
  int32_t AverageLimitNr = 0;
  FixedText<kNameWidth> MaxLimitName;
  FixedText<kNameWidth> AverageLimitName;
  int16_t MaxLimitLog = 0;  // -1: interpolated over the logarithm of the frequency
  int16_t AverageLimitLog = 0;
  float MaxLimitDist = 0;  // metres
  float AverageLimitDist = 0;
};

extern LimitSelectionRecord LimitSelection;

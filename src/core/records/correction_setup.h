#pragma once
#include <cstdint>

#include "core/fixed_text.h"
#include "core/records/name_width.h"

// Display unit and measuring chain.
struct CorrectionSetupRecord {
  FixedText<20> UnitName{"dBmW"};
  float UnitOffset = 0;  // dB added on display, subtracted on entry
  FixedText<kNameWidth> ConfigName{"Not set"};
  uint8_t CorrectionOn = 0;
  // Loss/gain component numbers (losnr) of the five devices; 0 = none; A is the antenna.
  int32_t DeviceA = 0;
  int32_t DeviceB = 0;
  int32_t DeviceC = 0;
  int32_t DeviceD = 0;
  int32_t DeviceE = 0;
  float ConfigDist = 0;  // metres: distance of the antenna in device A
};

extern CorrectionSetupRecord CorrectionSetup;

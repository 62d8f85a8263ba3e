#pragma once
#include <cstdint>

// The triggered single measurement of the main window.
struct SingleMeasurementRecord {
  float TriggerLevel = 0;   // dB
  uint8_t TriggerWait = 0;  // 1 while waiting for the trigger
};

extern SingleMeasurementRecord SingleMeasurement;

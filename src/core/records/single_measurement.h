#pragma once
#include <cstdint>

// The triggered single measurement of the main window.
struct SingleMeasurementRecord {
  float TriggerLevel = 0;   // dB at the unit's input: without attenuator and unit offset
  uint8_t TriggerWait = 0;  // 1 while waiting for the trigger; 0 asks a waiting measurement to end
  uint8_t PrintAfterSingle = 0;  // print the page after each trigger and arm again
};

extern SingleMeasurementRecord SingleMeasurement;

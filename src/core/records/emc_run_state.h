#pragma once
#include <cstdint>

// State of the EMC test runs.
struct EmcRunStateRecord {
  uint8_t StopRequested = 0;  // 1 = the Stop button of the EMC run window was pressed
};

extern EmcRunStateRecord EmcRunState;

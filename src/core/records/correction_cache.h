#pragma once
#include <cstdint>
#include <memory>

namespace platform {
class Recordset;
}

// One cached interpolation segment of a loss/gain device; FreqHi = 0 forces a new lookup.
struct LosSegment {
  float FreqLo = 0;
  float FreqHi = 0;
  float LevelLo = 0;
  float LevelHi = 0;
};

// State of the loss/gain correction while traces are read.
struct CorrectionCacheRecord {
  uint8_t TraceSlot = 0;  // 0 Sample, 1 Memory B, 2 A-B, 3 Average, 4 Max. Hold
  std::shared_ptr<platform::Recordset> DeviceARs;
  std::shared_ptr<platform::Recordset> DeviceBRs;
  std::shared_ptr<platform::Recordset> DeviceCRs;
  std::shared_ptr<platform::Recordset> DeviceDRs;
  std::shared_ptr<platform::Recordset> DeviceERs;
  LosSegment LosSegA;
  LosSegment LosSegB;
  LosSegment LosSegC;
  LosSegment LosSegD;
  LosSegment LosSegE;
  float LossCorrection = 0;  // dB
};

extern CorrectionCacheRecord CorrectionCache;

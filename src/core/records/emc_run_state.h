#pragma once
#include <QDateTime>
#include <cstdint>

// Progress of an EMC run.
struct EmcRunStateRecord {
  int16_t NoiseValue = 50;       // raw zero-span samples below it count as 0
  float NextStoreFreq = 0;       // MHz: next frequency the sweep-and-step merge stores
  float LimitBreakFreq = 0;      // MHz: lowest frequency of the reference limit line; 100000 = none ahead
  uint8_t PassKind = 0;          // 0 signal, 1 ambient horizontal, 2 ambient vertical
  QDateTime StepReportTime;      // last "Time per Step" report of a stepped pass
  double StepFreq = 0;           // MHz: frequency of the current step
  uint8_t StopRequested = 0;     // 1 = the Stop button of the EMC run window was pressed
  int16_t StepCounter = 0;       // steps since the last "Time per Step" report
  double QuasiPeakAcc = 0;       // linear state of the simulated quasi-peak detector
  uint8_t TestReloadPending = 0; // 1 = the next test load also takes range, mode and detector views
  double StepWidth = 0;          // MHz: step of a stepped pass, store spacing of the merge
  float RunStartFreq = 0;        // MHz: the test's range, kept while a pass moves segment by segment
  float RunStopFreq = 0;
  float LastWrittenFreq = 0;     // MHz: end of the last merged segment
  uint8_t LaterPass = 0;         // 0 the pass adds rows to an empty table, 1 it merges into them
  int16_t HorizontalPass = 0;    // -1: the pass measures the horizontal polarisation (line L)
};

extern EmcRunStateRecord EmcRunState;

#include "mainwindow/pending_services.h"

#include "core/records/records.h"
#include "core/window_services.h"
#include "display/draw_spectrum.h"
#include "link/link_exchange.h"
#include "link/setting_sequences.h"
#include "link/unit_connection.h"

namespace pending {

void ConnectUnit() { ::ConnectUnit(); }
void DisconnectUnit() { ::DisconnectUnit(); }
void ReadAllSettings() { ::ReadAllSettings(); }
void PushPanelSettings() { ::PushPanelSettings(); }
void ReadSelectedTraces() {}
bool LinkExchangeRunning() { return ::LinkExchangeRunning(); }

void ClearTraces() {
  TraceStore.TracePoints = 2001;
  for (TraceArray* trace : {&TraceStore.SampleTrace, &TraceStore.AverageTrace, &TraceStore.MaxHoldTrace,
                            &TraceStore.MemoryTrace})
    for (int i = 1; i <= 2001; ++i) (*trace)[i] = 0;
  TraceStore.GrafikMin = 1000;
  TraceStore.GrafikMax = -1000;
  DisplayState.PeakPos = 0;
  DisplayState.PeakLevel = -1000;
  TraceStore.FileMode = 0;
  DrawSpectrum();
}

bool LoadMeasurementFile() { return false; }

uint8_t TriggerWait() { return SingleMeasurement.TriggerWait; }

uint8_t& NoiseValue() {
  static uint8_t value = 50;
  return value;
}

void AutoStoreTimerStep() {}
void StopAutostore() {}
void SteppedRunTick() {}

}  // namespace pending

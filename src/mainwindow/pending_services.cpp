#include "mainwindow/pending_services.h"

#include "core/records/records.h"
#include "core/window_services.h"
#include "display/draw_spectrum.h"

namespace pending {

void ConnectUnit() {}

void DisconnectUnit() {
  LinkState.Online = 0;
  CallService(WindowServices.SetRmCheck, 0);
  CallService(WindowServices.SetAutoCheck, 0);
  CallService(WindowServices.SetMainCaption, QStringLiteral("Quarnel - V1.53       Offline"));
}

void ReadAllSettings() {}
void PushPanelSettings() {}
void ReadSelectedTraces() {}
bool LinkExchangeRunning() { return false; }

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

uint8_t TriggerWait() { return 0; }

uint8_t& NoiseValue() {
  static uint8_t value = 50;
  return value;
}

void AutoStoreTimerStep() {}
void StopAutostore() {}
void SteppedRunTick() {}

}  // namespace pending

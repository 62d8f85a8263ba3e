#pragma once
#include <cstdint>

// Procedures of the analyzer link and of the display that the main window calls but that come
// with their own subsystems. Each stand-in forwards to the real procedure once it is in the
// build; until then it does what an offline link or an absent window would do.
namespace pending {

void ConnectUnit();        // stays offline
void DisconnectUnit();     // shows the offline caption
void ReadAllSettings();    // nothing offline
void PushPanelSettings();  // nothing offline
void ReadSelectedTraces(); // nothing offline
bool LinkExchangeRunning();
void ClearTraces();
// Returns false when the file could not be read.
bool LoadMeasurementFile();

// Fields and steps of the triggered measurement, Autostore and the EMC runs.
uint8_t TriggerWait();
uint8_t& NoiseValue();  // raw samples below it count as 0 in the zero-span evaluation
// Timer1's Autostore step: stores when Autostore runs and its next save time has come.
void AutoStoreTimerStep();
void StopAutostore();
void SteppedRunTick();  // one step of the stepped EMC run

}  // namespace pending

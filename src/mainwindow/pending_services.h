#pragma once
#include <cstdint>

// Fields and steps of the main window's neighbours that come with later parts of the program
// (Autostore, the EMC runs). Until those are in the build each stand-in keeps the field here or
// does nothing; the later part replaces the stand-in by its own field or procedure.
namespace pending {

// Timer1's Autostore step: stores when Autostore runs and its next save time has come.
void AutoStoreTimerStep();
// Ends a running Autostore.
void StopAutostore();
// One step of the stepped EMC run.
void SteppedRunTick();
// 1 while Autostore runs; the printed page then names the file last stored.
uint8_t& AutoSaveRunning();

}  // namespace pending

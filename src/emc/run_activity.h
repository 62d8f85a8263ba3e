#pragma once
#include "emc/run_inputs.h"

// One EMC run at a time, program-wide: set from the press of Start until the run has really
// ended (a stepped run ends in a later timer tick). While it is set the main window refuses
// whatever would pull the run's records, file or unit away (loading, the mode switch, database
// selection, exit, the Toolbox, Autostore) and its Timer1 only redraws; the run window keeps
// Start and the test list disabled.
bool EmcRunActive();
// Sets or clears the state and tells the windows (WindowServices.EmcRunActiveChanged and the
// run window) so that their controls show it. A run ends with all it kept: its test, its inputs
// and the request to stop it.
void SetEmcRunActive(bool active);

// The test a run uses is the one loaded at its Start: KeepRunTest takes it, and UseRunTest puts
// it back into TestDefinition while the run is active, so that a window that writes the record
// meanwhile (an editor's repaint) does not change the running run.
void KeepRunTest();
void UseRunTest();

// What the active run read at its Start (emc/run_inputs.h): KeepRunInputs gives it to the run,
// which holds it until it ends. KeptRunInputs: none before Start has read it, and without a run.
void KeepRunInputs(RunInputs inputs);
const RunInputs* KeptRunInputs();
// The loss/gain points the active run's trace reads correct with; none without them (the reads
// then take the main database's).
const ChainPoints* RunChainPoints();

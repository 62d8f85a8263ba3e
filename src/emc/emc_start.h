#pragma once

// The Start button of the EMC run window: reloads the selected test, asks for the result file,
// reads what the result depends on (the run's inputs, emc/run_inputs.h: refused with the reason
// when they cannot be read), creates it, connects, writes the file's limit lines (those read) and
// settings row, and runs the test: a stepped run goes on under Timer2 after this returns; a
// sweep-and-step run runs its passes here with the operator's prompts between them. Once
// connected, the clean-up (level range into the file, sweep preset, unit released) runs whatever
// ended the passes. Refused while a run is active. Asked to stop while the result file is asked
// for (Stop, or the run window closed, which waits for the run's end), it ends without a run: no
// file, nothing sent.
void StartEmcRun();

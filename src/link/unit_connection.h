#pragma once

// Connecting to the analyzer, identifying and releasing it. Callers test LinkState.Online.

// Opens the port, identifies the unit (trying the other baud rates when the configured one
// fails), switches it to BaudRate, locks its front panel, reads model and firmware into the
// main window's caption and waits until the unit is ready.
void ConnectUnit();
// Sends "#RK" on the open port, each character retried alone, and sets UnitFound.
void IdentifyUnit();
// Unlocks the front panel ("#kl0") and shows the link offline.
void DisconnectUnit();
// Tries ports 1 to 4 with ConnectUnit; tells where the unit was found. True when it was found
// (the search then ends).
bool AutosearchUnit();
// From firmware 1.34 on: polls "#cr" every 3 s until the unit is ready, the link fails, the
// EMC run under way is asked to stop or the user cancels the progress display.
void WaitUnitReady();
// Polls "#cr" into UnitStatus.
void ReadUnitStatus();

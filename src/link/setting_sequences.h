#pragma once

// Fixed command sequences that move whole groups of settings between the program and the unit.
// The first four do nothing unless the link is online when they start.

// Reads every setting from the unit into AnalyzerSettings, leaves file mode and refreshes the
// open panels.
void ReadAllSettings();
// Sends the panel settings to the unit.
void PushPanelSettings();
// Puts the unit into the fixed state of an EMC sweep-and-step run.
void PushEmcSweepPreset();
// Puts the unit into zero span for the stepped EMC run and reads the settings back.
void PushStepPreset();
// Repaints the open analyzer panels that are in the normal window state.
void RefreshPanels();

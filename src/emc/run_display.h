#pragma once
#include <QString>

// What an EMC run shows in the run window "emc" while it goes on. Each does nothing when the
// window is not open.

// The frequency label (Label1), "###0.00" MHz.
void ShowRunFrequency(float mhz);
// The remaining dwell of a sweep segment (Label3), "0s".
void ShowDwellRemaining(double seconds);
// Repaints the frequency and dwell labels at once.
void RepaintRunLabels();
// The run window's caption.
void SetRunCaption(const QString& caption);
// Start and the test list disabled while a run is active, enabled otherwise.
void ShowRunActive(bool active);
// Loads the selected test (LoadEmcTest) and shows what it set in the run window's list and
// check boxes; without the window only the records are loaded.
void LoadEmcTestIntoWindow();

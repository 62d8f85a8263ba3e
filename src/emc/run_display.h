#pragma once
#include <QString>

class emc;
struct LoadedEmcTest;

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
// Loads the test that `name` stands for (LoadEmcTest) and shows what it set in the list and check
// boxes of the run window `window`; without a window only the records are loaded. When the main
// database cannot be read, the list shows the test the records hold (TestName) and one message
// says so; the window may be gone after it.
LoadedEmcTest LoadEmcTestIntoWindow(emc* window, const QString& name);
// The same in the open run window for the test that TestName stands for.
LoadedEmcTest LoadEmcTestIntoWindow();

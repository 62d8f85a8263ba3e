#pragma once
#include <cstdint>

// Frequency step of a stepped pass and store spacing of the sweep-and-step merge, by resolution
// bandwidth: 0.01 MHz at 9 kHz, 0.12 MHz at 120 kHz, 0.4 MHz otherwise.
inline double StepWidthOfRbw(int16_t rbwKHz) { return rbwKHz == 9 ? 0.01 : rbwKHz == 120 ? 0.12 : 0.4; }
// The span shown during a stepped run (never sent): 10, 500 or 1000 MHz.
inline int16_t SteppedSpanOfRbw(int16_t rbwKHz) { return rbwKHz == 9 ? 10 : rbwKHz == 120 ? 500 : 1000; }

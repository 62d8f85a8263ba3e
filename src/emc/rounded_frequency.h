#pragma once

// A frequency in MHz rounded to `decimals` decimals, halves away from zero, as the float prints
// (30.005f gives 30.01 at two decimals).
double RoundedFrequency(float mhz, int decimals);
double RoundedFrequency(double mhz, int decimals);

#pragma once

// What the connected unit can do, from its model (LinkState.UnitModel) and its firmware version
// (LinkState.FirmwareVersion). Every firmware or model threshold of the program is written here
// once; callers ask by name.

// LinkState.FirmwareVersion ("1.63", or "1,63" in a locale with a decimal comma) as whole
// hundredths (163), so that the thresholds compare exactly; 0 when there is no version.
int FirmwareHundredths();

// The unit answers the status query "#cr" (firmware 1.34 on): the ready wait after connecting.
bool HasStatusQuery();
// The unit answers the UNCAL query "#uc" (firmware above 1.38).
bool HasUncalQuery();
// After "#ss1" or "#ss2" the unit steps by itself and sends the zero-span block unasked
// (firmware above 1.04); older units answer "RD" and serve the block on "#bm1".
bool SendsZeroSpanBlockUnasked();
// The unit moves to the next step by itself after each "#ss2" of a stepped run (firmware above
// 1.09); older units are tuned by the program and started with "#ss1".
bool StepsByItselfInZeroSpan();
// The unit sends "RD" after an accepted block it sent unasked, at every baud rate (firmware
// above 1.46); older units do so only above 19200 baud.
bool SendsReadyAfterUnaskedBlock();
// The unit has the trigger of the triggered single measurement (firmware above 1.63): the
// toolbox.
bool HasTrigger();
// The unit has a tracking generator ("#tg", "#tl"): every model but the 7320.
bool HasTrackingGenerator();

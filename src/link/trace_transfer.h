#pragma once

// Trace blocks from the unit into TraceStore.RawTrace. A block is one level byte per point
// (2001), 43 text characters (characters 18 to 25: the centre frequency in MHz), the 24-bit sum
// of the level bytes (most significant byte first) and one spare byte. A block whose sum does not
// match is taken again, three blocks at most; then the checksum error is reported.

// Reads the trace selected on the unit (the caller sent "#vm" + TraceSlot): the reference level
// and the attenuator first, then the block with "#bm1", which is converted into the live trace
// of TraceSlot (ConvertRawTrace). StartFreq and StopFreq take the range of CenterFreq and Span
// with the accepted block only. Offline: does nothing.
void ReadTrace();

// Zero-span block of a unit with firmware 1.04 or lower after "#ss1": waits for the unit's "RD",
// then requests the block with "#bm1" and leaves it raw in RawTrace (elements 1 to 2044).
void ReadTraceAfterReady();

// Zero-span block that a unit with firmware above 1.04 sends by itself after "#ss1" / "#ss2":
// leaves it raw in RawTrace, takes the unit's "RD" where the firmware or the baud rate asks for
// it, and sets CenterFreq from the block text.
void ReceiveTraceBlock();

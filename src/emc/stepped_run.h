#pragma once

// The stepped EMC run: the test's range measured step by step in zero span, one step per tick
// of the main window's Timer2, one pass per enabled polarisation (horizontal first), the
// operator asked to turn the antenna between the passes.

// Prepares one pass at StartFreq (zero-span preset, first block discarded) and arms Timer2.
// A second pass (LaterPass 1) keeps the level range of the first.
void StartSteppedPass();

// One step: reads the block measured since the last "#ss1"/"#ss2", starts the next measurement
// and evaluates the block into its row. The pass ends when Stop was pressed, the link is down,
// the measured frequency lies beyond StopFreq or the unit's 1050 MHz, or (firmware above 1.04)
// the reported frequency no longer advances; then the vertical pass follows, or the run ends
// (sweep preset, level range into the file, the link kept, the run no longer active).
void SteppedRunTick();

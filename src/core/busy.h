#pragma once

// The busy indicator around unit, file and drawing operations: the hourglass pointer and
// LinkState.Busy. A plain flag, not a count: one BusyOff ends any number of BusyOn.
void BusyOn();
void BusyOff();

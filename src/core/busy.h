#pragma once

// The busy indicator around unit, file and drawing operations: the hourglass pointer and
// LinkState.Busy. A plain flag, not a count: one BusyOff ends any number of BusyOn.
void BusyOn();
void BusyOff();

// Turns the busy state off when it ends: on every return of the function that holds one.
class BusyOffAtEnd {
 public:
  BusyOffAtEnd() = default;
  ~BusyOffAtEnd() { BusyOff(); }
  BusyOffAtEnd(const BusyOffAtEnd&) = delete;
  BusyOffAtEnd& operator=(const BusyOffAtEnd&) = delete;
};

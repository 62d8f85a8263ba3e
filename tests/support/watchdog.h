#pragma once
// A time limit on one step of a test: a step that does not end (a loop that no longer moves on)
// ends the test program at the limit with a message naming the test and the step, instead of
// running until the suite's time limit. The step runs on the test's own thread as usual.
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

class Watchdog {
 public:
  Watchdog(std::chrono::seconds limit, std::string step);
  ~Watchdog();
  Watchdog(const Watchdog&) = delete;
  Watchdog& operator=(const Watchdog&) = delete;

 private:
  std::mutex mutex_;
  std::condition_variable ended_;
  bool done_ = false;
  std::thread thread_;  // last: starts once the members it waits on exist
};

/*
 * Checks that the virtual clock moves, in monotonic and wall time alike, only by what is slept on
 * it, and that SetClock installs it process-wide while a null pointer puts another clock back.
 */
#include "platform/clock.h"

#include <gtest/gtest.h>

TEST(VirtualClock, AdvancesOnlyWhenWaitedOn) {
  platform::VirtualClock clock;
  const double t0 = clock.MonotonicSeconds();
  const QDateTime wall0 = clock.Now();
  clock.Sleep(4.0);
  EXPECT_DOUBLE_EQ(clock.MonotonicSeconds() - t0, 4.0);
  EXPECT_EQ(wall0.msecsTo(clock.Now()), 4000);
  clock.Sleep(-1.0);  // a negative wait does not run the clock backwards
  EXPECT_DOUBLE_EQ(clock.MonotonicSeconds() - t0, 4.0);
}

TEST(CurrentClock, InstallsAndRestores) {
  platform::VirtualClock clock;
  platform::SetClock(&clock);
  EXPECT_EQ(&platform::CurrentClock(), &clock);
  platform::SetClock(nullptr);
  EXPECT_NE(&platform::CurrentClock(), &clock);
}

// The test site around the emulated unit: bursty carriers, the device under test switched on and
// off, and the antenna's polarisation.
#include <gtest/gtest.h>

#include "emulator/spectrum.h"

using emulator::Carrier;
using emulator::SpectrumModel;

TEST(TestSite, CarrierLevelFollowsBurstDutAndPolarisation) {
  Carrier bursty{.freqMHz = 35, .levelDbm = -40};
  bursty.burstPeriodSeconds = 0.01;
  bursty.burstOnSeconds = 0.002;
  bursty.fromDut = true;
  bursty.verticalDb = -6;
  struct Case {
    const char* name;
    bool dutOn;
    bool vertical;
    double t;
    double level;
  };
  // The carrier bursts for 2 ms in every 10 ms: 0.1001 s is 0.1 ms into a burst, while 0.105 s is
  // 5 ms in and off, giving the -100 floor; vertical polarisation adds verticalDb, -40 - 6 = -46.
  const Case cases[] = {
      {"burst on, horizontal", true, false, 0.1001, -40},
      {"burst on at the start of a period", true, false, 0.03, -40},
      {"burst off", true, false, 0.105, -100},
      {"burst on, vertical", true, true, 0.1001, -46},
      {"device switched off", false, false, 0.1001, -100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SpectrumModel site;
    site.carriers.push_back(bursty);
    site.dutOn = c.dutOn;
    site.vertical = c.vertical;
    EXPECT_NEAR(site.LevelAt(35, 120, c.t, 0, 0), c.level, 1e-9);
  }
}

TEST(TestSite, BurstsMakeTheSpectrumUnsteady) {
  SpectrumModel site;
  site.carriers.push_back({.freqMHz = 35, .levelDbm = -40});
  EXPECT_TRUE(site.IsSteady());
  // A burst period alone makes the model unsteady, even though frequency and level are unchanged.
  site.carriers.back().burstPeriodSeconds = 0.01;
  EXPECT_FALSE(site.IsSteady());
}

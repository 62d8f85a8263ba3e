#pragma once
// The main window with its panels, online with an analyzer that shows one carrier, on a main
// database that holds a second configuration "Cable only" (component 2, the cable, alone) beside
// the starter library's "Antenna 3 m + cable", and another program that can take that database.
#include <memory>
#include <optional>

#include "mainwindow/mdi.h"
#include "panel_fixture.h"
#include "support/held_database.h"

class measur;
class detec;

class HeldMainWindowTest : public PanelTest {
 protected:
  // The carrier at the analyzer's input, and the corrections of the starter library there.
  static constexpr double kCarrierMHz = 100;
  static constexpr double kCarrierDbm = -40;
  static constexpr double kAntennaDb = 9.5;  // component 1 at 100 MHz
  static constexpr double kCableDb = 1.0;    // component 2 at 100 MHz

  void SetUp() override;
  void TearDown() override;

  // Starts the main window (default settings) and connects the unit.
  void StartOnline();
  measur& Measurement();
  detec& DisplayMode();

  // Another program takes the main database, or lets it go.
  void Hold();
  void Release();

  // Timer1 ticks a second apart, each followed by what waits for the link to be idle.
  void Timer1Ticks(int n);
  // The peak of the sample trace in dBm, correction included.
  double SamplePeakDbm() const;

  const ShortBusyTimeout quick;  // for the main database opened at start-up as well
  std::optional<HeldDatabase> held;
  std::unique_ptr<MDI> mdi;
};

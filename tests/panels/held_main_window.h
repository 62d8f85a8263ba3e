#pragma once
// The main window with its panels in a program folder of its own, beside an analyzer that shows
// one carrier, on a main database that holds beside the starter library's "Antenna 3 m + cable"
// the configurations "Cable only" (component 2, the cable, alone), "Atten only" (component 3, a
// flat 6 dB) and "Preamp only" (component 4, a flat 20 dB gain), and another program that can
// take that database. The program starts with default settings or with the panels' places
// written to setting.def, and starts again as it did the first time.
#include <QString>
#include <array>
#include <map>
#include <memory>
#include <optional>

#include "core/records/window_placement.h"
#include "mainwindow/mdi.h"
#include "panel_fixture.h"
#include "support/held_database.h"

class autost;
class measur;
class detec;

class HeldMainWindowTest : public PanelTest {
 protected:
  // The carrier at the analyzer's input, and the corrections of the starter library there.
  static constexpr double kCarrierMHz = 100;
  static constexpr double kCarrierDbm = -40;
  static constexpr double kAntennaDb = 9.5;  // component 1 at 100 MHz
  static constexpr double kCableDb = 1.0;    // component 2 at 100 MHz
  static constexpr double kAttenuatorDb = 6;  // component 3
  static constexpr double kPreampDb = -20;    // component 4

  void SetUp() override;
  void TearDown() override;

  // setting.def with the three panels' places (left, top, state in twips): the next start takes
  // them without asking.
  void WriteSettings(const int16_t (&measur)[3], const int16_t (&detec)[3], const int16_t (&track)[3]);
  // setting.def with every window's place, in Normal mode or (kMeasModeStepped) EMC mode.
  void WriteSettings(const WindowPlacementRecord& places, uint8_t measMode);
  // Creates the main window and runs its start-up.
  void Start();
  // Starts the main window (default settings) and connects the unit.
  void StartOnline();
  // Closes the main window, lets the main database go and builds it afresh: the next start
  // meets the program as the first did.
  void StartAgain();
  // "Toolbox" of the tool bar, shown for a unit whose firmware has the trigger.
  void OpenToolbox();
  // Data > Autostore, with a store every 5 s (each fifth tick of Timer1) entered.
  autost& OpenAutostore();
  measur& Measurement();
  detec& DisplayMode();

  // Another program takes the main database, or lets it go.
  void Hold();
  void Release();

  // Timer1 ticks a second apart, each followed by what waits for the link to be idle.
  void Timer1Ticks(int n);
  // A file of the program folder.
  QString File(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
  // The peak of the sample trace in dBm, correction included.
  double SamplePeakDbm() const;

  // The rows of the main database that the panels' boxes name, read while it is free.
  struct MainDatabaseRows {
    struct Configuration {
      std::array<int32_t, 5> devices{};
      float distance = 0;  // of device A when it is an antenna with a distance, else 0
    };
    std::map<QString, Configuration> configurations;
    std::map<QString, float> unitOffsets;
    std::map<QString, int32_t> limitLineNumbers;
  };
  MainDatabaseRows ReadMainDatabaseRows() const;
  // The Measurement and Display Mode panels show what the program uses: the configuration with
  // its devices and distance, the unit with its offset, and the limit lines with their numbers,
  // as `rows` hold them.
  void ExpectPanelsShowWhatIsUsed(const MainDatabaseRows& rows);

  const ShortBusyTimeout quick;  // for the main database opened at start-up as well
  std::optional<HeldDatabase> held;
  std::unique_ptr<MDI> mdi;
};

// "Print" of the tool bar, then "&Print" of the printer settings, into the PDF file `pdf`.
void PrintFromPrinterSettings(MDI& mdi, const QString& pdf);

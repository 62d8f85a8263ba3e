// End to end: the real main window over the termios port to the emulator daemon on a
// pseudo-terminal linked as COM2 of the program folder: "Read", then Data > Save > Measurement,
// and the stored levels at the emulator's carriers. Leaves a picture of the main window after
// the read in the build folder (mainwindow-after-read.png).
#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QThread>
#include <sqlite3.h>

#include "core/records/records.h"
#include "core/window_registry.h"
#include "display/grafik.h"
#include "emulator/emulator_port.h"
#include "main_window_fixture.h"
#include "support/daemon_link.h"
#include "support/test_paths.h"

namespace {

// The stored sample level nearest to `mhz`.
double StoredLevelAt(const QString& file, double mhz) {
  sqlite3* db = nullptr;
  double level = 1e9;
  if (sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    const char* sql = "select Sample_dBmW from Measurement order by abs(Frequency - ?) limit 1";
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK) {
      sqlite3_bind_double(st, 1, mhz);
      if (sqlite3_step(st) == SQLITE_ROW) level = sqlite3_column_double(st, 0);
    }
    sqlite3_finalize(st);
  }
  sqlite3_close(db);
  return level;
}

}  // namespace

class EndToEndTest : public MainWindowTest {
 protected:
  void TearDown() override {
    MainWindowTest::TearDown();
    StopDaemon(daemon);
  }
  QProcess daemon;
};

TEST_F(EndToEndTest, ReadAndSaveOverAPseudoTerminal) {
  platform::SetClock(nullptr);  // a real line takes real time
  emulator::UninstallInProcess();
  ASSERT_TRUE(QDir(dir.path()).mkdir("dev"));
  const QString link = Path("dev/com2");
  daemon.start(BinPath("analyzer-emulator"), {"--link", link, "--model", "7340", "--firmware", "1.70", "--baud",
                                              "19200", "--carrier", "100:-30", "--carrier", "433.92:-45",
                                              "--noise", "-85"});
  ASSERT_TRUE(daemon.waitForStarted(5000));
  ASSERT_TRUE(WaitForLink(link, daemon)) << daemon.readAllStandardError().toStdString();

  MDI& w = StartNormal();
  w.resize(1100, 800);
  w.MenuItem("mnusmeasurement")->setEnabled(false);
  w.Command2->click();
  ASSERT_EQ(LinkState.Online, 1);
  EXPECT_EQ(w.windowTitle(), "Quarnel - V1.53       Unit:7340       Firmware:1.70");
  EXPECT_TRUE(w.MenuItem("mnusmeasurement")->isEnabled());
  EXPECT_TRUE(w.ckrm->isChecked());
  w.Timer1_Timer();
  for (const char* panel : {"measur", "track", "detec"}) UnloadWindow(panel);  // stand-ins, empty
  QCoreApplication::processEvents();
  const QString picture = BinPath("../mainwindow-after-read.png");
  EXPECT_TRUE(w.grab().save(picture)) << picture.toStdString();

  prompts.ExpectSaveFileDialog("Select Measurement", Path("read.mes"));
  Click("mnusmeasurement");
  EXPECT_NEAR(StoredLevelAt(Path("read.mes"), 100.0), -30.0, 1.0);
  EXPECT_NEAR(StoredLevelAt(Path("read.mes"), 433.92), -45.0, 1.0);
  EXPECT_LT(StoredLevelAt(Path("read.mes"), 700.0), -70.0);

  // "E&xit" releases the unit.
  w.MenuItem("mnuBeenden")->trigger();
  EXPECT_EQ(SettingsBytes().size(), 197);
}

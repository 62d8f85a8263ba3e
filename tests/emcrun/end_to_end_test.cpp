// End to end: the demo's two short EMC tests in the real main window, over the termios port to
// the emulator daemon on a pseudo-terminal linked as COM2, on the real clock (the stepped run's
// ticks come from Timer2, the sweep's dwell lasts its second). Leaves a picture of the main
// window after each run in the build folder (emc-demo-*.png).
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <QTimer>

#include "core/records/records.h"
#include "emc/emc_window.h"
#include "emc/run_activity.h"
#include "emc_run_fixture.h"
#include "support/daemon_link.h"
#include "support/test_paths.h"

class EmcEndToEndTest : public EmcRunTest {
 protected:
  void TearDown() override {
    EmcRunTest::TearDown();
    StopDaemon(daemon);
  }
  QProcess daemon;
};

TEST_F(EmcEndToEndTest, DemoTestsOverAPseudoTerminal) {
  platform::SetClock(nullptr);  // a real line takes real time
  ASSERT_TRUE(QDir(dir.path()).mkdir("dev"));
  const QString link = Path("dev/com2");
  ASSERT_TRUE(StartDaemon(daemon, link,
                          {"--model", "7340", "--firmware", "1.70", "--baud", "19200", "--carrier", "145.5:-30",
                           "--carrier", "433.92:-45", "--noise", "-85"}));
  StartEmcMode();
  mdi->resize(1100, 800);
  mdi->Timer1->start();

  struct Case {
    const char* test;
    const char* title;
    const char* picture;
  };
  const Case cases[] = {
      {"Demo stepped 144.5-146.5 MHz", "EMC - Stepped", "../emc-demo-stepped.png"},
      {"Demo sweep + step 140-150 MHz", "EMC - Sweep + Step", "../emc-demo-sweep-step.png"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.test);
    Pick(QString::fromUtf8(c.test));
    const QString file = QString::fromUtf8(c.test).left(10) + QStringLiteral(".emc");
    prompts.ExpectSaveFileDialog(QStringLiteral("Select Measurement"), Path(file));
    prompts.ExpectMessageBox(QStringLiteral("Set to horizontal / L position"), QString::fromUtf8(c.title),
                             platform::MsgBoxResult::Ok);
    Window().Command1_MouseUp();
    QElapsedTimer waited;
    waited.start();
    while (EmcRunActive() && waited.elapsed() < 60000) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    ASSERT_FALSE(EmcRunActive());
    const std::vector<ResultRow> rows = Rows(file);
    ASSERT_FALSE(rows.empty());
    double peak = -1000;
    for (const ResultRow& r : rows) peak = std::max(peak, r.maxhold.value_or(-1000));
    EXPECT_GE(peak, -32);  // the carrier at 145.5 MHz, -30 dBm
    // Timer1 may have made the run's redraw already; one more for the picture.
    DisplayState.RedrawRequest = 1;
    mdi->Timer1_Timer();
    QCoreApplication::processEvents();
    const QString picture = BinPath(QString::fromUtf8(c.picture));
    EXPECT_TRUE(mdi->grab().save(picture)) << picture.toStdString();
  }
}

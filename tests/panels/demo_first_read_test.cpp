// The demo's first minute: the main window at the default placements with the real panels, the
// emulated analyzer of scripts/demo on a pseudo-terminal as COM2, and one "Read". Leaves a
// picture of it in the build folder (demo-first-read.png); scripts/demo-screenshot runs this
// under a virtual X server.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <algorithm>
#include <memory>

#include "core/records/records.h"
#include "emulator/emulator_port.h"
#include "mainwindow/mdi.h"
#include "panel_fixture.h"
#include "platform/program_folder.h"
#include "support/daemon_link.h"
#include "support/test_paths.h"

namespace {

// The emulator's options of scripts/demo, one a line.
QStringList DemoAnalyzerOptions() {
  QFile file(SourcePath("scripts/demo-emulator.args"));
  if (!file.open(QIODevice::ReadOnly)) return {};
  QStringList options = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
  return options;
}

}  // namespace

class DemoFirstRead : public PanelTest {
 protected:
  void TearDown() override {
    mdi.reset();
    StopDaemon(daemon);
    platform::SetProgramFolder(QString());
    PanelTest::TearDown();
  }
  std::unique_ptr<MDI> mdi;
  QProcess daemon;
};

TEST_F(DemoFirstRead, OneReadShowsANoisyFloorWithTheCarrierClearOfTheCursors) {
  platform::SetClock(nullptr);  // a real line takes real time
  emulator::UninstallInProcess();
  ASSERT_TRUE(QDir(dir.path()).mkdir("dev"));
  const QString link = dir.filePath("dev/com2");
  const QStringList options = DemoAnalyzerOptions();
  ASSERT_TRUE(options.contains("--jitter"));
  ASSERT_TRUE(StartDaemon(daemon, link, options));

  platform::SetProgramFolder(dir.path());
  UseDatabase();
  prompts.ExpectMessageBox("Generate new default settings", "Load default settings", platform::MsgBoxResult::Ok);
  mdi = std::make_unique<MDI>();
  mdi->Form_Load();
  mdi->Command2->click();  // "Read"
  ASSERT_EQ(LinkState.Online, 1);
  mdi->Timer1_Timer();  // the redraw the read asked for
  QCoreApplication::processEvents();

  // A noise floor that varies from point to point, and the carrier clear of the cursors.
  const auto& trace = TraceStore.SampleTrace;
  int changes = 0;
  for (int i = 1000; i < 1300; ++i) changes += trace[i] != trace[i + 1];
  EXPECT_GT(changes, 100);
  const int16_t peak = *std::max_element(trace.begin() + 280, trace.begin() + 305);  // about 145.5 MHz
  EXPECT_NEAR(peak / 2.5, -30.0, 2.0);
  EXPECT_LT(trace[201] / 2.5, -70.0);  // cursor 1 at 100 MHz
  EXPECT_LT(trace[401] / 2.5, -70.0);  // cursor 2 at 200 MHz

  const QString picture = BinPath("../demo-first-read.png");
  EXPECT_TRUE(mdi->grab().save(picture)) << picture.toStdString();
}

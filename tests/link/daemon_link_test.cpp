// End to end: the link over the real termios port to the emulator daemon on a pseudo-terminal.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include "core/records/records.h"
#include "core/window_services.h"
#include "emulator/emulator_port.h"
#include "link/setting_sequences.h"
#include "link/unit_connection.h"
#include "platform/program_folder.h"
#include "support/daemon_link.h"
#include "support/scripted_prompts_fixture.h"

// Fixture that drives the link through the real serial port to an emulator daemon process, with a
// temporary folder as program folder and the main caption captured in a field.
class DaemonLink : public ScriptedPromptsTest {
 protected:
  void SetUp() override {
    ScriptedPromptsTest::SetUp();
    // Removing the in-process emulator makes ConnectUnit open a real port, which must happen
    // before any connect in the test.
    emulator::UninstallInProcess();  // the termios port
    ASSERT_TRUE(folder.isValid());
    platform::SetProgramFolder(folder.path());
    ResetRecords();
    WindowServices = WindowServicesRecord{};
    WindowServices.SetMainCaption = [this](const QString& text) { caption = text; };
  }
  // Records and window services are reset first, then the daemon is stopped before the program
  // folder is cleared.
  void TearDown() override {
    ResetRecords();
    WindowServices = WindowServicesRecord{};
    StopDaemon(daemon);
    platform::SetProgramFolder(QString());
    ScriptedPromptsTest::TearDown();
  }

  QTemporaryDir folder;
  QProcess daemon;
  QString caption;
};

TEST_F(DaemonLink, ConnectsReadsAndReleasesOverAPseudoTerminal) {
  ASSERT_TRUE(QDir(folder.path()).mkdir("dev"));
  // The daemon creates its pseudo-terminal link at dev/com2 inside the program folder, and ComPort
  // 2 below is what the connect is expected to open.
  const QString link = folder.filePath("dev/com2");
  const QString log = folder.filePath("line.log");
  // The unit powers on at 9600 baud; the program is set to 19200.
  ASSERT_TRUE(StartDaemon(daemon, link, {"--model", "7320", "--firmware", "1.46", "--baud", "9600", "--log", log}));

  LinkState.ComPort = 2;
  LinkState.BaudRate = 19200;
  // The daemon runs at 9600 while 19200 is configured, so the connect must fall back and then
  // switch the unit to 19200.
  LinkState.SerialTimeout = 1;  // the two failing rates cost a second per try
  ConnectUnit();
  ASSERT_EQ(LinkState.Online, 1);
  EXPECT_EQ(caption, QStringLiteral("Quarnel - V1.53       Unit:7320       Firmware:1.46"));
  EXPECT_EQ(LinkState.Comm1->Baud(), 19200);

  AnalyzerSettings.Span = 0;
  ReadAllSettings();
  EXPECT_EQ(LinkState.LinkError, 0);
  EXPECT_EQ(AnalyzerSettings.Span, 1000);
  EXPECT_EQ(AnalyzerSettings.CenterFreq, 500.0f);

  DisconnectUnit();
  EXPECT_EQ(LinkState.Online, 0);
  EXPECT_EQ(caption, QStringLiteral("Quarnel - V1.53       Offline"));

  // The log file is only read after the daemon has finished.
  daemon.terminate();
  ASSERT_TRUE(daemon.waitForFinished(5000));
  QFile logFile(log);
  ASSERT_TRUE(logFile.open(QIODevice::ReadOnly));
  const QString lines = QString::fromUtf8(logFile.readAll());
  // 19200 and 4800: the first character twice each, unheard.
  EXPECT_TRUE(lines.startsWith("x ####\n> #RK\n> #br19200\n> #kl1\n> #RK\n> #VN\n> #cr\n> #es0\n> #cf\n"))
      << lines.toStdString();
  // The log ends with the "#db" and "#uc" of ReadAllSettings followed by the "#kl0" of
  // DisconnectUnit.
  EXPECT_TRUE(lines.endsWith("> #db\n> #uc\n> #kl0\n")) << lines.toStdString();
}

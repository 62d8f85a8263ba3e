// One program per program folder: while the program runs there, a second start says so and
// starts nothing (it would overwrite the first one's setting.def); once the first has ended,
// however it ended, a start succeeds.
#include <QAction>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <csignal>
#include <functional>
#include <memory>

#include "core/records/records.h"
#include "main_window_fixture.h"
#include "mainwindow/program_folder_lock.h"
#include "platform/folder_lock.h"
#include "support/scripted_prompts_fixture.h"
#include "support/test_paths.h"

namespace {

class OneProgramPerFolderTest : public MainWindowTest {
 protected:
  // The start main() makes: the program folder first; nothing more when it is refused.
  std::unique_ptr<platform::FolderLock> SecondStart() {
    prompts.ExpectMessageBox(QStringLiteral("The program is already running in this folder ( ") + dir.path() +
                                 QStringLiteral(" )"),
                             QStringLiteral("Quarnel - V1.53"), platform::MsgBoxResult::Ok);
    std::unique_ptr<platform::FolderLock> folder = TakeProgramFolder();
    ExpectPromptsSatisfied(prompts);
    prompts.Clear();
    return folder;
  }

  // The program itself, copied into the test's program folder and started there: it takes the
  // folder, then, finding no setting.def, leaves an empty one and waits in the box that offers
  // the defaults.
  void StartProgramProcess() {
    const QString program = Path(QStringLiteral("quarnel"));
    if (!QFile::exists(program)) {
      ASSERT_TRUE(QFile::copy(BinPath(QStringLiteral("quarnel")), program));
    }
    QFile::remove(Path(QStringLiteral("setting.def")));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(dir.path());
    process.start(program, {});
    ASSERT_TRUE(process.waitForStarted(30000)) << process.errorString().toStdString();
    const QDeadlineTimer deadline(120000);
    while (!QFile::exists(Path(QStringLiteral("setting.def"))) && !deadline.hasExpired() &&
           process.state() == QProcess::Running)
      QThread::msleep(20);
    ASSERT_TRUE(QFile::exists(Path(QStringLiteral("setting.def")))) << "the program did not start";
  }

  QProcess process;
};

}  // namespace

TEST_F(OneProgramPerFolderTest, ASecondStartIsRefusedUntilTheFirstHasEnded) {
  struct Case {
    const char* name;
    bool process;  // the first runs as a process of its own
    std::function<void()> end;
  };
  const Case cases[] = {
      {"E&xit", false, [this] { Click(QStringLiteral("mnuBeenden")); }},
      {"the main window's close box", false, [this] { mdi->close(); }},
      {"killed (SIGKILL)", true,
       [this] {
         ::kill(static_cast<pid_t>(process.processId()), SIGKILL);
         ASSERT_TRUE(process.waitForFinished(30000));
         EXPECT_EQ(process.exitStatus(), QProcess::CrashExit);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.process) {
      StartProgramProcess();
    } else {
      StartNormal();
      ASSERT_TRUE(mdi->isVisible());
    }
    const QByteArray settings = SettingsBytes();

    EXPECT_EQ(SecondStart(), nullptr);
    EXPECT_EQ(SettingsBytes(), settings) << "the refused start wrote setting.def";
    if (!c.process) {
      EXPECT_TRUE(mdi->isVisible()) << "the first goes on";
    }

    c.end();
    // Free at once, also before the ended main window is gone.
    std::unique_ptr<platform::FolderLock> folder = TakeProgramFolder();
    ASSERT_NE(folder, nullptr);
    ASSERT_TRUE(folder->Held());
    ExpectPromptsSatisfied(prompts);
    folder.reset();
    StartNormal();
    EXPECT_TRUE(mdi->isVisible());
    mdi.reset();
  }
}

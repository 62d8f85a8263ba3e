#include "main_window_fixture.h"

#include <QAction>
#include <QFile>
#include <QtEndian>

#include "core/records/records.h"
#include "core/window_services.h"
#include "core/window_registry.h"
#include "mainwindow/program_folder_lock.h"
#include "platform/program_folder.h"
#include "support/scripted_prompts_fixture.h"
#include "support/main_database_file.h"
#include "support/wired_unit.h"

namespace {

// A window of a later subsystem: logs its load, repaint and unload.
class LoggingWindow : public QWidget {
 public:
  LoggingWindow(const QString& name, QStringList& log) : name_(name), log_(log) {
    setObjectName(name);
    resize(200, 120);
    log_ << "load " + name_;
  }

 protected:
  // Logging at close lets a test see the unload after the load and any repaints in windowLog.
  void closeEvent(QCloseEvent* event) override {
    log_ << "unload " + name_;
    QWidget::closeEvent(event);
  }

 private:
  QString name_;
  QStringList& log_;
};

bool MakeDatabase(const QString& path) { return CreateMainDatabaseFile(path); }

}  // namespace

void MainWindowTest::SetUp() {
  ASSERT_TRUE(dir.isValid());
  platform::SetProgramFolder(dir.path());
  platform::SetClock(&clock);
  platform::SetPrompts(&prompts);
  ResetRecords();
  ASSERT_TRUE(MakeDatabase(Path("default.mdb")));
  for (const char* name : {"measur", "track", "detec", "emc", "autost", "setprn", "notesfrm", "setsingle"}) {
    const QString window = QString::fromLatin1(name);
    // The factory builds a LoggingWindow, and the second callback logs a repaint without touching
    // the window.
    RegisterWindow(
        window, [this, window] { return static_cast<QWidget*>(new LoggingWindow(window, windowLog)); },
        [this, window](QWidget*) { windowLog << "repaint " + window; });
  }
}

void MainWindowTest::TearDown() {
  mdi.reset();
  TearDownWiredUnit(unit, prompts);
}

void MainWindowTest::WriteSettingsFile(const SettingsFileFields& f) {
  // Layout: "def01" at 0, 17 int16 placements at 6 to 39, measMode at 40, comPort at 41, baudRate
  // at 43, and the path at 47, blank-padded to 150 bytes, so 47 + 150 = 197.
  QByteArray bytes(197, '\0');
  auto* data = reinterpret_cast<uchar*>(bytes.data());
  memcpy(data, "def01", 5);
  for (int i = 0; i < 17; ++i) qToLittleEndian<int16_t>(f.placement[i], data + 6 + 2 * i);
  data[40] = f.measMode;
  qToLittleEndian<int16_t>(f.comPort, data + 41);
  qToLittleEndian<int32_t>(f.baudRate, data + 43);
  QByteArray path = (f.databasePath.isEmpty() ? Path("default.mdb") : f.databasePath).toUtf8();
  path.append(150 - path.size(), ' ');
  bytes.replace(47, 150, path);
  WriteSettingsBytes(bytes);
}

void MainWindowTest::WriteSettingsBytes(const QByteArray& bytes) {
  QFile file(Path("setting.def"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(bytes);
}

QByteArray MainWindowTest::SettingsBytes() const {
  QFile file(Path("setting.def"));
  // An unreadable file gives an empty array, so a size check such as 197 fails instead of the test
  // stopping here.
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

MDI& MainWindowTest::Start() {
  // As the program starts: the window of an earlier start has ended, and the program folder is
  // taken first (each test has a folder of its own).
  mdi.reset();
  std::unique_ptr<platform::FolderLock> folder = TakeProgramFolder();
  // EXPECT rather than ASSERT: a failed take is recorded, but the window is still built with a
  // null lock.
  EXPECT_NE(folder, nullptr) << "the program folder is held";
  mdi = std::make_unique<MDI>(std::move(folder));
  mdi->Form_Load();
  return *mdi;
}

MDI& MainWindowTest::StartNormal() {
  SettingsFileFields fields;
  // The other fields keep their defaults; an empty databasePath means default.mdb.
  fields.comPort = 2;
  fields.baudRate = 19200;
  WriteSettingsFile(fields);
  return Start();
}

emulator::Analyzer& MainWindowTest::Plug(emulator::AnalyzerConfig config) {
  unit = std::make_unique<emulator::Analyzer>(std::move(config));
  emulator::InstallInProcess(*unit);
  return *unit;
}

void MainWindowTest::Click(const QString& item) {
  QAction* action = mdi->MenuItem(item);
  // A failed ASSERT only leaves Click, and the calling test goes on.
  ASSERT_NE(action, nullptr) << item.toStdString();
  action->trigger();
}

void MainWindowTest::ExpectSerialError(const QString& text) {
  prompts.ExpectMessageBox(text, QStringLiteral("Serial - Error"), platform::MsgBoxResult::Ok);
}

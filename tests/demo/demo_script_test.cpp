// scripts/demo on a build folder of its own, with a stand-in for the program that notes where it
// was started, whether the folder was free for it and what its serial ports lead to: the demo
// reaches nothing but its emulator, the program starts in the demo folder, and every start brings
// the demo's own EMC tests up to date from data/demo.sql while the rest of the demo database stays
// as the user left it. While a program holds the demo folder, a start changes nothing there, and
// of two starts at once only one prepares the folder and runs; after a change of a source file,
// two ./run.sh --demo build in turn before that.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <csignal>
#include <sys/types.h>
#include <unistd.h>

#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/folder_lock.h"
#include "platform/program_folder.h"
#include "platform/serial/termios_serial_port.h"
#include "support/main_database_file.h"
#include "support/qstring_printer.h"
#include "support/shell_script.h"
#include "support/test_paths.h"

namespace {

const QStringList kDemoTests = {QStringLiteral("Demo sweep + step 140-150 MHz"),
                                QStringLiteral("Demo stepped 144.5-146.5 MHz")};

// Every row of table `test` with one of `names`, each as its column values, by name.
QStringList TestRows(const QString& database, const QStringList& names) {
  QStringList rows;
  platform::Database db;
  if (!db.Open(database, true)) return {QStringLiteral("cannot open ") + database};
  platform::Recordset rs;
  if (!rs.Open(db, QStringLiteral("select * from test order by name"))) return {QStringLiteral("cannot read test")};
  for (bool more = rs.MoveFirst(); more; more = rs.MoveNext()) {
    if (!names.contains(rs.Field(QStringLiteral("name")).toString())) continue;
    QStringList values;
    for (const QString& field : rs.FieldNames()) values << field + QLatin1Char('=') + rs.Field(field).toString();
    rows << values.join(QLatin1Char(' '));
  }
  return rows;
}

QByteArray Bytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("missing");
}

// Every entry of `folder`, hidden ones and links to nowhere included, with what each link leads to.
QMap<QString, QString> Links(const QString& folder) {
  QMap<QString, QString> links;
  const QDir dir(folder);
  for (const QFileInfo& entry : dir.entryInfoList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot))
    links.insert(entry.fileName(), entry.isSymLink() ? entry.symLinkTarget() : QStringLiteral("not a link"));
  return links;
}

struct DemoRun {
  int exitCode = -1;
  QString errors;
  QStringList record;  // the stand-in program's, line by line; empty when it did not start
};

// scripts/demo on a build folder (or another script that ends in it, as run.sh does), run in a
// process group of its own: whatever the script leaves running when the test gives up on it (its
// emulator, its program, a build) ends with the group.
class DemoStart {
 public:
  explicit DemoStart(const QString& build) : DemoStart(QStringList{SourcePath(QStringLiteral("scripts/demo")), build}) {}
  explicit DemoStart(const QStringList& script) {
    process_.setChildProcessModifier([] { ::setpgid(0, 0); });
    process_.start(QStringLiteral("bash"), script);
    EXPECT_TRUE(process_.waitForStarted(10000));
    group_ = static_cast<pid_t>(process_.processId());
  }
  ~DemoStart() {
    if (group_ > 0) ::kill(-group_, SIGKILL);
  }
  DemoStart(const DemoStart&) = delete;
  DemoStart& operator=(const DemoStart&) = delete;

  // Waits until the script has printed `text` on its output; false when it ended or the time
  // ran out first.
  bool WaitForOutput(const QString& text, int ms = 30000) {
    QElapsedTimer waited;
    waited.start();
    while (!output_.contains(text)) {
      if (process_.state() == QProcess::NotRunning || waited.elapsed() > ms) return false;
      process_.waitForReadyRead(50);
      output_ += QString::fromUtf8(process_.readAllStandardOutput());
    }
    return true;
  }
  bool Finished(int ms) { return process_.state() == QProcess::NotRunning || process_.waitForFinished(ms); }
  // The script's exit code and errors once it has ended.
  DemoRun Finish() {
    EXPECT_TRUE(Finished(60000));
    return {process_.exitCode(), QString::fromUtf8(process_.readAllStandardError()), {}};
  }

 private:
  QProcess process_;
  QString output_;
  pid_t group_ = 0;
};

}  // namespace

class DemoScriptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(build.isValid());
    ASSERT_TRUE(QDir(build.path()).mkpath(QStringLiteral("bin")));
    // The real tools, each start noted.
    ASSERT_NO_FATAL_FAILURE(WriteShellScript(Bin(QStringLiteral("make-default-db")),
                                        QStringLiteral("echo run >> '%1'\nexec '%2' \"$@\"\n")
                                            .arg(DatabaseRuns(), BinPath(QStringLiteral("make-default-db")))));
    ASSERT_NO_FATAL_FAILURE(WriteShellScript(Bin(QStringLiteral("analyzer-emulator")),
                                        QStringLiteral("echo started >> '%1'\nexec '%2' \"$@\"\n")
                                            .arg(EmulatorStarts(), BinPath(QStringLiteral("analyzer-emulator")))));
    ASSERT_NO_FATAL_FAILURE(WriteStandIn());
  }

  // The program's stand-in: notes its working folder, whether it could take the folder's lock
  // and, for each port, whether its entry is a link and whether it leads to a character device;
  // then runs `then`.
  void WriteStandIn(const QString& then = {}) {
    WriteShellScript(Bin(QStringLiteral("quarnel")),
                QStringLiteral("{ pwd -P\n"
                               "  flock -n . true && echo 'folder free' || echo 'folder held'\n"
                               "  for n in 1 2 3 4; do\n"
                               "    [ -L dev/com$n ] && l=link || l=none; [ -c dev/com$n ] && c=device || c=nothing\n"
                               "    echo \"com$n $l $c\"\n"
                               "  done\n"
                               "} > '%1'\n")
                        .arg(Record()) +
                    then);
  }

  QString Bin(const QString& name) const { return build.filePath(QStringLiteral("bin/") + name); }
  QString Demo(const QString& name = {}) const { return build.filePath(QStringLiteral("demo/") + name); }
  QString Record() const { return build.filePath(QStringLiteral("started")); }
  QString EmulatorStarts() const { return build.filePath(QStringLiteral("emulator-starts")); }
  QString DatabaseRuns() const { return build.filePath(QStringLiteral("database-runs")); }

  // Runs scripts/demo on the build folder to its end.
  DemoRun Start() {
    QFile::remove(Record());
    DemoRun run = DemoStart(build.path()).Finish();
    QFile record(Record());
    if (record.open(QIODevice::ReadOnly))
      run.record = QString::fromUtf8(record.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return run;
  }

  // Runs scripts/demo, which is expected to start the program; the stand-in's record.
  QStringList RunDemo() {
    const DemoRun run = Start();
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    return run.record;
  }

  // The demo's tests as data/demo.sql gives them, in a main database of their own.
  QStringList DemoSqlRows() {
    const QString path = build.filePath(QStringLiteral("expected.mdb"));
    QFile sql(SourcePath(QStringLiteral("data/demo.sql")));
    EXPECT_TRUE(sql.open(QIODevice::ReadOnly));
    QString error;
    EXPECT_TRUE(CreateMainDatabaseFile(path, QString::fromUtf8(sql.readAll()), &error)) << error.toStdString();
    return TestRows(path, kDemoTests);
  }

  void ExpectReachesOnlyTheEmulator(const QStringList& record) {
    ASSERT_EQ(record.size(), 6) << record.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(record[0], QFileInfo(Demo()).canonicalFilePath());
    EXPECT_EQ(record[1], QStringLiteral("folder free"));  // for the program to take
    EXPECT_EQ(record[2], QStringLiteral("com1 link nothing"));
    EXPECT_EQ(record[3], QStringLiteral("com2 link device"));  // the emulator's pseudo-terminal
    EXPECT_EQ(record[4], QStringLiteral("com3 link nothing"));
    EXPECT_EQ(record[5], QStringLiteral("com4 link nothing"));
  }

  // A program that, like the real one, takes a moment to start before it takes its folder; it
  // notes each start in Programs() and then holds the folder until End() exists.
  QString HoldingProgram() const {
    return QStringLiteral("sleep 0.2\n"
                          "exec 9<.\n"
                          "flock -n 9 || { echo refused >> '%1'; exit 1; }\n"
                          "echo ran >> '%1'\n"
                          "for _ in $(seq 300); do [ -e '%2' ] && exit 0; sleep 0.05; done\n")
        .arg(Programs(), End());
  }
  QString Programs() const { return build.filePath(QStringLiteral("programs")); }
  QString End() const { return build.filePath(QStringLiteral("end")); }
  // What a start says when it finds the demo running in `demo` (the folder as the start names it).
  static QString Refusal(const QString& demo) {
    return QStringLiteral("demo: the program is already running in ") + demo + QStringLiteral("; the demo leaves it alone");
  }

  QTemporaryDir build;
};

TEST_F(DemoScriptTest, PortsFolderAndItsOwnTestsAtEveryStart) {
  const QStringList expected = DemoSqlRows();
  ASSERT_EQ(expected.size(), kDemoTests.size());

  // A new demo folder.
  ExpectReachesOnlyTheEmulator(RunDemo());
  EXPECT_EQ(TestRows(Demo(QStringLiteral("default.mdb")), kDemoTests), expected);

  // Once the demo has ended, the ports of its folder fail to open, COM2 too: none falls back to a
  // serial device of the computer.
  platform::SetProgramFolder(build.filePath(QStringLiteral("demo")));
  platform::TermiosSerialPort port;
  for (int n : {1, 2, 3, 4}) {
    EXPECT_EQ(platform::TermiosSerialPort::DevicePath(n), Demo(QStringLiteral("dev/com%1").arg(n)));
    EXPECT_FALSE(port.Open(n, 19200)) << n;
  }
  platform::SetProgramFolder(QString());

  // A demo folder of an earlier version, used since: the demo's tests hold older values (one of
  // them under another letter case, which the program takes for the same name), COM1 leads to a
  // device, a link of an emulator that ended badly is left, and the user added a test of their own.
  {
    platform::Database db;
    ASSERT_TRUE(db.Open(Demo(QStringLiteral("default.mdb"))));
    ASSERT_TRUE(db.Execute(QStringLiteral("update test set ref = -20, meastime = 3 where name = ?"), {kDemoTests[0]}));
    ASSERT_TRUE(db.Execute(QStringLiteral("update test set name = ? where name = ?"), {kDemoTests[1].toUpper(), kDemoTests[1]}));
    ASSERT_TRUE(db.Execute(QStringLiteral("insert into test (name, ref, startfreq, stopfreq) values ('My test', -35, 30, 80)")));
  }
  const QStringList mine = TestRows(Demo(QStringLiteral("default.mdb")), {QStringLiteral("My test")});
  ASSERT_EQ(mine.size(), 1);
  ASSERT_TRUE(QFile::remove(Demo(QStringLiteral("dev/com1"))));
  ASSERT_TRUE(QFile::link(QStringLiteral("/dev/null"), Demo(QStringLiteral("dev/com1"))));
  QFile::remove(Demo(QStringLiteral("dev/com2")));
  ASSERT_TRUE(QFile::link(Demo(QStringLiteral("dev/gone")), Demo(QStringLiteral("dev/com2"))));

  ExpectReachesOnlyTheEmulator(RunDemo());
  EXPECT_EQ(TestRows(Demo(QStringLiteral("default.mdb")), kDemoTests), expected);
  EXPECT_TRUE(TestRows(Demo(QStringLiteral("default.mdb")), {kDemoTests[1].toUpper()}).isEmpty());
  EXPECT_EQ(TestRows(Demo(QStringLiteral("default.mdb")), {QStringLiteral("My test")}), mine);
}

TEST_F(DemoScriptTest, AStartWhileAProgramHoldsTheFolderChangesNothingThere) {
  RunDemo();
  // A program runs in the demo folder, on the emulator of its own start; since then the build
  // has a newer program, and the demo's tests in the database have been changed.
  QFile::remove(Demo(QStringLiteral("dev/com2")));
  ASSERT_TRUE(QFile::link(QStringLiteral("emulator-of-the-running-demo"), Demo(QStringLiteral("dev/com2"))));
  ASSERT_NO_FATAL_FAILURE(WriteStandIn(QStringLiteral("# a newer build\n")));
  {
    platform::Database db;
    ASSERT_TRUE(db.Open(Demo(QStringLiteral("default.mdb"))));
    ASSERT_TRUE(db.Execute(QStringLiteral("update test set ref = -20 where name = ?"), {kDemoTests[0]}));
  }
  platform::FolderLock running;
  ASSERT_EQ(running.Take(Demo()), platform::FolderLock::Result::Taken);
  QFile::remove(EmulatorStarts());
  const QByteArray program = Bytes(Demo(QStringLiteral("quarnel")));
  const QByteArray database = Bytes(Demo(QStringLiteral("default.mdb")));
  const QMap<QString, QString> folder = Links(Demo());
  const QMap<QString, QString> ports = Links(Demo(QStringLiteral("dev")));
  ASSERT_EQ(ports.size(), 4);

  const DemoRun second = Start();

  EXPECT_NE(second.exitCode, 0);
  EXPECT_TRUE(second.errors.contains(QStringLiteral("already running in ") + build.filePath(QStringLiteral("demo"))))
      << second.errors.toStdString();
  EXPECT_TRUE(second.record.isEmpty()) << "the program was started";
  EXPECT_FALSE(QFile::exists(EmulatorStarts())) << "the emulator was started";
  EXPECT_EQ(Bytes(Demo(QStringLiteral("quarnel"))), program);
  EXPECT_EQ(Bytes(Demo(QStringLiteral("default.mdb"))), database);
  EXPECT_EQ(Links(Demo()), folder);
  EXPECT_EQ(Links(Demo(QStringLiteral("dev"))), ports);
}

TEST_F(DemoScriptTest, OfTwoStartsAtOnceOnePreparesTheFolderAndRuns) {
  ASSERT_NO_FATAL_FAILURE(WriteShellScript(Bin(QStringLiteral("quarnel")), HoldingProgram()));
  const QString programs = Programs();
  const QString end = End();
  const QString refusal = Refusal(build.filePath(QStringLiteral("demo")));
  // The second starts as soon as the first has prepared the folder and goes on to the program,
  // each time at a slightly different point of the first.
  for (int attempt = 0; attempt < 8 && !HasFailure(); ++attempt) {
    SCOPED_TRACE(attempt);
    for (const QString& file : {programs, end, EmulatorStarts(), DatabaseRuns()}) QFile::remove(file);
    DemoStart first(build.path());
    ASSERT_TRUE(first.WaitForOutput(QStringLiteral("demo: program folder")));
    DemoStart second(build.path());
    // Until one of them has ended; then the program that runs may end too.
    QElapsedTimer waiting;
    waiting.start();
    while (!first.Finished(0) && !second.Finished(50) && waiting.elapsed() < 15000) continue;
    QFile ending(end);
    EXPECT_TRUE(ending.open(QIODevice::WriteOnly));
    const DemoRun ran = first.Finish();
    const DemoRun refused = second.Finish();

    EXPECT_EQ(ran.exitCode, 0) << ran.errors.toStdString();
    EXPECT_NE(refused.exitCode, 0);
    EXPECT_TRUE(refused.errors.contains(refusal)) << refused.errors.toStdString();
    EXPECT_EQ(QString::fromUtf8(Bytes(programs)), QStringLiteral("ran\n")) << "the programs started";
    EXPECT_EQ(QString::fromUtf8(Bytes(EmulatorStarts())), QStringLiteral("started\n")) << "the emulators started";
    EXPECT_EQ(QString::fromUtf8(Bytes(DatabaseRuns())), QStringLiteral("run\n")) << "the runs of data/demo.sql";
  }
}

TEST_F(DemoScriptTest, ItsEmulatorLeavesACom2LinkOfAnotherStartInPlace) {
  // While the program runs, a start racing it links COM2 to its own emulator.
  ASSERT_NO_FATAL_FAILURE(WriteStandIn(QStringLiteral("ln -sfn emulator-of-another-start dev/com2\n")));
  ExpectReachesOnlyTheEmulator(RunDemo());
  EXPECT_EQ(QFileInfo(Demo(QStringLiteral("dev/com2"))).symLinkTarget(), Demo(QStringLiteral("dev/emulator-of-another-start")));
  EXPECT_EQ(Links(Demo(QStringLiteral("dev"))).size(), 4) << "the emulator left its own link";
}

TEST_F(DemoScriptTest, TwoStartsAtOnceAfterASourceChangeBuildInTurnAndOneRuns) {
  // A checkout of its own, built into this test's build folder: the real run.sh and scripts, an
  // install-deps that installs nothing, and a project whose one build step makes the program
  // slowly, as compiling and linking do, and fails when another build of the folder is making it
  // at the same time (two builds at once leave a broken or missing program).
  QTemporaryDir checkout;
  ASSERT_TRUE(checkout.isValid());
  const auto path = [&](const char* relative) { return checkout.filePath(QString::fromLatin1(relative)); };
  ASSERT_TRUE(QDir(checkout.path()).mkpath(QStringLiteral("scripts")));
  ASSERT_TRUE(QDir(checkout.path()).mkpath(QStringLiteral("data")));
  for (const char* file : {"run.sh", "scripts/build", "scripts/demo", "scripts/demo-emulator.args", "data/default.sql",
                           "data/demo.sql"})
    ASSERT_TRUE(QFile::copy(SourcePath(QString::fromLatin1(file)), path(file))) << file;
  ASSERT_NO_FATAL_FAILURE(WriteShellScript(path("scripts/install-deps"), QStringLiteral("exit 0\n")));
  ASSERT_NO_FATAL_FAILURE(WriteShellScript(path("make-program"),
                                      QStringLiteral("mkdir \"$2.making\" || { echo \"another build is making $2\" >&2; exit 1; }\n"
                                                     "rm -f \"$2\"\n"
                                                     "sleep 2\n"
                                                     "cp \"$1\" \"$2\" && chmod +x \"$2\"\n"
                                                     "rmdir \"$2.making\"\n")));
  {
    QFile project(path("CMakeLists.txt"));
    ASSERT_TRUE(project.open(QIODevice::WriteOnly));
    project.write("cmake_minimum_required(VERSION 3.16)\n"
                  "project(program NONE)\n"
                  "set(QUARNEL_TESTS OFF CACHE BOOL \"\")\n"
                  "add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/bin/quarnel\n"
                  "  COMMAND sh ${CMAKE_SOURCE_DIR}/make-program ${CMAKE_SOURCE_DIR}/program ${CMAKE_BINARY_DIR}/bin/quarnel\n"
                  "  DEPENDS ${CMAKE_SOURCE_DIR}/program ${CMAKE_SOURCE_DIR}/make-program)\n"
                  "add_custom_target(program ALL DEPENDS ${CMAKE_BINARY_DIR}/bin/quarnel)\n");
  }
  ASSERT_TRUE(QFile::link(build.path(), path("build")));
  ASSERT_NO_FATAL_FAILURE(WriteShellScript(path("program"), QStringLiteral("exit 0\n")));
  {
    QProcess first;
    first.start(QStringLiteral("bash"), {path("scripts/build"), path("build"), QStringLiteral("-DQUARNEL_TESTS=OFF")});
    ASSERT_TRUE(first.waitForFinished(60000));
    ASSERT_EQ(first.exitCode(), 0) << first.readAllStandardError().toStdString();
  }

  // The program's source changes; then two demos start at once.
  ASSERT_NO_FATAL_FAILURE(WriteShellScript(path("program"), HoldingProgram()));
  const QByteArray program = Bytes(path("program"));
  DemoStart one({path("run.sh"), QStringLiteral("--demo")});
  DemoStart other({path("run.sh"), QStringLiteral("--demo")});
  // Until one of them has ended; then the program that runs may end too.
  QElapsedTimer waiting;
  waiting.start();
  while (!one.Finished(0) && !other.Finished(50) && waiting.elapsed() < 60000) continue;
  QFile ending(End());
  EXPECT_TRUE(ending.open(QIODevice::WriteOnly));
  const DemoRun runs[] = {one.Finish(), other.Finish()};

  // One ran the new program; the other waited for that build and then found the demo running.
  const int ran = runs[0].exitCode == 0 ? 0 : 1;
  EXPECT_EQ(runs[ran].exitCode, 0) << runs[ran].errors.toStdString();
  EXPECT_NE(runs[1 - ran].exitCode, 0);
  EXPECT_TRUE(runs[1 - ran].errors.contains(Refusal(path("build/demo")))) << runs[1 - ran].errors.toStdString();
  EXPECT_EQ(QString::fromUtf8(Bytes(Programs())), QStringLiteral("ran\n")) << "the programs started";
  EXPECT_EQ(QString::fromUtf8(Bytes(EmulatorStarts())), QStringLiteral("started\n")) << "the emulators started";
  EXPECT_EQ(Bytes(Bin(QStringLiteral("quarnel"))), program);
  EXPECT_EQ(Bytes(Demo(QStringLiteral("quarnel"))), program);
}

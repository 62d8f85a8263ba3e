// scripts/demo on a build folder of its own, with a stand-in for the program that notes where it
// was started and what its serial ports lead to: the demo reaches nothing but its emulator, the
// program starts in the demo folder, and every start brings the demo's own EMC tests up to date
// from data/demo.sql while the rest of the demo database stays as the user left it.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/program_folder.h"
#include "platform/serial/termios_serial_port.h"
#include "support/main_database_file.h"
#include "support/qstring_printer.h"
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

}  // namespace

class DemoScriptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(build.isValid());
    ASSERT_TRUE(QDir(build.path()).mkpath(QStringLiteral("bin")));
    for (const char* tool : {"analyzer-emulator", "make-default-db"})
      ASSERT_TRUE(QFile::link(BinPath(QString::fromLatin1(tool)), Bin(QString::fromLatin1(tool)))) << tool;
    // Notes its working folder and, for each port, whether its entry is a link, what it leads to
    // and whether that is a character device.
    QFile standIn(Bin(QStringLiteral("quarnel")));
    ASSERT_TRUE(standIn.open(QIODevice::WriteOnly));
    standIn.write(QStringLiteral("#!/bin/sh\n"
                                 "{ pwd -P\n"
                                 "  for n in 1 2 3 4; do\n"
                                 "    [ -L dev/com$n ] && l=link || l=none; [ -c dev/com$n ] && c=device || c=nothing\n"
                                 "    echo \"com$n $l $c\"\n"
                                 "  done\n"
                                 "} > '%1'\n")
                      .arg(Record())
                      .toUtf8());
    standIn.close();
    ASSERT_TRUE(standIn.setPermissions(standIn.permissions() | QFileDevice::ExeOwner));
  }

  QString Bin(const QString& name) const { return build.filePath(QStringLiteral("bin/") + name); }
  QString Demo(const QString& name = {}) const { return build.filePath(QStringLiteral("demo/") + name); }
  QString Record() const { return build.filePath(QStringLiteral("started")); }

  // Runs scripts/demo on the build folder; the stand-in's record, line by line.
  QStringList RunDemo() {
    QFile::remove(Record());
    QProcess demo;
    demo.start(QStringLiteral("bash"), {SourcePath(QStringLiteral("scripts/demo")), build.path()});
    EXPECT_TRUE(demo.waitForFinished(60000));
    EXPECT_EQ(demo.exitCode(), 0) << demo.readAllStandardError().toStdString();
    QFile record(Record());
    if (!record.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(record.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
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
    ASSERT_EQ(record.size(), 5) << record.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(record[0], QFileInfo(Demo()).canonicalFilePath());
    EXPECT_EQ(record[1], QStringLiteral("com1 link nothing"));
    EXPECT_EQ(record[2], QStringLiteral("com2 link device"));  // the emulator's pseudo-terminal
    EXPECT_EQ(record[3], QStringLiteral("com3 link nothing"));
    EXPECT_EQ(record[4], QStringLiteral("com4 link nothing"));
  }

  QTemporaryDir build;
};

TEST_F(DemoScriptTest, PortsFolderAndItsOwnTestsAtEveryStart) {
  const QStringList expected = DemoSqlRows();
  ASSERT_EQ(expected.size(), kDemoTests.size());

  // A new demo folder.
  ExpectReachesOnlyTheEmulator(RunDemo());
  EXPECT_EQ(TestRows(Demo(QStringLiteral("default.mdb")), kDemoTests), expected);

  // The ports of the demo folder fail to open: none falls back to a serial device of the computer.
  platform::SetProgramFolder(build.filePath(QStringLiteral("demo")));
  platform::TermiosSerialPort port;
  for (int n : {1, 3, 4}) {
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
  ASSERT_TRUE(QFile::link(Demo(QStringLiteral("dev/gone")), Demo(QStringLiteral("dev/com2"))));

  ExpectReachesOnlyTheEmulator(RunDemo());
  EXPECT_EQ(TestRows(Demo(QStringLiteral("default.mdb")), kDemoTests), expected);
  EXPECT_TRUE(TestRows(Demo(QStringLiteral("default.mdb")), {kDemoTests[1].toUpper()}).isEmpty());
  EXPECT_EQ(TestRows(Demo(QStringLiteral("default.mdb")), {QStringLiteral("My test")}), mine);
}

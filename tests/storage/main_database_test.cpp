/*
 * Tests how the main database is opened, both at start-up and when the user picks a new file. Each
 * case builds a database file with chosen version and qpeak rows. It queues the message boxes and
 * file dialogs it expects, with their answers, on `prompts`. It then calls `OpenMainDatabase` or
 * `SelectDatabase` and checks the resulting `DatabaseState`: the open connection, the path,
 * `DbVersion` and the four quasi-peak divisors. The cases show which versions are accepted with a
 * warning, which are refused and ask again, and which values stay when a file is refused or the
 * dialog is cancelled.
 */
#include <QFile>
#include <array>
#include <vector>

#include "core/records/records.h"
#include "platform/db/database.h"
#include "storage/main_database.h"
#include "storage/storage_fixture.h"

using platform::MsgBoxResult;

namespace {

// Titles of the two kinds of prompts: boxes raised while a file is checked, and the file dialog
// together with the box that follows a cancel.
const QString kInit = QStringLiteral("Init Database");
const QString kSelect = QStringLiteral("Select Database");

// Rebuilds the version table with the given column type and adds one row per comma-separated
// value. Empty parts are skipped, so "1.0,,1.1" still gives two rows and an empty string gives a
// table with no rows.
QString VersionSql(const QString& rows, const QString& type = QStringLiteral("SINGLE")) {
  QString sql = QStringLiteral("DROP TABLE version; CREATE TABLE version (versionnr %1);").arg(type);
  for (const QString& value : rows.split(u',', Qt::SkipEmptyParts))
    sql += QStringLiteral("INSERT INTO version VALUES (%1);").arg(value);
  return sql;
}

// qpeak constants 5, 6, 7, 8 give divisors 10, 12, 14, 16: distinct from the defaults.
const QString kMarkedQpeak = QStringLiteral("UPDATE qpeak SET \"tauf-30\"=5, \"tauf-1000\"=6, \"tent-30\"=7, \"tent-1000\"=8;");

using MainDatabaseTest = StorageTest;

// One start-up case: the version rows to store, the warning boxes to answer, and the DbVersion
// expected afterwards.
struct VersionCase {
  const char* name;
  QString versionSql;
  QStringList messages;  // texts of the "Init Database" boxes before the check ends
  float version;
};

}  // namespace

// Versions from 1.0 up are accepted. One below the current 1.10 opens with a warning box, while
// the current one opens silently.
TEST_F(MainDatabaseTest, VersionRuleAtStartUp) {
  const std::vector<VersionCase> cases = {
      {"current", VersionSql("1.0,1.1"), {}, 1.1f},
      {"current as double", VersionSql("1.0,1.1", "DOUBLE"), {}, 1.1f},
      {"unordered rows", VersionSql("1.1,0.5,1.0"), {}, 1.1f},
      {"older", VersionSql("1.0,1.05"),
       {"Please use the actual Database-Version: 1.10 your Version: 1.05\r\rYou can not use all functions"}, 1.05f},
      {"lowest", VersionSql("1.0"),
       {"Please use the actual Database-Version: 1.10 your Version: 1.00\r\rYou can not use all functions"}, 1.0f},
      {"empty version kept", VersionSql("NULL"), {"Please use the actual Database-Version: 1.10 your Version: 1.00\r\rYou can not use all functions"}, 1.0f},
  };
  // Each case writes its own file, so no case reads a database left by an earlier one.
  for (const VersionCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears the shared records so a version or divisor from the previous case cannot pass as this
    // case's result.
    ResetRecords();
    const QString path = MakeMainDatabase(QStringLiteral("%1.mdb").arg(c.name), c.versionSql + kMarkedQpeak);
    DatabaseState.DatabasePath = path;
    // Boxes are queued in order and each is answered Ok; a box that is not queued, or one left
    // unshown, fails AllAnswered below.
    for (const QString& text : c.messages) prompts.ExpectMessageBox(text, kInit, MsgBoxResult::Ok);
    OpenMainDatabase(MainDatabaseRole::StartUp);
    EXPECT_TRUE(prompts.AllAnswered());
    // The version is the largest row, whatever the row order: "1.1,0.5,1.0" gives 1.1. A NULL row
    // leaves 1.0.
    EXPECT_FLOAT_EQ(DatabaseState.DbVersion, c.version);
    ASSERT_TRUE(DatabaseState.MainDb && DatabaseState.MainDb->IsOpen());
    EXPECT_EQ(DatabaseState.MainDb->Path(), path);
    // Every accepted file had the marked qpeak row, so the divisors are the doubled constants 5,
    // 6, 7, 8.
    EXPECT_EQ(DatabaseState.QpChargeBelow30, 10);
    EXPECT_EQ(DatabaseState.QpChargeAbove30, 12);
    EXPECT_EQ(DatabaseState.QpDischargeBelow30, 14);
    EXPECT_EQ(DatabaseState.QpDischargeAbove30, 16);
    // The scratch recordset used to read the file is closed again once the open ends.
    EXPECT_FALSE(DatabaseState.ScratchRs);
  }
}

// With DecimalChar set to 44, both version numbers in the warning are written with a comma: 1,10
// and 1,05.
TEST_F(MainDatabaseTest, MessagesUseTheLocaleDecimalSeparator) {
  DisplayState.DecimalChar = 44;
  DatabaseState.DatabasePath = MakeMainDatabase("old.mdb", VersionSql("1.05"));
  prompts.ExpectMessageBox("Please use the actual Database-Version: 1,10 your Version: 1,05\r\rYou can not use all functions",
                           kInit, MsgBoxResult::Ok);
  OpenMainDatabase(MainDatabaseRole::StartUp);
}

// Versions below 1.0 are refused at start-up. After each refusal the dialog asks for another file
// until an acceptable one is chosen, even if an already-refused file is picked again.
TEST_F(MainDatabaseTest, RejectedVersionsAskAgainUntilAFileIsAccepted) {
  const QString tooOld = MakeMainDatabase("old.mdb", VersionSql("0.9") + kMarkedQpeak);
  const QString older = MakeMainDatabase("older.mdb", VersionSql("0.5"));
  const QString good = MakeMainDatabase("good.mdb");
  DatabaseState.DatabasePath = tooOld;
  // Busy is set beforehand to show that the open clears it.
  LinkState.Busy = 1;
  prompts.ExpectMessageBox("Wrong Database-Version: 0.90\r\rAktuel: 1.10", kInit, MsgBoxResult::Ok)
      .ExpectOpenFileDialog(kSelect, older)
      .ExpectMessageBox("Wrong Database-Version: 0.50\r\rAktuel: 1.10", kInit, MsgBoxResult::Ok)
      .ExpectOpenFileDialog(kSelect, tooOld)
      .ExpectMessageBox("Wrong Database-Version: 0.90\r\rAktuel: 1.10", kInit, MsgBoxResult::Ok)
      .ExpectOpenFileDialog(kSelect, good);
  OpenMainDatabase(MainDatabaseRole::StartUp);

  // DatabasePath is a padded field, so trailing blanks are cut before comparing.
  EXPECT_EQ(DatabaseState.DatabasePath.TrimmedRight(), good);
  EXPECT_EQ(DatabaseState.MainDb->Path(), good);
  EXPECT_FLOAT_EQ(DatabaseState.DbVersion, 1.1f);
  // The rejected files' qpeak rows were never read.
  EXPECT_EQ(DatabaseState.QpChargeBelow30, 2);
  EXPECT_EQ(DatabaseState.QpDischargeAbove30, 1100);
  EXPECT_EQ(LinkState.Busy, 0);

  // Entry 0 is the first refusal box, so entry 1 is the first file dialog.
  const auto& dialog = prompts.shown()[1].fileDialog;
  EXPECT_EQ(dialog.kind, platform::FileDialogKind::Open);
  EXPECT_EQ(dialog.filter, "Datenbank (*.mdb) | *.mdb ");
  EXPECT_EQ(dialog.fileName, Path("*.mdb"));
  EXPECT_EQ(dialog.defaultExtension, "mdb");
  EXPECT_EQ(dialog.flags, 6148);
}

// In a selection, a refused file stays open when the following dialog is cancelled. Its version
// becomes DbVersion, but its qpeak row is not read.
TEST_F(MainDatabaseTest, CancelAfterARejectedVersionKeepsTheRejectedFile) {
  const QString good = MakeMainDatabase("good.mdb", kMarkedQpeak);
  // Opens good.mdb with the marked divisors (10, 12, 14, 16) as the connection before the
  // selection.
  UseMainDatabase(good);
  OpenMainDatabase(MainDatabaseRole::Selection);
  const QString tooOld = MakeMainDatabase("old.mdb", VersionSql("0.9"));
  prompts.ExpectOpenFileDialog(kSelect, tooOld)
      .ExpectMessageBox("Wrong Database-Version: 0.90\r\rAktuel: 1.10", kInit, MsgBoxResult::Ok)
      .ExpectOpenFileDialog(kSelect, std::nullopt)
      .ExpectMessageBox("Use default Database ( " + tooOld + " )", kSelect, MsgBoxResult::Ok);
  SelectDatabase();
  EXPECT_EQ(DatabaseState.MainDb->Path(), tooOld);
  EXPECT_FLOAT_EQ(DatabaseState.DbVersion, 0.9f);
  EXPECT_EQ(DatabaseState.QpChargeBelow30, 10);  // the previous database's divisors
}

// At start-up a missing file raises a box and then the dialog. Cancelling leaves no connection,
// DbVersion 1.0 and the path unchanged.
TEST_F(MainDatabaseTest, MissingFileAtStartUpOpensTheDialog) {
  const QString missing = Path("gone.mdb");
  DatabaseState.DatabasePath = missing;
  prompts.ExpectMessageBox("Database defekt or not found \r\r" + missing, kInit, MsgBoxResult::Ok)
      .ExpectOpenFileDialog(kSelect, std::nullopt)
      .ExpectMessageBox("Use default Database ( " + missing + " )", kSelect, MsgBoxResult::Ok);
  OpenMainDatabase(MainDatabaseRole::StartUp);
  EXPECT_FALSE(DatabaseState.MainDb);
  EXPECT_FLOAT_EQ(DatabaseState.DbVersion, 1.0f);
  EXPECT_EQ(DatabaseState.DatabasePath.TrimmedRight(), missing);
}

// Two files that the selection cannot use: one that does not open as a database, and one that
// opens but has no version rows.
TEST_F(MainDatabaseTest, UnusableChoicesInASelection) {
  const QString good = MakeMainDatabase("good.mdb", kMarkedQpeak);
  UseMainDatabase(good);
  OpenMainDatabase(MainDatabaseRole::Selection);

  // Not a database: reported once, no second dialog, the previous connection stays.
  const QString text = Path("notes.mdb");
  // A text file with the .mdb extension, long enough to be read as a header and fail.
  QFile file(text);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("not a database at all, just some text that is long enough to be no header");
  file.close();
  prompts.ExpectOpenFileDialog(kSelect, text)
      .ExpectMessageBox("Database defekt or a wrong format\r\r" + text, kInit, MsgBoxResult::Ok);
  SelectDatabase();
  EXPECT_EQ(DatabaseState.MainDb->Path(), good);
  // The chosen path is still recorded, although the connection stays on good.mdb.
  EXPECT_EQ(DatabaseState.DatabasePath.TrimmedRight(), text);

  // A database without version rows: it stays open, the version and divisors stay.
  const QString empty = MakeMainDatabase("empty.mdb", "DELETE FROM version; UPDATE qpeak SET \"tauf-30\"=50;");
  prompts.ExpectOpenFileDialog(kSelect, empty)
      .ExpectMessageBox("Database defekt or a wrong format\r\r" + empty, kInit, MsgBoxResult::Ok);
  SelectDatabase();
  EXPECT_EQ(DatabaseState.MainDb->Path(), empty);
  // With no version row, DbVersion keeps the 1.1 of the previous file.
  EXPECT_FLOAT_EQ(DatabaseState.DbVersion, 1.1f);
  EXPECT_EQ(DatabaseState.QpChargeBelow30, 10);
}

// Cancelling the dialog keeps the very same connection object and still clears Busy.
TEST_F(MainDatabaseTest, CancelledSelectionChangesNothing) {
  const QString good = MakeMainDatabase("good.mdb");
  UseMainDatabase(good);
  const auto before = DatabaseState.MainDb;
  LinkState.Busy = 1;
  prompts.ExpectOpenFileDialog(kSelect, std::nullopt)
      .ExpectMessageBox("Use default Database ( " + good + " )", kSelect, MsgBoxResult::Ok);
  SelectDatabase();
  EXPECT_EQ(DatabaseState.MainDb, before);
  EXPECT_EQ(LinkState.Busy, 0);
}

// The path limit is counted in UTF-8 bytes, not characters: the refused path has fewer than 150
// characters but more than 150 bytes.
TEST_F(MainDatabaseTest, PathBeyondTheSettingsFieldIsRefused) {
  const QString good = MakeMainDatabase("good.mdb");
  UseMainDatabase(good);
  // Fewer than 150 characters, more than 150 bytes.
  const QString longName = Path(QString(70, QChar(0xE4)) + ".mdb");
  ASSERT_LT(longName.size(), 150);
  ASSERT_GT(longName.toUtf8().size(), 150);
  MakeMainDatabase(QString(70, QChar(0xE4)) + ".mdb");
  prompts.ExpectOpenFileDialog(kSelect, longName)
      .ExpectMessageBox("Database path too long (more than 150 bytes)\r\r" + longName, kSelect, MsgBoxResult::Ok);
  SelectDatabase();
  EXPECT_EQ(DatabaseState.DatabasePath.TrimmedRight(), good);
  EXPECT_EQ(DatabaseState.MainDb->Path(), good);

  // A path of exactly 150 bytes is taken.
  const QString folder = dir.path() + "/";
  // The x count fills the name to exactly 150 bytes: a 40-byte folder gives 150 - 40 - 4 = 106
  // x's, and ".mdb" adds the last 4.
  const QString exact = folder + QString(150 - folder.toUtf8().size() - 4, u'x') + ".mdb";
  ASSERT_EQ(exact.toUtf8().size(), 150);
  MakeMainDatabase(exact.mid(folder.size()));
  // No box is queued, so the 150-byte path must be accepted silently.
  prompts.ExpectOpenFileDialog(kSelect, exact);
  SelectDatabase();
  EXPECT_EQ(DatabaseState.DatabasePath.TrimmedRight(), exact);
  EXPECT_EQ(DatabaseState.MainDb->Path(), exact);
}

// Each qpeak constant is reduced to its whole part without sign and then doubled. A whole part of
// 0 gives the default (2, 2, 320 or 1100). A doubled value beyond int16, a NULL or a text keeps
// the previous divisor, and so does a missing row.
TEST_F(MainDatabaseTest, QuasiPeakDivisors) {
  struct Case {
    const char* name;
    QString constants;  // tauf-30, tauf-1000, tent-30, tent-1000; empty: no row
    std::array<int16_t, 4> divisors;
  };
  // The divisors before each check: 8, 9, 10, 11 (a previous database's values).
  const std::vector<Case> cases = {
      {"supplied constants", "1, 1, 160, 550", {2, 2, 320, 1100}},
      {"negative and fractional", "-3.7, 2.9, -160.2, 550.99", {6, 4, 320, 1100}},
      {"zero whole part gives the default", "0.4, -0.9, 0, 0", {2, 2, 320, 1100}},
      {"too large keeps", "20000, 16383, 16384, 1e30", {8, 32766, 10, 11}},
      {"empty and text keep", "NULL, 'abc', 7, NULL", {8, 9, 14, 11}},
      {"no row keeps", "", {8, 9, 10, 11}},
  };
  // Tracing the "too large keeps" case: 16383 doubles to 32766 and fits int16. 16384 would double
  // to 32768 and does not fit, so 10 stays. 20000 and 1e30 also keep 8 and 11.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QString sql = "DELETE FROM qpeak;";
    // An empty constants string leaves qpeak with no row at all.
    if (!c.constants.isEmpty()) sql += "INSERT INTO qpeak VALUES (" + c.constants + ");";
    const QString path = MakeMainDatabase(QString::fromLatin1(c.name) + ".mdb", sql);
    DatabaseState.DatabasePath = path;
    // Marks the divisors before the open, so a kept value is told apart from a computed one.
    DatabaseState.QpChargeBelow30 = 8;
    DatabaseState.QpChargeAbove30 = 9;
    DatabaseState.QpDischargeBelow30 = 10;
    DatabaseState.QpDischargeAbove30 = 11;
    OpenMainDatabase(MainDatabaseRole::Selection);
    EXPECT_EQ(DatabaseState.QpChargeBelow30, c.divisors[0]);
    EXPECT_EQ(DatabaseState.QpChargeAbove30, c.divisors[1]);
    EXPECT_EQ(DatabaseState.QpDischargeBelow30, c.divisors[2]);
    EXPECT_EQ(DatabaseState.QpDischargeAbove30, c.divisors[3]);
  }
}

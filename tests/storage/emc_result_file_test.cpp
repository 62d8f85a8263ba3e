// The header and the level range of an EMC result file that cannot be stored say why: the
// file's reason (missing, held by another program, no Settings row) or, for the limit lines the
// header copies, the main database's, naming that database.
#include <QFile>
#include <functional>
#include <optional>

#include "core/records/records.h"
#include "platform/db/database.h"
#include "storage/emc_result_file.h"
#include "storage/measurement_file.h"
#include "storage/storage_fixture.h"
#include "support/held_database.h"

TEST_F(StorageTest, AResultFileThatCannotBeStoredSaysWhy) {
  const ShortBusyTimeout quick;
  const QString main = MakeMainDatabase(QStringLiteral("default.mdb"),
                                        QStringLiteral("INSERT INTO LimitDef VALUES (12, 30, -30);"
                                                       "INSERT INTO LimitDef VALUES (12, 230, -27);"));
  UseMainDatabase(main);  // waits as briefly for a lock
  LimitSelection.MaxLimitNr = 12;
  const QString file = Path(QStringLiteral("run.emc"));
  TraceStore.MeasFilePath = file;
  TraceStore.MeasMode = kMeasModeSweepAndStep;
  std::optional<HeldDatabase> held;

  enum class Write { Header, Range };
  struct Case {
    const char* name;
    Write write;
    std::function<void()> make;  // the file and its surroundings before the write
    QString reason;              // empty: the file or the main database is busy
    std::function<void()> undo = [] {};
  };
  const auto mainSays = [&main](const QString& reason) {
    return QStringLiteral("the limit lines could not be read from ") + main + QStringLiteral(": ") + reason;
  };
  const auto created = [] { ASSERT_TRUE(CreateMeasurementFile()); };
  const auto withHeader = [] { ASSERT_TRUE(CreateMeasurementFile() && WriteEmcFileSettings()); };
  const Case cases[] = {
      {"header, no file", Write::Header, [] {}, QStringLiteral("File not found: ") + file},
      {"header, the file held", Write::Header, [&] { created(); held.emplace(file); }, {}},
      {"header, the main database held", Write::Header, [&] { created(); held.emplace(main); },
       mainSays(QStringLiteral("database is busy"))},
      {"header, the limit lines' table gone", Write::Header,
       [&] {
         created();
         ASSERT_TRUE(RunSql(main, QStringLiteral("ALTER TABLE LimitDef RENAME TO gone")));
       },
       mainSays(QStringLiteral("no such table: LimitDef")),
       [&] { ASSERT_TRUE(RunSql(main, QStringLiteral("ALTER TABLE gone RENAME TO LimitDef"))); }},
      {"range, no file", Write::Range, [] {}, QStringLiteral("File not found: ") + file},
      {"range, no Settings row", Write::Range, created, QStringLiteral("The file holds no Settings row")},
      {"range, the file held", Write::Range, [&] { withHeader(); held.emplace(file); }, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QFile::remove(file);
    c.make();
    QString error;
    EXPECT_FALSE(c.write == Write::Header ? WriteEmcFileSettings(&error) : WriteFileGraphRange(&error));
    if (c.reason.isEmpty()) {
      EXPECT_TRUE(platform::IsBusyError(error)) << error.toStdString();
    } else {
      EXPECT_EQ(error, c.reason);
    }
    held.reset();
    c.undo();
  }
}

// The header and the level range of an EMC result file that cannot be stored say why: the
// file's reason (missing, held by another program, no Settings row).
#include <QFile>
#include <functional>
#include <optional>

#include "core/records/records.h"
#include "platform/db/database.h"
#include "storage/emc_result_file.h"
#include "storage/measurement_file.h"
#include "storage/storage_fixture.h"
#include "support/held_database.h"
#include "support/result_file_header.h"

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
    QString reason;              // empty: the file is busy
  };
  const auto created = [] { ASSERT_TRUE(CreateMeasurementFile()); };
  const auto withHeader = [] { ASSERT_TRUE(CreateMeasurementFile() && WriteEmcFileSettingsAsStored()); };
  const Case cases[] = {
      {"header, no file", Write::Header, [] {}, QStringLiteral("File not found: ") + file},
      {"header, the file held", Write::Header, [&] { created(); held.emplace(file); }, {}},
      {"range, no file", Write::Range, [] {}, QStringLiteral("File not found: ") + file},
      {"range, no Settings row", Write::Range, created, QStringLiteral("The file holds no Settings row")},
      {"range, the file held", Write::Range, [&] { withHeader(); held.emplace(file); }, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QFile::remove(file);
    c.make();
    QString error;
    EXPECT_FALSE(c.write == Write::Header ? WriteEmcFileSettings(LimitLineCopies{}, &error) : WriteFileGraphRange(&error));
    if (c.reason.isEmpty()) {
      EXPECT_TRUE(platform::IsBusyError(error)) << error.toStdString();
    } else {
      EXPECT_EQ(error, c.reason);
    }
    held.reset();
  }
}

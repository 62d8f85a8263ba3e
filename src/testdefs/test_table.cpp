/*
 * Maps the test table onto TestRow and onto the shared named-row operations. One static layout
 * names the key column and the fields a copy writes, and every function below passes that layout
 * to the named-table helpers. Reading a row starts from the TestRow defaults and overwrites it
 * field by field, so a caller gets either a filled struct or nothing when the name is not found.
 */
#include "testdefs/test_table.h"

#include "core/main_database_tables.h"
#include "platform/db/recordset.h"
#include "testdefs/row_values.h"

using namespace row_values;
namespace tc = test_columns;

const NamedTableLayout& TestTableLayout() {
  // Built once, on the first call. The key is the name, and the list holds the 17 fields a copy
  // writes; ambient is left out, so a copy never carries it.
  static const NamedTableLayout layout{
      main_tables::Test,
      tc::Name,
      {tc::Config, tc::Peak, tc::Average, tc::StartFreq, tc::StopFreq, tc::PeakDetector, tc::AverageDetector, tc::Rbw,
       tc::RefLevel, tc::Unit, tc::Attenuator, tc::Horizontal, tc::Vertical, tc::Mode, tc::LimitDistance, tc::MeasTime,
       tc::LimitReference},
  };
  return layout;
}

TestRow TestRowAt(const platform::Recordset& rows) {
  // Starts from the struct's defaults, so any field that the readers below leave untouched keeps
  // them.
  TestRow row;
  ReadText(rows, tc::Name, row.name);
  ReadText(rows, tc::Config, row.config);
  ReadWhole(rows, tc::Peak, row.peak);
  ReadWhole(rows, tc::Average, row.average);
  ReadWhole(rows, tc::PeakDetector, row.peakdet);
  ReadTruth(rows, tc::AverageDetector, row.avdet);
  ReadWhole(rows, tc::Rbw, row.rbw);
  ReadFloat(rows, tc::RefLevel, row.ref);
  ReadText(rows, tc::Unit, row.unit);
  ReadFloat(rows, tc::Attenuator, row.atten);
  ReadTruth(rows, tc::Horizontal, row.horizontal);
  ReadTruth(rows, tc::Vertical, row.vertical);
  ReadWhole(rows, tc::Mode, row.mode);
  ReadFloat(rows, tc::LimitDistance, row.leveldist);
  ReadWhole(rows, tc::MeasTime, row.meastime);
  ReadWhole(rows, tc::LimitReference, row.limitbezug);
  ReadFloat(rows, tc::StartFreq, row.startfreq);
  ReadFloat(rows, tc::StopFreq, row.stopfreq);
  // Older tables have no ambient field; the optional then stays empty instead of reading as false.
  if (rows.HasField(tc::Ambient)) {
    bool ambient = false;
    ReadTruth(rows, tc::Ambient, ambient);
    row.ambient = ambient;
  }
  return row;
}

std::optional<TestRow> ReadTestRow(platform::Database& db, const QString& name) {
  platform::Recordset rows;
  // When no row has that name, the result is nullopt, not a row of defaults.
  if (!FindNamedRow(db, TestTableLayout(), name, rows)) return std::nullopt;
  return TestRowAt(rows);
}

QStringList TestNames(platform::Database& db) { return NamedRowNames(db, TestTableLayout()); }

AddRowOutcome AddTest(platform::Database& db, const QString& name) { return AddNamedRow(db, TestTableLayout(), name); }

bool CopyTest(platform::Database& db, const QString& from, const QString& to) {
  return CopyNamedRow(db, TestTableLayout(), from, to);
}

bool DeleteTest(platform::Database& db, const QString& name) { return DeleteNamedRow(db, TestTableLayout(), name); }

bool SetTestFields(platform::Database& db, const QString& name, const QList<QPair<QString, QVariant>>& values) {
  return SetNamedRowFields(db, TestTableLayout(), name, values);
}

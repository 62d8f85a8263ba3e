#include "testdefs/test_table.h"

#include "core/main_database_tables.h"
#include "platform/db/recordset.h"
#include "testdefs/row_values.h"

using namespace row_values;

const NamedTableLayout& TestTableLayout() {
  static const NamedTableLayout layout{
      main_tables::Test,
      QStringLiteral("name"),
      {QStringLiteral("config"), QStringLiteral("peak"), QStringLiteral("average"), QStringLiteral("startfreq"),
       QStringLiteral("stopfreq"), QStringLiteral("peakdet"), QStringLiteral("avdet"), QStringLiteral("rbw"),
       QStringLiteral("ref"), QStringLiteral("unit"), QStringLiteral("atten"), QStringLiteral("horizontal"),
       QStringLiteral("vertical"), QStringLiteral("mode"), QStringLiteral("leveldist"), QStringLiteral("meastime"),
       QStringLiteral("limitbezug")},
  };
  return layout;
}

TestRow TestRowAt(const platform::Recordset& rows) {
  TestRow row;
  ReadText(rows, QStringLiteral("name"), row.name);
  ReadText(rows, QStringLiteral("config"), row.config);
  ReadWhole(rows, QStringLiteral("peak"), row.peak);
  ReadWhole(rows, QStringLiteral("average"), row.average);
  ReadWhole(rows, QStringLiteral("peakdet"), row.peakdet);
  ReadTruth(rows, QStringLiteral("avdet"), row.avdet);
  ReadWhole(rows, QStringLiteral("rbw"), row.rbw);
  ReadFloat(rows, QStringLiteral("ref"), row.ref);
  ReadText(rows, QStringLiteral("unit"), row.unit);
  ReadFloat(rows, QStringLiteral("atten"), row.atten);
  ReadTruth(rows, QStringLiteral("horizontal"), row.horizontal);
  ReadTruth(rows, QStringLiteral("vertical"), row.vertical);
  ReadWhole(rows, QStringLiteral("mode"), row.mode);
  ReadFloat(rows, QStringLiteral("leveldist"), row.leveldist);
  ReadWhole(rows, QStringLiteral("meastime"), row.meastime);
  ReadWhole(rows, QStringLiteral("limitbezug"), row.limitbezug);
  ReadFloat(rows, QStringLiteral("startfreq"), row.startfreq);
  ReadFloat(rows, QStringLiteral("stopfreq"), row.stopfreq);
  if (rows.HasField(QStringLiteral("ambient"))) {
    bool ambient = false;
    ReadTruth(rows, QStringLiteral("ambient"), ambient);
    row.ambient = ambient;
  }
  return row;
}

std::optional<TestRow> ReadTestRow(platform::Database& db, const QString& name) {
  platform::Recordset rows;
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

#pragma once
#include <QString>
#include <cstdint>
#include <optional>

#include "core/records/test_definition.h"
#include "testdefs/named_table.h"

// Table `test` of the main database: one EMC test definition per row, found by `name`.

// `name`, the fields a copy writes (17, in the order written) and nothing else: `ambient` is
// never copied.
const NamedTableLayout& TestTableLayout();

// One row of `test`. The initial values are the table's defaults (data/default.sql): a field
// that is empty or cannot be read as its type reads as its default, so a test added with only
// its name runs with these values and never with what another test left behind.
struct TestRow {
  QString name;
  QString config{QStringLiteral(" ")};  // configname; one blank = no configuration
  int32_t peak = 0;                     // limitnr of the peak (and quasi-peak) line; 0 none
  int32_t average = 0;                  // limitnr of the average line; 0 none
  int16_t peakdet = 0;                  // 0 peak, 1 quasi-peak (with peak)
  bool avdet = false;                   // average measured as well
  int16_t rbw = 1;                      // 0 400 kHz, 1 120 kHz, 2 9 kHz
  float ref = -30;                      // dBmW, without attenuator and unit offset
  QString unit{QStringLiteral("dBmW")}; // unitname of the display unit
  float atten = 10;                     // dB
  bool horizontal = true;               // line L measured
  bool vertical = false;                // line N measured
  int16_t mode = kEmcModeSweepAndStep;  // EmcMode: sweep and step or stepped
  float leveldist = 0;                  // dB margin to the limit line
  int16_t meastime = 1;                 // s per swept segment
  int16_t limitbezug = 0;               // 0 peak line, otherwise the average line
  float startfreq = 30;                 // MHz
  float stopfreq = 1000;                // MHz
  std::optional<bool> ambient;          // nothing when the table has no field `ambient` (version 1.0)
};

// The row of that name (compared literally, without regard to case; trim first where wanted).
std::optional<TestRow> ReadTestRow(platform::Database& db, const QString& name);
// The fields of the current row of rows opened on `test`.
TestRow TestRowAt(const platform::Recordset& rows);

// The editors' operations, on the first row of each name.
QStringList TestNames(platform::Database& db);
AddRowOutcome AddTest(platform::Database& db, const QString& name);
bool CopyTest(platform::Database& db, const QString& from, const QString& to);
bool DeleteTest(platform::Database& db, const QString& name);
bool SetTestFields(platform::Database& db, const QString& name, const QList<QPair<QString, QVariant>>& values);

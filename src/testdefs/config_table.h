#pragma once
#include <QString>
#include <array>
#include <cstdint>
#include <optional>

#include "testdefs/named_table.h"

// Table `config` of the main database: one measuring chain per row, found by `configname`.

// `configname`, and the fields a copy writes: `devicea` to `devicee`.
const NamedTableLayout& ConfigTableLayout();

// One row of `config`: the component numbers (losnr) in positions A (at the device under test)
// to E (at the analyzer input). A device field that is empty or not a whole number reads as 0,
// an empty position.
struct ConfigRow {
  QString configname;
  std::array<int32_t, 5> devices{};  // devicea .. devicee
};

std::optional<ConfigRow> ReadConfigRow(platform::Database& db, const QString& name);
// The fields of the current row of rows opened on `config`.
ConfigRow ConfigRowAt(const platform::Recordset& rows);

QStringList ConfigNames(platform::Database& db);
AddRowOutcome AddConfig(platform::Database& db, const QString& name);
bool CopyConfig(platform::Database& db, const QString& from, const QString& to);
bool DeleteConfig(platform::Database& db, const QString& name);
// Sets devicea .. devicee of the named configuration.
bool SetConfigDevices(platform::Database& db, const QString& name, const std::array<int32_t, 5>& devices);

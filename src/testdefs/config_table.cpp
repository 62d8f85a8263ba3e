/*
 * Ties the `config` table to the generic named-table functions: each function here passes
 * ConfigTableLayout() to the matching named_table call. ConfigRowAt turns the current row of an
 * already open recordset into a ConfigRow. ReadConfigRow finds the row by name before reading it,
 * so a missing name or an unreadable table gives nothing rather than a row of zeros.
 */
#include "testdefs/config_table.h"

#include "core/main_database_tables.h"
#include "platform/db/recordset.h"
#include "testdefs/row_values.h"

const NamedTableLayout& ConfigTableLayout() {
  // Built once, on the first call; the copied fields are main_columns::Devices in their own order,
  // so a copy writes the device fields and never the name.
  static const NamedTableLayout layout{main_tables::Config, main_columns::ConfigName,
                                       QStringList(main_columns::Devices.begin(), main_columns::Devices.end())};
  return layout;
}

std::optional<ConfigRow> ReadConfigRow(platform::Database& db, const QString& name) {
  platform::Recordset rows;
  // FindNamedRow has already made the matching row current, so ConfigRowAt reads exactly that row.
  if (!FindNamedRow(db, ConfigTableLayout(), name, rows)) return std::nullopt;
  return ConfigRowAt(rows);
}

ConfigRow ConfigRowAt(const platform::Recordset& rows) {
  ConfigRow row;
  row_values::ReadText(rows, main_columns::ConfigName, row.configname);
  // Column i of main_columns::Devices fills devices[i], so the order of that list decides which
  // column is position A.
  for (size_t i = 0; i < main_columns::Devices.size(); ++i)
    row_values::ReadWhole(rows, main_columns::Devices[i], row.devices[i]);
  return row;
}

QStringList ConfigNames(platform::Database& db) { return NamedRowNames(db, ConfigTableLayout()); }

AddRowOutcome AddConfig(platform::Database& db, const QString& name) {
  return AddNamedRow(db, ConfigTableLayout(), name);
}

bool CopyConfig(platform::Database& db, const QString& from, const QString& to) {
  return CopyNamedRow(db, ConfigTableLayout(), from, to);
}

bool DeleteConfig(platform::Database& db, const QString& name) { return DeleteNamedRow(db, ConfigTableLayout(), name); }

bool SetConfigDevices(platform::Database& db, const QString& name, const std::array<int32_t, 5>& devices) {
  QList<QPair<QString, QVariant>> values;
  // Field i is paired with devices[i]; SetNamedRowFields then stores all of them in one
  // transaction or none.
  for (size_t i = 0; i < main_columns::Devices.size(); ++i) values.append({main_columns::Devices[i], devices[i]});
  return SetNamedRowFields(db, ConfigTableLayout(), name, values);
}

#pragma once
#include <QList>
#include <QString>
#include <QVariant>
#include <functional>
#include <vector>

#include "platform/db/field_type.h"

namespace platform {
class Recordset;
}

// The Settings row of a measurement file (.mes, version 100) and of an EMC result file (.emc,
// version 101). Each column is described once below (SettingsColumns in settings_row.cpp): its
// name and type, what each kind of file stores in it, and which record field a load takes back
// from it. Creating, writing and reading the table all follow that description, so a column
// is added in one place.

enum class StoredFile { Measurement, Result };

inline constexpr int kMeasurementFileVersion = 100;
inline constexpr int kResultFileVersion = 101;

// How a load takes a stored value back into its record field.
struct SettingsRestore {
  // Whether the field can take the value: it is not empty and converts to the field's type and
  // range (any text, the empty one included, for a text field).
  std::function<bool(const QVariant&)> readable;
  std::function<void(const QVariant&)> take;
};

struct SettingsColumn {
  const char* name;
  platform::FieldType type;
  int size;  // characters of a Text column, else 0
  // The value a measurement file and a result file store; an empty function stores nothing,
  // an invalid value leaves the column empty.
  std::function<QVariant()> measurementValue;
  std::function<QVariant()> resultValue;
  // Takes the stored value back into its record field; empty functions when a load takes nothing.
  SettingsRestore restore;
  // Only result files are read for it (older measurement files lack the column).
  bool resultOnly = false;
};

const std::vector<SettingsColumn>& SettingsColumns();

// The columns as the table is created.
const QList<platform::FieldDef>& SettingsTableColumns();

// Sets every column of the row being added or edited to the value `kind` stores. False when
// a column refused its value; the other columns are set all the same.
[[nodiscard]] bool PutSettings(platform::Recordset& row, StoredFile kind);

// Sets the level range columns (grafikmin, grafikmax) of the row being edited to GrafikMin and
// GrafikMax: a result file's range once its run has measured it.
[[nodiscard]] bool PutLevelRange(platform::Recordset& row);
// Sets the notes and headline columns of the row being edited to Notes (all its characters) and
// Headline (without its filling blanks): what the notes window writes into the file on display.
[[nodiscard]] bool PutNotes(platform::Recordset& row);

// Why the row the recordset stands on cannot be loaded, naming the column: a column the load
// reads is missing (Vernr, Mode and the columns its version takes back), or Mode or a column its
// version takes back holds a value that is empty or that its record field cannot take. Empty when
// the row can be loaded, so that a load changes nothing before the row has passed.
[[nodiscard]] QString SettingsRowFault(const platform::Recordset& row);

// Takes back the working mode the row stores into MeasMode, whatever the row's version.
void RestoreMeasMode(const platform::Recordset& row);

// Takes back the settings of the row the recordset stands on, as its version says: a
// measurement file's or a result file's columns; nothing for another version.
void RestoreSettings(const platform::Recordset& row);

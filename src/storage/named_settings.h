#pragma once
#include <QString>

namespace platform {
class Recordset;
}

// Named analyzer and display settings: rows of table settings of the main database.

// The most characters a setting's name has, without its outer blanks: what column name holds.
// Typing stops there.
inline constexpr int kSettingNameWidth = 81;

// Writes the 23 columns of the row being added or edited in `rs` from the current fields,
// `name` into column name. False when a value does not fit its column; the row is then left
// pending for the caller to cancel.
[[nodiscard]] bool PutNamedSettings(platform::Recordset& rs, const QString& name);

// Copies the 22 value columns of the current row of `rs` into their fields; a column that is
// empty or whose value does not fit its field leaves that field unchanged.
void TakeNamedSettings(const platform::Recordset& rs);

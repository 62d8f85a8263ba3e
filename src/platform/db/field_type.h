#pragma once
#include <QList>
#include <QString>
#include <QVariant>

namespace platform {

// The column types of the database files. A column declares one of these type names in SQL
// (compared without regard to case): TEXT(n), MEMO, BYTE, SHORT, LONG, COUNTER, SINGLE, DOUBLE,
// BOOLEAN, DATETIME. Any other declared type is Other and takes values unchecked.
enum class FieldType { Text, Memo, Byte, Short, Long, Counter, Single, Double, Boolean, DateTime, Other };

struct FieldDef {
  QString name;
  FieldType type = FieldType::Other;
  int width = 0;  // Text: the most characters the column takes
};

// The type of a declared SQL type text ("TEXT(20)", "single", ...); width is set for TEXT(n).
FieldDef ParseFieldType(const QString& declaredType);

// The SQL type text of a field: "TEXT(20)", "SINGLE", ...; empty for Other.
QString FieldTypeDeclaration(const FieldDef& field);

// The wall date-time as stored in a DATETIME column.
inline constexpr const char* kDateTimeFormat = "yyyy-MM-ddTHH:mm:ss";

// Converts a value for storing into a column of the given type and checks its range and width:
// whole-number types round to the nearest whole number (halves to even) and refuse values outside
// their range, SINGLE keeps the float32 nearest the value, BOOLEAN stores -1 or 0, DATETIME stores
// ISO-8601 text, TEXT(n) refuses text longer than n characters, MEMO text is stored as its UTF-8
// bytes (kept exactly as written; read back as text). A null value stays null. On a
// refusal *error names the column and the reason and false is returned.
[[nodiscard]] bool ConvertForField(const FieldDef& field, const QVariant& value, QVariant* stored, QString* error);

}  // namespace platform

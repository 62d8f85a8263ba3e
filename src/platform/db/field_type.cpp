/*
 * Maps the files' type names to FieldType values and back, and checks and converts values before
 * they are written. ParseFieldType reads a declared column type, FieldTypeDeclaration writes one
 * back for CreateTable, and ConvertForField turns a QVariant into the value to bind for a column.
 * ToNumber and ToWhole do the numeric reading and range checks. Every failure leaves a reason in
 * the optional error out-parameter.
 */
#include "platform/db/field_type.h"

#include <QDateTime>
#include <QRegularExpression>

#include <cfloat>
#include <cmath>
#include <limits>

namespace platform {

namespace {

struct TypeName {
  const char* name;
  FieldType type;
};

// Parsing and declaration share this table; TEXT(n) is handled separately because it carries a
// width.
constexpr TypeName kTypeNames[] = {
    {"MEMO", FieldType::Memo},       {"BYTE", FieldType::Byte},         {"SHORT", FieldType::Short},
    {"LONG", FieldType::Long},       {"COUNTER", FieldType::Counter},   {"SINGLE", FieldType::Single},
    {"DOUBLE", FieldType::Double},   {"BOOLEAN", FieldType::Boolean},   {"DATETIME", FieldType::DateTime},
};

// error may be null, in which case nothing is written.
QString Fail(QString* error, const QString& text) {
  if (error) *error = text;
  return text;
}

// A number from a value of any kind; text is read with '.' as the decimal separator.
bool ToNumber(const QVariant& value, double* number) {
  switch (value.metaType().id()) {
    case QMetaType::Bool:
      *number = value.toBool() ? -1.0 : 0.0;  // true is -1, as the flags of the files hold it
      return true;
    case QMetaType::QString:
    case QMetaType::QByteArray: {
      bool ok = false;
      *number = value.toString().trimmed().toDouble(&ok);
      return ok;
    }
    default: {
      bool ok = false;
      *number = value.toDouble(&ok);
      return ok;
    }
  }
}

bool ToWhole(const FieldDef& field, const QVariant& value, qint64 low, qint64 high, QVariant* stored,
             QString* error) {
  double number = 0;
  if (!ToNumber(value, &number) || !std::isfinite(number)) {
    Fail(error, QStringLiteral("Type mismatch for field '%1'").arg(field.name));
    return false;
  }
  const double whole = std::nearbyint(number);  // the default rounding mode: halves to even
  // Rounding happens before the range check: for BYTE, 255.4 stores 255, 255.6 rounds to 256 and
  // fails, and 2.5 stores 2.
  if (whole < double(low) || whole > double(high)) {
    Fail(error, QStringLiteral("Value %1 out of range for field '%2' (%3 to %4)")
                    .arg(number, 0, 'g', 17)
                    .arg(field.name)
                    .arg(low)
                    .arg(high));
    return false;
  }
  *stored = qint64(whole);
  return true;
}

}  // namespace

FieldDef ParseFieldType(const QString& declaredType) {
  FieldDef def;
  const QString text = declaredType.trimmed().toUpper();
  // The text is upper-cased and trimmed first, so "text ( 20 )" parses as TEXT with width 20.
  static const QRegularExpression textType(QStringLiteral("^TEXT\\s*\\(\\s*(\\d+)\\s*\\)$"));
  if (const auto match = textType.match(text); match.hasMatch()) {
    bool ok = false;
    const int width = match.captured(1).toInt(&ok);
    // A width of 0, or digits too large for an int, return the default FieldDef without trying the
    // other names.
    if (ok && width > 0) {
      def.type = FieldType::Text;
      def.width = width;
    }
    return def;
  }
  // Only an exact match counts: an unknown name such as VARCHAR gives the default FieldDef.
  for (const auto& entry : kTypeNames) {
    if (text == QLatin1String(entry.name)) {
      def.type = entry.type;
      return def;
    }
  }
  return def;
}

QString FieldTypeDeclaration(const FieldDef& field) {
  if (field.type == FieldType::Text) return QStringLiteral("TEXT(%1)").arg(field.width);
  for (const auto& entry : kTypeNames) {
    if (entry.type == field.type) return QString::fromLatin1(entry.name);
  }
  // A type with no name here gets an empty declaration, so CreateTable declares its column without
  // a type.
  return QString();
}

bool ConvertForField(const FieldDef& field, const QVariant& value, QVariant* stored, QString* error) {
  // Null is accepted for every field type and bound as SQL NULL.
  if (value.isNull()) {
    *stored = QVariant();
    return true;
  }
  switch (field.type) {
    case FieldType::Byte:
      return ToWhole(field, value, 0, 255, stored, error);
    case FieldType::Short:
      return ToWhole(field, value, std::numeric_limits<qint16>::min(), std::numeric_limits<qint16>::max(),
                     stored, error);
    case FieldType::Long:
    case FieldType::Counter:
      return ToWhole(field, value, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max(),
                     stored, error);
    case FieldType::Single:
    case FieldType::Double: {
      double number = 0;
      if (!ToNumber(value, &number) || std::isnan(number)) {
        Fail(error, QStringLiteral("Type mismatch for field '%1'").arg(field.name));
        return false;
      }
      if (field.type == FieldType::Single) {
        // Infinities skip this test and fail below, while 1e39 fails here because it exceeds
        // FLT_MAX.
        if (std::isfinite(number) && std::fabs(number) > double(FLT_MAX)) {
          Fail(error, QStringLiteral("Value %1 out of range for field '%2' (SINGLE)")
                          .arg(number, 0, 'g', 17)
                          .arg(field.name));
          return false;
        }
        // The value is rounded to float precision so the stored number is what a SINGLE holds: 0.1
        // becomes 0.100000001490116...
        number = double(float(number));
      }
      if (!std::isfinite(number)) {
        Fail(error, QStringLiteral("Value out of range for field '%1'").arg(field.name));
        return false;
      }
      *stored = number;
      return true;
    }
    case FieldType::Boolean: {
      double number = 0;
      // Text "true" or "false" in any case is tried before numbers. Any non-zero number counts as
      // true and is stored as -1, so "2" stores -1.
      if (value.metaType().id() == QMetaType::QString) {
        const QString text = value.toString().trimmed();
        if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) number = -1;
        else if (text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) number = 0;
        else if (!ToNumber(value, &number)) {
          Fail(error, QStringLiteral("Type mismatch for field '%1'").arg(field.name));
          return false;
        }
      } else if (!ToNumber(value, &number) || std::isnan(number)) {
        Fail(error, QStringLiteral("Type mismatch for field '%1'").arg(field.name));
        return false;
      }
      *stored = qint64(number != 0 ? -1 : 0);
      return true;
    }
    case FieldType::DateTime: {
      QDateTime when;
      // Kinds other than these three, numbers included, leave the time invalid and fail as a type
      // mismatch.
      switch (value.metaType().id()) {
        case QMetaType::QDateTime:
          when = value.toDateTime();
          break;
        case QMetaType::QDate:
          when = value.toDate().startOfDay();
          break;
        case QMetaType::QString:
          // Only ISO-8601 text is accepted, after trimming.
          when = QDateTime::fromString(value.toString().trimmed(), Qt::ISODate);
          break;
        default:
          break;
      }
      if (!when.isValid()) {
        Fail(error, QStringLiteral("Type mismatch for field '%1' (date and time)").arg(field.name));
        return false;
      }
      *stored = when.toString(QString::fromLatin1(kDateTimeFormat));
      return true;
    }
    case FieldType::Text:
    case FieldType::Memo: {
      if (!value.canConvert<QString>()) {
        Fail(error, QStringLiteral("Type mismatch for field '%1' (text)").arg(field.name));
        return false;
      }
      QString text;
      // A float is printed with the fewest digits that read back to the same float, so 0.1f gives
      // "0.1".
      if (value.metaType().id() == QMetaType::Float) {
        text = QString::number(value.toFloat(), 'g', QLocale::FloatingPointShortest);
      } else if (value.metaType().id() == QMetaType::Bool) {
        // Booleans become "True" or "False" rather than Qt's lower-case text.
        text = value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
      } else {
        text = value.toString();
      }
      // Width counts QString units, so a character outside the Basic Multilingual Plane takes two.
      if (field.type == FieldType::Text && text.size() > field.width) {
        Fail(error, QStringLiteral("Text too long for field '%1' (%2 characters, at most %3)")
                        .arg(field.name)
                        .arg(text.size())
                        .arg(field.width));
        return false;
      }
      // The type name MEMO gives the column numeric affinity in SQLite, which would turn a note
      // such as "0012" into the number 12; bytes are stored as they are.
      *stored = field.type == FieldType::Memo ? QVariant(text.toUtf8()) : QVariant(text);
      return true;
    }
    case FieldType::Other:
      // An Other field keeps the value exactly as given.
      break;
  }
  *stored = value;
  return true;
}

}  // namespace platform

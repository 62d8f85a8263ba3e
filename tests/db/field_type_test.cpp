/*
 * Checks the functions that map column declarations to field types and convert values for a field.
 * ParseFieldType reads a declared type without regard to case, and FieldTypeDeclaration writes one
 * back. ConvertForField accepts or refuses a value, giving either its stored form or an error that
 * names the field. Each test runs a table of cases in one loop and prints the failing declaration
 * or value.
 */
#include "platform/db/field_type.h"

#include <QDateTime>
#include <gtest/gtest.h>

using platform::ConvertForField;
using platform::FieldDef;
using platform::FieldType;
using platform::ParseFieldType;

TEST(FieldType, ParsesDeclaredTypesWithoutRegardToCase) {
  struct Case {
    const char* declared;
    FieldType type;
    int width;
  };
  // A text type needs a positive width in parentheses, blanks allowed; TEXT alone, TEXT(0),
  // INTEGER and an empty declaration all parse as Other with width 0.
  const Case cases[] = {
      {"TEXT(20)", FieldType::Text, 20},   {"text ( 80 )", FieldType::Text, 80}, {"Memo", FieldType::Memo, 0},
      {"byte", FieldType::Byte, 0},        {"SHORT", FieldType::Short, 0},       {"long", FieldType::Long, 0},
      {"Counter", FieldType::Counter, 0},  {"single", FieldType::Single, 0},     {"DOUBLE", FieldType::Double, 0},
      {"boolean", FieldType::Boolean, 0},  {"DateTime", FieldType::DateTime, 0}, {"INTEGER", FieldType::Other, 0},
      {"TEXT", FieldType::Other, 0},       {"TEXT(0)", FieldType::Other, 0},     {"", FieldType::Other, 0},
  };
  for (const Case& c : cases) {
    const FieldDef def = ParseFieldType(QString::fromUtf8(c.declared));
    EXPECT_EQ(def.type, c.type) << c.declared;
    EXPECT_EQ(def.width, c.width) << c.declared;
  }
  // Text declarations carry their width; other types give the bare name.
  EXPECT_EQ(platform::FieldTypeDeclaration({"x", FieldType::Text, 20}), "TEXT(20)");
  EXPECT_EQ(platform::FieldTypeDeclaration({"x", FieldType::Boolean, 0}), "BOOLEAN");
}

TEST(FieldType, ChecksRangesWidthsAndConvertsValues) {
  struct Case {
    FieldType type;
    int width;
    QVariant value;
    bool accepted;
    QVariant stored;
  };
  const QDateTime when(QDate(2026, 1, 15), QTime(10, 30, 5));
  // Whole-number types store qint64 within their ranges: byte 0..255 and short and long over
  // signed 16 and 32 bits. A fraction rounds to the nearest whole number with halves to even, so
  // 2.5 gives 2, and 255.6 gives 256, which is refused. Single stores the double of the nearest
  // float, and 1e39 is beyond it. A boolean stores -1 for true or any nonzero number and 0 for
  // false. Text counts characters, so five umlauts fit width 5; memo stores UTF-8 bytes. A null,
  // including a null string, is stored as null.
  const Case cases[] = {
      {FieldType::Byte, 0, 0, true, qint64(0)},
      {FieldType::Byte, 0, 255, true, qint64(255)},
      {FieldType::Byte, 0, 256, false, {}},
      {FieldType::Byte, 0, -1, false, {}},
      {FieldType::Byte, 0, 2.5, true, qint64(2)},  // nearest whole number, halves to even
      {FieldType::Byte, 0, 3.0f, true, qint64(3)},
      {FieldType::Byte, 0, 255.6, false, {}},
      {FieldType::Short, 0, 32767, true, qint64(32767)},
      {FieldType::Short, 0, 32768, false, {}},
      {FieldType::Short, 0, -32768, true, qint64(-32768)},
      {FieldType::Short, 0, -32769, false, {}},
      {FieldType::Long, 0, 2147483647LL, true, qint64(2147483647)},
      {FieldType::Long, 0, 2147483648LL, false, {}},
      {FieldType::Long, 0, -2147483649LL, false, {}},
      {FieldType::Long, 0, QStringLiteral("12"), true, qint64(12)},
      {FieldType::Long, 0, QStringLiteral("twelve"), false, {}},
      {FieldType::Long, 0, std::numeric_limits<double>::quiet_NaN(), false, {}},
      {FieldType::Single, 0, 0.1, true, double(0.1f)},
      {FieldType::Single, 0, 1e39, false, {}},
      {FieldType::Double, 0, 0.1, true, 0.1},
      {FieldType::Boolean, 0, true, true, qint64(-1)},
      {FieldType::Boolean, 0, false, true, qint64(0)},
      {FieldType::Boolean, 0, 1, true, qint64(-1)},
      {FieldType::Boolean, 0, -1, true, qint64(-1)},
      {FieldType::DateTime, 0, when, true, QStringLiteral("2026-01-15T10:30:05")},
      {FieldType::DateTime, 0, QStringLiteral("no date"), false, {}},
      {FieldType::Text, 5, QStringLiteral("abcde"), true, QStringLiteral("abcde")},
      {FieldType::Text, 5, QStringLiteral("abcdef"), false, {}},
      {FieldType::Text, 5, QStringLiteral("ÄÖÜäö"), true, QStringLiteral("ÄÖÜäö")},
      {FieldType::Memo, 0, QString(5000, QLatin1Char('x')), true, QByteArray(5000, 'x')},
      {FieldType::Memo, 0, QStringLiteral("0012 Ä"), true, QStringLiteral("0012 Ä").toUtf8()},
      {FieldType::Byte, 0, QVariant(), true, QVariant()},
      {FieldType::Text, 5, QVariant(QMetaType(QMetaType::QString)), true, QVariant()},
  };
  for (const Case& c : cases) {
    const FieldDef def{QStringLiteral("f"), c.type, c.width};
    // Seeded with a non-null marker so an accepted null must really overwrite it.
    QVariant stored = QStringLiteral("unchanged");
    QString error;
    const bool accepted = ConvertForField(def, c.value, &stored, &error);
    const QString label = platform::FieldTypeDeclaration(def) + " " + c.value.toString();
    EXPECT_EQ(accepted, c.accepted) << label.toStdString();
    if (accepted) {
      EXPECT_EQ(stored, c.stored) << label.toStdString();
      EXPECT_TRUE(error.isEmpty());
    } else {
      // A refusal's error quotes the field name f.
      EXPECT_TRUE(error.contains("'f'")) << error.toStdString();
    }
  }
}

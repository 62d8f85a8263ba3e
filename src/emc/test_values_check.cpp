#include "emc/test_values_check.h"

#include <QVariant>
#include <cmath>
#include <limits>
#include <vector>

#include "core/blanks.h"
#include "core/main_database_tables.h"
#include "core/numbers.h"
#include "platform/db/recordset.h"
#include "testdefs/test_field_ranges.h"
#include "testdefs/test_table.h"

using namespace test_field_ranges;

namespace {

// The 1-MHz rule raises a stop to the start plus 1 MHz; where it does not hold the stop at the
// top (a database another program edited), start 1050 leaves stop 1051.
constexpr float kHighestStoredStop = kHighestFreq + 1;

struct Field {
  const QString& column;
  const char* label;  // as the Test-Settings editor names it
};

const Field kStart{test_columns::StartFreq, "Startfrequency"};
const Field kStop{test_columns::StopFreq, "Stopfrequency"};
const Field kRef{test_columns::RefLevel, "Reflevel"};
const Field kAtten{test_columns::Attenuator, "Attenuator"};
const Field kMargin{test_columns::LimitDistance, "Lim. distance"};
const Field kTime{test_columns::MeasTime, "Meas.time"};

QString Label(const Field& field) { return QString::fromLatin1(field.label); }

// A stored number as the load takes it, a 32-bit float; one beyond a float's range stays as it is
// (it lies outside every range checked here).
double AsTaken(double x) {
  return std::fabs(x) <= std::numeric_limits<float>::max() ? static_cast<double>(static_cast<float>(x)) : x;
}

// The field's value as the load takes it, its default when it is empty; nothing when it is no
// finite number.
std::optional<double> StoredNumber(const platform::Recordset& row, const Field& field, double fallback) {
  const QVariant v = row.Field(field.column);
  if (!v.isValid() || v.isNull()) return fallback;
  bool ok = false;
  const double x = v.toDouble(&ok);
  if (!ok || !std::isfinite(x)) return std::nullopt;
  return AsTaken(x);
}

// A value in the field's format, unless the format would show another value (1050.004 as
// "1050.00"): then with the decimals the value has.
QString StoredText(double value, const char* format) {
  if (std::fabs(value) > std::numeric_limits<float>::max()) return FormatNumber(value, format);
  const auto taken = static_cast<float>(value);
  const QString formatted = FormatNumber(taken, format);
  const std::optional<double> shown = ParseLocaleNumber(formatted);
  return shown && AsTaken(*shown) == value ? formatted : NumberText(taken);
}

QString Value(const Field& field, double value, const char* format, const QString& unit) {
  return Label(field) + QLatin1Char(' ') + StoredText(value, format) + unit;
}

QString OutOfRange(const Field& field, double value, double lowest, double highest, const char* format,
                   const QString& unit) {
  return Value(field, value, format, unit) + QStringLiteral(" lies outside ") + FormatNumber(lowest, format) +
         QStringLiteral(" to ") + FormatNumber(highest, format) + unit;
}

bool Within(double value, double lowest, double highest) { return value >= lowest && value <= highest; }

std::optional<QString> Problem(const platform::Recordset& row, bool sweepAndStep) {
  const TestRow defaults;
  struct Stored {
    const Field& field;
    double fallback;
    std::optional<double> value = std::nullopt;
  };
  Stored start{kStart, defaults.startfreq}, stop{kStop, defaults.stopfreq}, ref{kRef, defaults.ref},
      atten{kAtten, defaults.atten}, margin{kMargin, defaults.leveldist}, time{kTime, double(defaults.meastime)};
  std::vector<Stored*> used{&start, &stop, &ref, &atten};
  if (sweepAndStep) used.insert(used.end(), {&margin, &time});
  for (Stored* s : used) {
    s->value = StoredNumber(row, s->field, s->fallback);
    if (!s->value) return Label(s->field) + QStringLiteral(" is not a number");
  }

  const QString mhz = QStringLiteral(" MHz");
  const QString dbm = QStringLiteral(" dBmW");
  if (!Within(*start.value, kLowestFreq, kHighestFreq))
    return OutOfRange(kStart, *start.value, kLowestFreq, kHighestFreq, "###0.00", mhz);
  if (!Within(*stop.value, kLowestFreq, kHighestStoredStop))
    return OutOfRange(kStop, *stop.value, kLowestFreq, kHighestStoredStop, "###0.00", mhz);
  if (!(*start.value < *stop.value))
    return Value(kStart, *start.value, "###0.00", mhz) + QStringLiteral(" is not below ") +
           Value(kStop, *stop.value, "###0.00", mhz);
  if (!Within(*ref.value, kLowestRef, kHighestRef))
    return OutOfRange(kRef, *ref.value, kLowestRef, kHighestRef, "###0.0", dbm);
  if (!Within(*atten.value, 0, kHighestAttenuator) || std::fmod(*atten.value, kAttenuatorStep) != 0)
    return Value(kAtten, *atten.value, "###0.0", QStringLiteral(" dB")) +
           QStringLiteral(" is none of 0, 10, 20, 30, 40 dB");
  return std::nullopt;
}

}  // namespace

std::optional<QString> TestValueThatCannotRun(const platform::Recordset& row, bool sweepAndStep) {
  const std::optional<QString> problem = Problem(row, sweepAndStep);
  if (!problem) return std::nullopt;
  const QString name = TrimBlanks(row.Field(TestTableLayout().nameField).toString());
  return *problem + QStringLiteral(" ( ") + name + QStringLiteral(" )");
}

#pragma once
#include <QString>
#include <QVariant>
#include <cmath>
#include <concepts>
#include <limits>

#include "platform/db/recordset.h"

// Reading a field of a definition row into a typed value: a field that is empty, missing or not
// a value of the type leaves `out` as it was (the caller's default).
namespace row_values {

template <std::integral T>
void ReadWhole(const platform::Recordset& rows, const QString& field, T& out) {
  const QVariant v = rows.Field(field);
  bool ok = false;
  const double x = v.toDouble(&ok);
  if (!v.isValid() || v.isNull() || !ok || !std::isfinite(x) || x != std::trunc(x)) return;
  if (x < double(std::numeric_limits<T>::min()) || x > double(std::numeric_limits<T>::max())) return;
  out = static_cast<T>(x);
}

inline void ReadFloat(const platform::Recordset& rows, const QString& field, float& out) {
  const QVariant v = rows.Field(field);
  bool ok = false;
  const double x = v.toDouble(&ok);
  if (!v.isValid() || v.isNull() || !ok || !std::isfinite(x) || std::fabs(x) > std::numeric_limits<float>::max()) return;
  out = static_cast<float>(x);
}

// A yes/no field: any number other than 0 is true.
inline void ReadTruth(const platform::Recordset& rows, const QString& field, bool& out) {
  const QVariant v = rows.Field(field);
  bool ok = false;
  const double x = v.toDouble(&ok);
  if (!v.isValid() || v.isNull() || !ok || std::isnan(x)) return;
  out = x != 0;
}

inline void ReadText(const platform::Recordset& rows, const QString& field, QString& out) {
  const QVariant v = rows.Field(field);
  if (!v.isValid() || v.isNull()) return;
  out = v.toString();
}

}  // namespace row_values

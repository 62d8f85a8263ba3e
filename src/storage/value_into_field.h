#pragma once
#include <QDateTime>
#include <QVariant>
#include <cmath>
#include <cstdint>
#include <optional>

#include "core/conversions.h"
#include "core/fixed_text.h"

// Conversions of a stored value into a record field. A value that is empty, not a number or
// does not fit the field leaves the field unchanged.

// A field's value as a number; nothing when it is null, missing or not a finite number.
inline std::optional<double> NumberOf(const QVariant& value) {
  if (!value.isValid() || value.isNull()) return std::nullopt;
  bool ok = false;
  const double number = value.toDouble(&ok);
  if (!ok || !std::isfinite(number)) return std::nullopt;
  return number;
}

inline void Take(const QVariant& v, float& field) {
  if (const std::optional<double> d = NumberOf(v))
    if (const std::optional<float> f = CSngChecked(*d)) field = *f;
}

inline void Take(const QVariant& v, int16_t& field) {
  if (const std::optional<double> d = NumberOf(v))
    if (const std::optional<int16_t> i = CIntChecked(*d)) field = *i;
}

inline void Take(const QVariant& v, int32_t& field) {
  if (const std::optional<double> d = NumberOf(v))
    if (const std::optional<int32_t> i = CLngChecked(*d)) field = *i;
}

inline void Take(const QVariant& v, uint8_t& field) {
  if (const std::optional<double> d = NumberOf(v))
    if (const std::optional<uint8_t> b = CByteChecked(*d)) field = *b;
}

template <int N>
void Take(const QVariant& v, FixedText<N>& field) {
  if (v.isValid() && !v.isNull()) field = v.toString();
}

// A date and time kept as such or as ISO-8601 text.
inline void Take(const QVariant& v, QDateTime& field) {
  if (!v.isValid() || v.isNull()) return;
  QDateTime t = v.typeId() == QMetaType::QDateTime ? v.toDateTime() : QDateTime::fromString(v.toString(), Qt::ISODate);
  if (t.isValid()) field = t;
}

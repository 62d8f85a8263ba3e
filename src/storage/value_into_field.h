#pragma once
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <cmath>
#include <cstdint>
#include <optional>

#include "core/conversions.h"
#include "core/fixed_text.h"

// Conversions of a stored value into a record field. Converted gives the value the field takes,
// nothing for a value that is empty, not a number or does not fit the field; Take leaves the
// field unchanged then.

// A field's value as a number; nothing when it is null, missing or not a finite number.
inline std::optional<double> NumberOf(const QVariant& value) {
  if (!value.isValid() || value.isNull()) return std::nullopt;
  bool ok = false;
  const double number = value.toDouble(&ok);
  if (!ok || !std::isfinite(number)) return std::nullopt;
  return number;
}

// A number through the field type's checked conversion.
template <typename T, std::optional<T> (*Checked)(double)>
std::optional<T> NumberInto(const QVariant& v) {
  const std::optional<double> d = NumberOf(v);
  return d ? Checked(*d) : std::nullopt;
}

inline std::optional<float> Converted(const QVariant& v, const float&) {
  return NumberInto<float, CSngChecked>(v);
}
inline std::optional<int16_t> Converted(const QVariant& v, const int16_t&) {
  return NumberInto<int16_t, CIntChecked>(v);
}
inline std::optional<int32_t> Converted(const QVariant& v, const int32_t&) {
  return NumberInto<int32_t, CLngChecked>(v);
}
inline std::optional<uint8_t> Converted(const QVariant& v, const uint8_t&) {
  return NumberInto<uint8_t, CByteChecked>(v);
}

// Any text, the empty one included; the field cuts or pads it to its width.
template <int N>
std::optional<QString> Converted(const QVariant& v, const FixedText<N>&) {
  if (!v.isValid() || v.isNull()) return std::nullopt;
  return v.toString();
}

// A date and time kept as such or as ISO-8601 text.
inline std::optional<QDateTime> Converted(const QVariant& v, const QDateTime&) {
  if (!v.isValid() || v.isNull()) return std::nullopt;
  QDateTime t = v.typeId() == QMetaType::QDateTime ? v.toDateTime() : QDateTime::fromString(v.toString(), Qt::ISODate);
  if (!t.isValid()) return std::nullopt;
  return t;
}

template <typename Field>
void Take(const QVariant& v, Field& field) {
  if (const auto value = Converted(v, field)) field = *value;
}

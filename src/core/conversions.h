#pragma once
#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>

// Float-to-integer conversions that fail instead of overflowing: nothing for NaN, infinity
// and results outside the target type.

// Rounds to the nearest whole number, halves to the even neighbour (2.5 gives 2, 3.5 gives 4).
template <std::integral T>
std::optional<T> RoundHalfEvenChecked(double x) {
  if (!std::isfinite(x)) return std::nullopt;
  double r = std::floor(x);
  const double diff = x - r;
  if (diff > 0.5 || (diff == 0.5 && std::fmod(r, 2.0) != 0.0)) r += 1.0;
  if (r < static_cast<double>(std::numeric_limits<T>::min()) ||
      r > static_cast<double>(std::numeric_limits<T>::max()))
    return std::nullopt;
  return static_cast<T>(r);
}

// Truncates toward zero (-2.7 gives -2).
template <std::integral T>
std::optional<T> TruncateChecked(double x) {
  if (!std::isfinite(x)) return std::nullopt;
  const double r = std::trunc(x);
  if (r < static_cast<double>(std::numeric_limits<T>::min()) ||
      r > static_cast<double>(std::numeric_limits<T>::max()))
    return std::nullopt;
  return static_cast<T>(r);
}

// 16-bit, 32-bit and byte conversions with halves to even.
inline std::optional<int16_t> CIntChecked(double x) { return RoundHalfEvenChecked<int16_t>(x); }
inline std::optional<int32_t> CLngChecked(double x) { return RoundHalfEvenChecked<int32_t>(x); }
inline std::optional<uint8_t> CByteChecked(double x) { return RoundHalfEvenChecked<uint8_t>(x); }

// 16-bit and 32-bit truncation toward zero.
inline std::optional<int16_t> FixIntChecked(double x) { return TruncateChecked<int16_t>(x); }
inline std::optional<int32_t> FixLngChecked(double x) { return TruncateChecked<int32_t>(x); }

// The nearest float32; nothing for NaN and for values beyond the float32 range.
inline std::optional<float> CSngChecked(double x) {
  // From half a float32 step above the largest float32 on, the nearest float32 is infinity.
  if (std::isnan(x) || std::fabs(x) >= 0x1.ffffffp127) return std::nullopt;
  return static_cast<float>(x);
}

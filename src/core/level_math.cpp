/*
 * Clamped logarithms and dB conversions. The float and const overloads work on a double copy
 * through the double version, and only the float one writes a raised value back to its variable.
 */
#include "core/level_math.h"

#include <cmath>

namespace {
constexpr double kFloor = 1e-10;
}

double Log10Clamped(double& x) {
  if (!(x >= kFloor)) x = kFloor;  // NaN is raised too
  return std::log(x) / std::log(10.0);
}

double Log10Clamped(float& x) {
  double value = x;
  const double result = Log10Clamped(value);
  // Only a raised value differs from the original, NaN included, so an unchanged float is left as
  // it was.
  if (value != static_cast<double>(x)) x = static_cast<float>(value);
  return result;
}

double Log10Clamped(const double& x) {
  double value = x;
  return Log10Clamped(value);
}

double LinToDb(double& x) { return 20 * Log10Clamped(x); }
double LinToDb(float& x) { return 20 * Log10Clamped(x); }
double LinToDb(const double& x) { return 20 * Log10Clamped(x); }

double Pow10(double x) { return std::pow(10.0, x); }

double DbToLin(double x) { return Pow10(x / 20); }

/*
 * Rounds a frequency by printing it with a fixed-decimals pattern and parsing the text back.
 */
#include "emc/rounded_frequency.h"

#include <string>

#include "core/numbers.h"

namespace {

// Zero or fewer decimals give "0"; three give "0.000".
std::string Pattern(int decimals) { return decimals > 0 ? "0." + std::string(decimals, '0') : "0"; }

}  // namespace

double RoundedFrequency(float mhz, int decimals) {
  return FormatCommandNumber(mhz, Pattern(decimals)).toDouble();
}

double RoundedFrequency(double mhz, int decimals) {
  return FormatCommandNumber(mhz, Pattern(decimals)).toDouble();
}

#pragma once
#include <cstdint>

// What the Test-Settings editor accepts for the numeric fields of a `test` row; a run refuses a
// row whose values lie outside (it may have been written by another program).
namespace test_field_ranges {

inline constexpr float kLowestFreq = 0;  // MHz, start and stop
inline constexpr float kHighestFreq = 1050;
inline constexpr float kLowestRef = -99.8f;  // dBmW, without attenuator and unit offset
inline constexpr float kHighestRef = -27.0f;
inline constexpr float kLowestMargin = -100;  // dB, level margin to the limit line
inline constexpr float kHighestMargin = 100;
inline constexpr double kShortestTime = 1;  // s per swept segment
inline constexpr double kLongestTime = 10000;
// The attenuator's option buttons: 0 to 40 dB in steps of 10 dB.
inline constexpr int kAttenuatorStep = 10;
inline constexpr int kHighestAttenuator = 40;

}  // namespace test_field_ranges

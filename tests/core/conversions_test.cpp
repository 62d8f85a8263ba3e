/*
 * Checks the checked number conversions. Each one returns the converted value, or nullopt when the
 * input is NaN or infinite, or when it lands outside the target type after rounding. The C*
 * versions round halves to even, and the Fix* versions truncate toward zero.
 */
#include "core/conversions.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(CIntChecked, RoundsHalvesToEvenWithin16Bits) {
  struct Case {
    double in;
    std::optional<int16_t> out;
  };
  // The range is judged after rounding. 32767.5 rounds to the even 32768 and fails, while -32768.5
  // rounds to the even -32768 and passes.
  const Case cases[] = {
      {0.5, 0},         {1.5, 2},          {2.5, 2},         {-0.5, 0},         {-1.5, -2},
      {-2.5, -2},       {2.4999, 2},       {2.5001, 3},      {-2.7, -3},        {32767.0, 32767},
      {32767.4, 32767}, {32767.5, std::nullopt},             {32768.0, std::nullopt},
      {-32768.0, -32768}, {-32768.5, -32768}, {-32768.6, std::nullopt}, {-32769.0, std::nullopt},
      {kNaN, std::nullopt}, {kInf, std::nullopt}, {-kInf, std::nullopt}, {1e300, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(CIntChecked(c.in), c.out) << c.in;
  // Level counts: dB x 2.5 with halves to even.
  EXPECT_EQ(CIntChecked(-30.2f * 2.5), -76);
  // An exact half goes to the even neighbour, so 2.5 gives 2. The product -30.2f times 2.5 lies
  // just past -75.5, so it gives -76.
  EXPECT_EQ(CIntChecked(1.0 * 2.5), 2);
}

TEST(CLngChecked, RoundsHalvesToEvenWithin32Bits) {
  EXPECT_EQ(CLngChecked(2147483647.0), 2147483647);
  EXPECT_EQ(CLngChecked(2147483647.5), std::nullopt);
  // -2147483647 - 1 spells the lowest 32-bit value, since 2147483648 is no int literal.
  // -2147483648.5 rounds to that value as its even neighbour.
  EXPECT_EQ(CLngChecked(-2147483648.5), -2147483647 - 1);
  EXPECT_EQ(CLngChecked(-2147483649.0), std::nullopt);
  EXPECT_EQ(CLngChecked(100000.5), 100000);
  EXPECT_EQ(CLngChecked(kNaN), std::nullopt);
}

TEST(CByteChecked, RangeIsZeroTo255) {
  EXPECT_EQ(CByteChecked(255.4), 255);
  EXPECT_EQ(CByteChecked(255.5), std::nullopt);
  // -0.5 rounds to the even 0 and fits; -0.6 rounds to -1 and fails.
  EXPECT_EQ(CByteChecked(-0.5), 0);
  EXPECT_EQ(CByteChecked(-0.6), std::nullopt);
}

TEST(FixChecked, TruncatesTowardZero) {
  struct Case {
    double in;
    std::optional<int16_t> out;
  };
  const Case cases[] = {
      {2.9, 2},           {-2.9, -2},           {32767.9, 32767},     {-32768.9, -32768},
      {32768.0, std::nullopt}, {-32769.0, std::nullopt}, {kNaN, std::nullopt}, {kInf, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(FixIntChecked(c.in), c.out) << c.in;
  // Truncation keeps -2147483648.9 inside the range, while 2147483648.0 is one past the top and
  // fails.
  EXPECT_EQ(FixLngChecked(-2147483648.9), -2147483647 - 1);
  EXPECT_EQ(FixLngChecked(2147483648.0), std::nullopt);
}

TEST(CSngChecked, FailsBeyondFloatRange) {
  EXPECT_EQ(CSngChecked(0.1), 0.1f);
  // This literal rounds to the largest float and still fits; 1e39 does not.
  EXPECT_EQ(CSngChecked(3.4028235e38), std::numeric_limits<float>::max());
  EXPECT_EQ(CSngChecked(1e39), std::nullopt);
  EXPECT_EQ(CSngChecked(-1e39), std::nullopt);
  EXPECT_EQ(CSngChecked(kNaN), std::nullopt);
  EXPECT_EQ(CSngChecked(kInf), std::nullopt);
}

}  // namespace

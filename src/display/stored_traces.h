#pragma once
#include <cstdint>

// Number of file rows that one thinned point stands for, less one: rows / 500, halves to the
// even neighbour; nothing beyond 255 (the factor then stays as it was).
bool DecimationFactorFor(int64_t rows, uint8_t& factor);

// Plot position of row j of a zero-span file of `rows` rows: j x 1,000,000 / rows.
double ZeroSpanRowPosition(int64_t j, int64_t rows);

#pragma once
#include <QString>
#include <optional>

namespace platform {
class Recordset;
}

// A `test` row is data that another program may have written: before a run sends anything to the
// analyzer, the values the load took from the row are checked against what the Test-Settings
// editor stores. The message naming the first field that cannot be run, or nothing when the test
// can run: a value the run uses that is not a finite number (the frequencies, reference level and
// attenuator; for a sweep-and-step test also the level margin and measuring time); a start
// frequency not below the stop frequency; a frequency, reference level or attenuator outside the
// editor's range (a stop frequency up to 1 MHz above the top, where the 1-MHz rule may put it).
// An empty field counts as its default, as the load takes it. Values are compared as the load
// takes them (32-bit floats) and named as stored. `row`: the current row of the rows the load
// read the test from.
std::optional<QString> TestValueThatCannotRun(const platform::Recordset& row, bool sweepAndStep);

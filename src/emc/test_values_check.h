#pragma once
#include <QString>
#include <optional>

// A `test` row is data that another program may have written: before a run sends anything to the
// analyzer, the values of the loaded test are checked against what the Test-Settings editor
// accepts. The message naming the first field that cannot be run, or nothing when the test can
// run: a value the run uses that is not a finite number (the frequencies, reference level and
// attenuator; for a sweep-and-step test also the level margin and measuring time); a start
// frequency not below the stop frequency; a frequency, reference level or attenuator outside the
// editor's range. An empty field counts as its default, as the load takes it. Reads the row named
// by TestName (else the first row, as the load does).
std::optional<QString> TestValueThatCannotRun();

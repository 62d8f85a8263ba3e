#pragma once
#include <QString>
#include <optional>

#include "link/point_tables.h"
#include "storage/limit_line_copy.h"

// What an EMC run reads from the main database at Start, once its result file has been chosen and
// before the file is created, and keeps while it lasts (KeepRunInputs, emc/run_activity.h): the
// test's two limit lines, which its file's header holds and its comparisons use from there, and
// the loss/gain points of its chain, which correct every reading. Neither an edit of them nor
// another program holding the main database after Start changes the run; the next run reads them
// again.
struct RunInputs {
  LimitLineCopies limitLines;
  ChainPoints chain;
};

// Reads the run's inputs, together waiting at most once for a main database that another program
// holds. Nothing, with why the run cannot start (`refusal`), when the points or a line cannot be
// read, or when the reference line of a sweep-and-step test, as read, lacks the two points with a
// level its comparison needs.
std::optional<RunInputs> ReadRunInputs(QString* refusal);

// Before the result file is asked for: why a sweep-and-step test cannot run with its reference
// limit line as the main database holds it now (fewer than two points with a level, or the line
// cannot be read).
std::optional<QString> ReferenceLineRefusal();

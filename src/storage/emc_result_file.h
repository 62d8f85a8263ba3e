#pragma once
#include <QString>

#include "storage/limit_line_copy.h"

// The header and the level range of an EMC result file (.emc), whose Measurement rows the EMC
// runs write. On failure `error` (when given) says why: the file's reason.

// Writes the limit lines `lines` and the Settings row (version 101) into the file at MeasFilePath,
// in one transaction; a value its column cannot take is left empty and the row is stored all the
// same. Returns false, writing nothing, when the file cannot be opened or a row cannot be stored.
// Leaves MeasFileRs, ScratchRs and MeasFileDb closed.
[[nodiscard]] bool WriteEmcFileSettings(const LimitLineCopies& lines, QString* error = nullptr);

// Stores GrafikMin and GrafikMax into the first Settings row of the file at MeasFilePath.
// Returns false, writing nothing, when the file cannot be opened or has no Settings row.
[[nodiscard]] bool WriteFileGraphRange(QString* error = nullptr);

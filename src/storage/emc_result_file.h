#pragma once

// The header and the level range of an EMC result file (.emc), whose Measurement rows the EMC
// runs write.

// Writes the two selected limit lines into Limitlines and the Settings row (version 101) of the
// file at MeasFilePath. A step that fails is skipped; a value its column cannot take is left
// empty. Leaves MeasFileRs, ScratchRs and MeasFileDb closed.
void WriteEmcFileSettings();

// Stores GrafikMin and GrafikMax into the first Settings row of the file at MeasFilePath.
// Returns false, writing nothing, when the file cannot be opened or has no Settings row.
bool WriteFileGraphRange();

#pragma once
#include <QString>

// The wording of what was not done and why, shared by the editors' New / Copy and Delete windows,
// the EMC run and the saves of a measurement.

// What was not done, then why, as in "Not added ( name ): database is busy". A busy file is called
// so whatever step found it busy.
QString RefusedText(const QString& what, const QString& error);

// The message after a measurement was saved without a selected limit line that could not be
// read: names the file and says why, in the words of the other refusals.
QString LimitLinesNotSavedText(const QString& file, const QString& reason);

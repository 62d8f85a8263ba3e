#pragma once
#include <QString>

// The wording of what was not done and why, shared by the editors' New / Copy and Delete windows,
// the EMC run, the saves of a measurement and its print.

// What was not done, then why, as in "Not added ( name ): database is busy". A busy file is called
// so whatever step found it busy.
QString RefusedText(const QString& what, const QString& error);

// The message after a measurement was saved without a selected limit line that could not be
// read: names the file and says why, in the words of the other refusals.
QString LimitLinesNotSavedText(const QString& file, const QString& reason);

// The message after a page was printed without the limit lines it shows, as they could not be
// read: says why, in the words of a save without them.
QString LimitLinesNotPrintedText(const QString& reason);

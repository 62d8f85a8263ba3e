#pragma once
#include <QString>

// The message after a measurement was saved without a selected limit line that could not be
// read: names the file and says why, in the words of the program's other refusals.
QString LimitLinesNotSavedText(const QString& file, const QString& reason);

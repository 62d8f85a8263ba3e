#pragma once
#include <QString>
#include <QStringList>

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

// "loss/gain component 11", "loss/gain components 11 and 12": each number once, in the order
// given.
QString LossGainComponentsText(const QStringList& numbers);

// The message after a measurement was saved with traces read without the correction of these
// loss/gain components, as their points could not be read: names the file and says why.
QString CorrectionNotSavedText(const QString& file, const QStringList& components, const QString& reason);
